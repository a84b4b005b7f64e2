# A fence: one controller entity for its posts.
ComponentDescription {
    updateGroup = 3
    descriptions = [ ref "town/Fence.rsc:machine", ref "town/Fence.rsc:multi", ref "town/Fence.rsc:interact" ]
}

StateMachineDescription machine {
}

MultiObjectDescription multi {
}

InteractDescription interact {
    pointList = null
}
