# A main-menu backdrop: riverside. A village around its storehouse, a field, woods and
# rocks; the menu sways the camera around it.
MenuScene {
    name = "Riverside"
    placedMeshes = [
        { }
        { x = 9.22 y = 1.68 yaw = 100.3 mesh = 1 }
        { x = -6.84 y = 7.25 yaw = 223.3 mesh = 1 }
        { x = -2.62 y = -7.45 yaw = 340.6 mesh = 1 }
        { x = 1.90 y = 0.54 mesh = 2 }
        { x = 15.79 y = -6.87 mesh = 3 }
        { x = 35.13 y = 7.65 yaw = 333.0 mesh = 4 }
        { x = 15.38 y = -11.00 yaw = 321.0 mesh = 4 }
        { x = 29.52 y = -11.11 yaw = 104.3 mesh = 5 }
        { x = -16.00 y = -17.88 yaw = 32.9 mesh = 5 }
        { x = 16.93 y = -2.92 yaw = 43.7 mesh = 5 }
        { x = -26.88 y = 21.26 yaw = 307.1 mesh = 5 }
        { x = -27.91 y = 27.43 yaw = 66.3 mesh = 5 }
        { x = 8.51 y = 27.09 yaw = 163.8 mesh = 5 }
        { x = 4.42 y = -19.96 yaw = 70.8 mesh = 5 }
        { x = 2.02 y = 24.65 yaw = 2.6 mesh = 5 }
        { x = -17.79 y = -14.22 yaw = 253.8 mesh = 6 }
        { x = 21.55 y = -14.56 yaw = 318.9 mesh = 6 }
        { x = 3.10 y = -16.13 yaw = 293.9 mesh = 6 }
        { x = -5.39 y = -3.85 yaw = 219.3 mesh = 7 }
        { x = -3.00 y = -1.58 yaw = 21.2 mesh = 7 }
        { x = -4.53 y = -0.49 yaw = 144.3 mesh = 7 }
        { x = -0.42 y = -3.44 yaw = 224.9 mesh = 7 }
    ]
    meshes = [
        ref "Models/Scene/Ground.rsc"
        ref "Models/Scene/Cottage.rsc"
        ref "Models/Scene/Storehouse.rsc"
        ref "Models/Scene/Field.rsc"
        ref "Models/Scene/Oak.rsc"
        ref "Models/Scene/Pine.rsc"
        ref "Models/Scene/Rock.rsc"
        ref "Models/Citizen/Citizen.rsc"
    ]
    sky = ref "Models/Sky/SkyMesh.rsc"
    ambientColour = 0xFF5C5E64  sunColour = 0xFFD8D0B4  fogColour = 0xFFBCC8F0
    fogStart = 95.0  fogEnd = 235.0  fogAlpha = 0.94  sunYaw = 110.0  sunPitch = 50.0
}
