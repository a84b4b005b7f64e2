# The ground overlay of the placing tools: coloured cells and bands laid over the terrain. The
# texture holds eight tiles side by side (0 a plain cell, 1 a road marker, 2 a marker facing a
# way, 3 a cell to take away, 4 a building site); each vertex brings its own colour, which the
# tile's alpha shapes (tools/selection/make_selection.py draws it). Unlit: the cells keep their
# colour in the dusk and the shade of a hill.
MaterialInstance {
    material = ref "Terrain/Selection.rsc:overlay"
    textures = [ { name = "diffuse" path = "Terrain/Selection.png" } ]
}
Material overlay {
    shader = "unlit" blend = 1 twoSided = true
}
