# A pasture's pen: its two corners where bought animals are let out.
ComponentDescription {
    descriptions = [ ref "economy/trade/Pen.rsc:model", ref "economy/trade/Pen.rsc:interact",
                     ref "economy/trade/Pen.rsc:map" ]
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
}

InteractDescription interact {
    pointList = ref "economy/trade/PenCorners.rsc"
}

MapDescription map {
    cellType = 5
    layout = ""
}
