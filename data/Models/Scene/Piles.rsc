# Piles of goods as they lie on the ground, one mesh a kind, sized for one cell.

GraphicsMesh Logs {
    shapes = [
        { colour = 0xFF7A5230
          size = { x = 0.8 y = 0.8 z = 0.5 } }
        { colour = 0xFF7A5230
          position = { z = 0.5 } size = { x = 0.5 y = 0.5 z = 0.25 } yaw = 20 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh Stone {
    shapes = [
        { colour = 0xFF9A9A94
          size = { x = 0.8 y = 0.8 z = 0.5 } }
        { colour = 0xFF9A9A94
          position = { z = 0.5 } size = { x = 0.5 y = 0.5 z = 0.25 } yaw = 20 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh Iron {
    shapes = [
        { colour = 0xFF5A5E66
          size = { x = 0.8 y = 0.8 z = 0.5 } }
        { colour = 0xFF5A5E66
          position = { z = 0.5 } size = { x = 0.5 y = 0.5 z = 0.25 } yaw = 20 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh Firewood {
    shapes = [
        { colour = 0xFFA0703C
          size = { x = 0.8 y = 0.8 z = 0.5 } }
        { colour = 0xFFA0703C
          position = { z = 0.5 } size = { x = 0.5 y = 0.5 z = 0.25 } yaw = 20 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh Coal {
    shapes = [
        { colour = 0xFF28282A
          size = { x = 0.8 y = 0.8 z = 0.5 } }
        { colour = 0xFF28282A
          position = { z = 0.5 } size = { x = 0.5 y = 0.5 z = 0.25 } yaw = 20 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh Tools {
    shapes = [
        { colour = 0xFF8C8C9A
          size = { x = 0.8 y = 0.8 z = 0.5 } }
        { colour = 0xFF8C8C9A
          position = { z = 0.5 } size = { x = 0.5 y = 0.5 z = 0.25 } yaw = 20 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh Herbs {
    shapes = [
        { colour = 0xFF5A9A4A
          size = { x = 0.8 y = 0.8 z = 0.3 } }
        { colour = 0xFF5A9A4A
          position = { z = 0.3 } size = { x = 0.5 y = 0.5 z = 0.15 } yaw = 20 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh LeatherCoat {
    shapes = [
        { colour = 0xFF6A4428
          size = { x = 0.8 y = 0.8 z = 0.5 } }
        { colour = 0xFF6A4428
          position = { z = 0.5 } size = { x = 0.5 y = 0.5 z = 0.25 } yaw = 20 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh WoolCoat {
    shapes = [
        { colour = 0xFFD8D0B8
          size = { x = 0.8 y = 0.8 z = 0.5 } }
        { colour = 0xFFD8D0B8
          position = { z = 0.5 } size = { x = 0.5 y = 0.5 z = 0.25 } yaw = 20 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh Ale {
    shapes = [
        { colour = 0xFFB8862A
          size = { x = 0.8 y = 0.8 z = 0.5 } }
        { colour = 0xFFB8862A
          position = { z = 0.5 } size = { x = 0.5 y = 0.5 z = 0.25 } yaw = 20 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh Cider {
    shapes = [
        { colour = 0xFFD8B040
          size = { x = 0.8 y = 0.8 z = 0.5 } }
        { colour = 0xFFD8B040
          position = { z = 0.5 } size = { x = 0.5 y = 0.5 z = 0.25 } yaw = 20 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh Bread {
    shapes = [
        { colour = 0xFFC8964C
          size = { x = 0.8 y = 0.8 z = 0.3 } }
        { colour = 0xFFC8964C
          position = { z = 0.3 } size = { x = 0.5 y = 0.5 z = 0.15 } yaw = 20 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh Wheat {
    shapes = [
        { colour = 0xFFE0C060
          size = { x = 0.8 y = 0.8 z = 0.3 } }
        { colour = 0xFFE0C060
          position = { z = 0.3 } size = { x = 0.5 y = 0.5 z = 0.15 } yaw = 20 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh Flour {
    shapes = [
        { colour = 0xFFF0ECE0
          size = { x = 0.8 y = 0.8 z = 0.3 } }
        { colour = 0xFFF0ECE0
          position = { z = 0.3 } size = { x = 0.5 y = 0.5 z = 0.15 } yaw = 20 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh Potatoes {
    shapes = [
        { colour = 0xFFA8804C
          size = { x = 0.8 y = 0.8 z = 0.3 } }
        { colour = 0xFFA8804C
          position = { z = 0.3 } size = { x = 0.5 y = 0.5 z = 0.15 } yaw = 20 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh Beans {
    shapes = [
        { colour = 0xFF6A8A3A
          size = { x = 0.8 y = 0.8 z = 0.3 } }
        { colour = 0xFF6A8A3A
          position = { z = 0.3 } size = { x = 0.5 y = 0.5 z = 0.15 } yaw = 20 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh Cabbage {
    shapes = [
        { colour = 0xFF8AB85A
          size = { x = 0.8 y = 0.8 z = 0.3 } }
        { colour = 0xFF8AB85A
          position = { z = 0.3 } size = { x = 0.5 y = 0.5 z = 0.15 } yaw = 20 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh Apples {
    shapes = [
        { colour = 0xFFC83C2C
          size = { x = 0.8 y = 0.8 z = 0.3 } }
        { colour = 0xFFC83C2C
          position = { z = 0.3 } size = { x = 0.5 y = 0.5 z = 0.15 } yaw = 20 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh Pears {
    shapes = [
        { colour = 0xFFC8C040
          size = { x = 0.8 y = 0.8 z = 0.3 } }
        { colour = 0xFFC8C040
          position = { z = 0.3 } size = { x = 0.5 y = 0.5 z = 0.15 } yaw = 20 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh Plums {
    shapes = [
        { colour = 0xFF6A2C6A
          size = { x = 0.8 y = 0.8 z = 0.3 } }
        { colour = 0xFF6A2C6A
          position = { z = 0.3 } size = { x = 0.5 y = 0.5 z = 0.15 } yaw = 20 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh Berries {
    shapes = [
        { colour = 0xFFA82440
          size = { x = 0.8 y = 0.8 z = 0.3 } }
        { colour = 0xFFA82440
          position = { z = 0.3 } size = { x = 0.5 y = 0.5 z = 0.15 } yaw = 20 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh Mushrooms {
    shapes = [
        { colour = 0xFFC0A890
          size = { x = 0.8 y = 0.8 z = 0.3 } }
        { colour = 0xFFC0A890
          position = { z = 0.3 } size = { x = 0.5 y = 0.5 z = 0.15 } yaw = 20 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh Venison {
    shapes = [
        { colour = 0xFF8A3A30
          size = { x = 0.8 y = 0.8 z = 0.3 } }
        { colour = 0xFF8A3A30
          position = { z = 0.3 } size = { x = 0.5 y = 0.5 z = 0.15 } yaw = 20 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh Fish {
    shapes = [
        { colour = 0xFF8AA0B0
          size = { x = 0.8 y = 0.8 z = 0.3 } }
        { colour = 0xFF8AA0B0
          position = { z = 0.3 } size = { x = 0.5 y = 0.5 z = 0.15 } yaw = 20 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh Mutton {
    shapes = [
        { colour = 0xFFA04A40
          size = { x = 0.8 y = 0.8 z = 0.3 } }
        { colour = 0xFFA04A40
          position = { z = 0.3 } size = { x = 0.5 y = 0.5 z = 0.15 } yaw = 20 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh Beef {
    shapes = [
        { colour = 0xFF902C28
          size = { x = 0.8 y = 0.8 z = 0.3 } }
        { colour = 0xFF902C28
          position = { z = 0.3 } size = { x = 0.5 y = 0.5 z = 0.15 } yaw = 20 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh Eggs {
    shapes = [
        { colour = 0xFFF0E8D0
          size = { x = 0.8 y = 0.8 z = 0.3 } }
        { colour = 0xFFF0E8D0
          position = { z = 0.3 } size = { x = 0.5 y = 0.5 z = 0.15 } yaw = 20 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh Hides {
    shapes = [
        { colour = 0xFF8A6448
          size = { x = 0.8 y = 0.8 z = 0.5 } }
        { colour = 0xFF8A6448
          position = { z = 0.5 } size = { x = 0.5 y = 0.5 z = 0.25 } yaw = 20 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh Wool {
    shapes = [
        { colour = 0xFFE8E4DA
          size = { x = 0.8 y = 0.8 z = 0.3 } }
        { colour = 0xFFE8E4DA
          position = { z = 0.3 } size = { x = 0.5 y = 0.5 z = 0.15 } yaw = 20 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
