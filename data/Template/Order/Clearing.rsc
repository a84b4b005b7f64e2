# A clearing order: laborers fell the trees and break the rocks on the marked ground, and the
# order is gone once the ground is bare. Piles and buildings on it are left alone.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Order/Clearing.rsc:machine", ref "Template/Order/Clearing.rsc:map",
                     ref "Template/Order/Clearing.rsc:jobs", ref "Template/Order/Clearing.rsc:clear",
                     ref "Template/Order/Clearing.rsc:done", ref "Template/Order/Clearing.rsc:highlight" ]
}

StateMachineDescription machine {
}

MapDescription map {
    cellType = 2
}

WorkDescription jobs {
    maxWorkers = 4
    highestCount = 4
}

ClearAreaDescription clear {
    clearEverything = false
    refreshGround = false
}

ClearResourceDescription done {
}

HighlightDescription highlight {
    firstMaterial = ref "Material/Select.rsc:fill"
    secondMaterial = ref "Material/Select.rsc:band"
}
