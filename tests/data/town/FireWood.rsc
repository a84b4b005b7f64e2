# Goods: FireWood.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "town/FireWood.rsc:goods" ]
}

RawMaterialDescription goods {
    flags = 128
    spacePerUnit = 1
    preferred = false
}
