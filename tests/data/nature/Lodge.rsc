# A workplace whose own workers carry home what they harvest.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "nature/Lodge.rsc:pickup" ]
}

AutoPickupDescription pickup {
}
