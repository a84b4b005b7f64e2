# Goods: Stone.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "town/Stone.rsc:goods" ]
}

RawMaterialDescription goods {
    flags = 2048
    spacePerUnit = 2
    preferred = false
}
