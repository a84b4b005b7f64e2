# The ground overlay of the placing tools: coloured cells and bands laid over the terrain. The
# texture holds eight tiles side by side (0 a plain cell, 1 and 2 road markers); each vertex brings
# its own colour.
MaterialInstance {
    material = ref "Terrain/Selection.rsc:overlay"
}
Material overlay {
    shader = "decal" blend = 1 twoSided = true
}
