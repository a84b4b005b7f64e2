# Goods: Bread.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "town/Bread.rsc:goods" ]
}

RawMaterialDescription goods {
    flags = 32
    spacePerUnit = 1
    preferred = true
}
