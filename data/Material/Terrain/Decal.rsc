# Ground painted under what stands on it: trodden yards, scorched earth after a fire, and the
# two kinds of road.
Material {
    shader = "decal" blend = 1
}
MaterialInstance yard {
    material = ref "Material/Terrain/Decal.rsc" colour = 0xC0826E50
}
MaterialInstance scorched {
    material = ref "Material/Terrain/Decal.rsc" colour = 0xE0302A26
}
MaterialInstance dirtRoad {
    material = ref "Material/Terrain/Decal.rsc" colour = 0xE08C7456
}
MaterialInstance pavedRoad {
    material = ref "Material/Terrain/Decal.rsc" colour = 0xF08E8A82
}
# A road laid and waiting for its builders: pale staked-out ground, unlike either finished road.
MaterialInstance plannedRoad {
    material = ref "Material/Terrain/Decal.rsc" colour = 0xE8E8DCB4
}
# The ring of a building's reach, shown while it is placed or its window is open.
MaterialInstance reach {
    material = ref "Material/Terrain/Decal.rsc" colour = 0x90F0E0A0
}
