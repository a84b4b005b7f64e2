# Goods: Coal.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "town/Coal.rsc:goods" ]
}

RawMaterialDescription goods {
    flags = 256
    spacePerUnit = 1
    preferred = false
}
