# A main-menu backdrop: first snow. A village around its storehouse, a field, woods and
# rocks; the menu sways the camera around it.
MenuScene {
    name = "First snow"
    placedMeshes = [
        { }
        { x = 9.60 y = -2.31 yaw = 76.5 mesh = 1 }
        { x = 4.64 y = 8.49 yaw = 151.4 mesh = 1 }
        { x = -5.75 y = 8.29 yaw = 214.7 mesh = 1 }
        { x = -9.79 y = -2.46 yaw = 284.1 mesh = 1 }
        { x = -4.20 y = -5.90 yaw = 324.5 mesh = 1 }
        { x = 6.58 y = -8.06 yaw = 39.2 mesh = 1 }
        { x = -1.40 y = 0.47 mesh = 2 }
        { x = 16.02 y = -5.12 r = 1.2 g = 1.2 b = 1.3 mesh = 3 }
        { x = -4.21 y = -18.59 yaw = 301.1 mesh = 4 }
        { x = -10.52 y = 20.76 yaw = 153.7 mesh = 4 }
        { x = -33.27 y = 4.42 yaw = 198.8 mesh = 5 }
        { x = 0.26 y = 16.38 yaw = 102.7 mesh = 5 }
        { x = -31.15 y = 11.43 yaw = 237.9 mesh = 4 }
        { x = 10.04 y = -25.91 yaw = 158.4 mesh = 5 }
        { x = 1.79 y = 19.08 yaw = 62.4 mesh = 5 }
        { x = 14.89 y = 22.68 yaw = 199.6 mesh = 5 }
        { x = -15.30 y = -12.17 yaw = 235.3 mesh = 5 }
        { x = 27.57 y = -27.09 yaw = 236.1 mesh = 5 }
        { x = 24.16 y = -13.51 yaw = 203.0 mesh = 5 }
        { x = 26.61 y = -6.66 yaw = 94.4 mesh = 4 }
        { x = 12.11 y = -27.71 yaw = 129.2 mesh = 6 }
        { x = -0.33 y = -29.14 yaw = 78.5 mesh = 6 }
        { x = -19.48 y = -28.24 yaw = 30.0 mesh = 6 }
        { x = 4.29 y = 3.02 yaw = 258.4 mesh = 7 }
        { x = 3.20 y = -4.47 yaw = 341.1 mesh = 7 }
        { x = 4.79 y = -4.80 yaw = 117.7 mesh = 7 }
        { x = -3.49 y = 4.18 yaw = 10.0 mesh = 7 }
        { x = 3.45 y = -2.15 yaw = 186.6 mesh = 7 }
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
    userPosition = { x = 1.0 }
    ambientColour = 0xFF6A6E78  sunColour = 0xFFB8BCC4  fogColour = 0xFFD8DCE4
    fogStart = 60.0  fogEnd = 170.0  fogAlpha = 0.97  sunYaw = 140.0  sunPitch = 22.0
}
