# Goods: Logs.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "town/Logs.rsc:goods" ]
}

RawMaterialDescription goods {
    flags = 1024
    spacePerUnit = 2
    preferred = false
}
