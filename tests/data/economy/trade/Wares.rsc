# Goods a merchant deals in: salt (food, value 10), cloth (clothes, value 8, two spaces), ore
# (iron, value 4, four spaces), and plain food without a value (never traded).
ComponentDescription salt {
    descriptions = [ ref "economy/trade/Wares.rsc:saltGoods", ref "economy/trade/Wares.rsc:saltValue" ]
}
RawMaterialDescription saltGoods {
    key = "Salt"
    flags = 0x20
}
ValueDescription saltValue {
    nameKey = "Salt"
    value = 10
    quantity = 100
    minimumQuantity = 40
}

ComponentDescription cloth {
    descriptions = [ ref "economy/trade/Wares.rsc:clothGoods", ref "economy/trade/Wares.rsc:clothValue" ]
}
RawMaterialDescription clothGoods {
    key = "Cloth"
    spacePerUnit = 2
    flags = 0x4000
}
ValueDescription clothValue {
    nameKey = "Cloth"
    value = 8
    quantity = 30
}

ComponentDescription ore {
    descriptions = [ ref "economy/trade/Wares.rsc:oreGoods", ref "economy/trade/Wares.rsc:oreValue" ]
}
RawMaterialDescription oreGoods {
    key = "Ore"
    spacePerUnit = 4
    flags = 0x1000
}
ValueDescription oreValue {
    nameKey = "Ore"
    value = 4
    quantity = 20
}

ComponentDescription plain {
    descriptions = [ ref "economy/trade/Wares.rsc:plainGoods" ]
}
RawMaterialDescription plainGoods {
    key = "Plain"
    flags = 0x20
}

# A lamb: no goods, but selectable as a pasture animal (category 2 in the tests' double).
ComponentDescription lamb {
    descriptions = [ ref "economy/trade/Wares.rsc:lambValue" ]
}
ValueDescription lambValue {
    nameKey = "Lamb"
    value = 30
    quantity = 4
}
