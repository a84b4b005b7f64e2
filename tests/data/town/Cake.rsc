# Goods: Cake.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "town/Cake.rsc:goods" ]
}

RawMaterialDescription goods {
    flags = 1056
    spacePerUnit = 1
    preferred = false
}
