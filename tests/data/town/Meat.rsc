# Goods: Meat.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "town/Meat.rsc:goods" ]
}

RawMaterialDescription goods {
    flags = 32
    spacePerUnit = 1
    preferred = false
}
