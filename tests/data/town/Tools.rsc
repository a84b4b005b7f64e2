# Goods: Tools.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "town/Tools.rsc:goods" ]
}

RawMaterialDescription goods {
    flags = 512
    spacePerUnit = 1
    preferred = false
}
