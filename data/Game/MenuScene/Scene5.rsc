# A main-menu backdrop: winter dusk. A village around its storehouse, a field, woods and
# rocks; the menu sways the camera around it.
MenuScene {
    name = "Winter dusk"
    placedMeshes = [
        { }
        { x = 8.47 y = 1.49 yaw = 100.0 mesh = 1 }
        { x = 5.88 y = 9.03 yaw = 146.9 mesh = 1 }
        { x = -4.67 y = 6.74 yaw = 214.7 mesh = 1 }
        { x = -7.71 y = -0.23 yaw = 271.7 mesh = 1 }
        { x = -7.21 y = -7.73 yaw = 317.0 mesh = 1 }
        { x = 3.36 y = -7.07 yaw = 25.4 mesh = 1 }
        { x = -1.85 y = 0.68 mesh = 2 }
        { x = 15.19 y = -7.78 r = 1.2 g = 1.2 b = 1.3 mesh = 3 }
        { x = 17.84 y = 12.13 yaw = 233.6 mesh = 4 }
        { x = 15.14 y = -14.42 yaw = 351.8 mesh = 4 }
        { x = 35.44 y = -12.38 yaw = 95.7 mesh = 5 }
        { x = 28.94 y = -13.54 yaw = 150.9 mesh = 4 }
        { x = -26.30 y = 4.42 yaw = 214.7 mesh = 4 }
        { x = 35.87 y = -1.18 yaw = 133.9 mesh = 5 }
        { x = -23.47 y = 17.46 yaw = 294.3 mesh = 4 }
        { x = 14.20 y = 35.47 yaw = 12.4 mesh = 5 }
        { x = 16.64 y = 0.90 yaw = 45.3 mesh = 5 }
        { x = 34.37 y = 15.09 yaw = 300.6 mesh = 4 }
        { x = 19.35 y = -4.51 yaw = 105.6 mesh = 5 }
        { x = -19.16 y = 19.08 yaw = 258.0 mesh = 4 }
        { x = -25.65 y = -5.15 yaw = 26.1 mesh = 5 }
        { x = -23.21 y = 5.79 yaw = 142.3 mesh = 5 }
        { x = 4.37 y = 29.57 yaw = 71.1 mesh = 4 }
        { x = 29.06 y = -12.96 yaw = 329.8 mesh = 4 }
        { x = 26.27 y = 22.61 yaw = 310.3 mesh = 5 }
        { x = 11.46 y = -19.53 yaw = 215.7 mesh = 6 }
        { x = -1.48 y = 1.53 yaw = 296.7 mesh = 7 }
        { x = -0.34 y = -0.83 yaw = 313.3 mesh = 7 }
        { x = -2.06 y = 2.24 yaw = 63.7 mesh = 7 }
        { x = 2.58 y = 3.85 yaw = 111.8 mesh = 7 }
        { x = 2.68 y = 5.85 yaw = 198.5 mesh = 7 }
    ]
    meshes = [
        ref "Models/Scene/Ground.rsc"
        ref "Models/Scene/Cottage.rsc"
        ref "Models/Scene/Storehouse.rsc"
        ref "Models/Scene/Field.rsc"
        ref "Models/Scene/Pine.rsc"
        ref "Models/Scene/Oak.rsc"
        ref "Models/Scene/Rock.rsc"
        ref "Models/Citizen/Citizen.rsc"
    ]
    sky = ref "Models/Sky/SkyMesh.rsc"
    userPosition = { x = 1.0 z = 1.0 }
    ambientColour = 0xFF4C5060  sunColour = 0xFFA8A0B0  fogColour = 0xFFB8BCD0
    fogStart = 55.0  fogEnd = 160.0  fogAlpha = 0.97  sunYaw = 260.0  sunPitch = 10.0
}
