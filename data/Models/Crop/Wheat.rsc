# Wheat: tall stalks ripening gold.
GraphicsMesh {
    shapes = [
        { kind = "cylinder" colour = 0xFF8AA040
          size = { x = 0.5 y = 0.5 z = 0.8 } segments = 6 }
        { kind = "cone" colour = 0xFFD8C060
          position = { z = 0.8 } size = { x = 0.55 y = 0.55 z = 0.3 } segments = 6 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
