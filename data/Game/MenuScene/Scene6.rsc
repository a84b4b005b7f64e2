# A main-menu backdrop: rainy day. A village around its storehouse, a field, woods and
# rocks; the menu sways the camera around it.
MenuScene {
    name = "Rainy day"
    placedMeshes = [
        { }
        { x = 8.47 y = -2.31 yaw = 74.7 mesh = 1 }
        { x = 4.39 y = 8.21 yaw = 151.9 mesh = 1 }
        { x = -8.67 y = 5.11 yaw = 239.5 mesh = 1 }
        { x = -6.84 y = -8.07 yaw = 319.7 mesh = 1 }
        { x = 5.39 y = -7.87 yaw = 34.4 mesh = 1 }
        { x = 0.34 y = -0.38 mesh = 2 }
        { x = 15.23 y = -6.91 mesh = 3 }
        { x = -2.49 y = -34.37 yaw = 14.4 mesh = 4 }
        { x = 8.24 y = -38.87 yaw = 33.7 mesh = 4 }
        { x = -12.20 y = 10.65 yaw = 135.9 mesh = 5 }
        { x = -15.72 y = 20.31 yaw = 317.7 mesh = 5 }
        { x = -18.72 y = -8.23 yaw = 347.4 mesh = 5 }
        { x = -1.04 y = 30.29 yaw = 359.1 mesh = 5 }
        { x = 15.33 y = -26.03 yaw = 73.1 mesh = 5 }
        { x = 27.35 y = 28.88 yaw = 30.9 mesh = 4 }
        { x = 25.51 y = 10.53 yaw = 203.5 mesh = 5 }
        { x = 23.44 y = 29.48 yaw = 28.7 mesh = 5 }
        { x = -37.36 y = 3.03 yaw = 113.9 mesh = 4 }
        { x = 34.43 y = 11.22 yaw = 167.8 mesh = 5 }
        { x = 27.06 y = 0.24 yaw = 330.7 mesh = 4 }
        { x = -22.17 y = -21.58 yaw = 233.8 mesh = 4 }
        { x = -1.90 y = -26.61 yaw = 346.9 mesh = 6 }
        { x = 4.25 y = -22.05 yaw = 109.2 mesh = 6 }
        { x = -4.98 y = 2.92 yaw = 65.6 mesh = 7 }
        { x = 5.39 y = 4.41 yaw = 100.2 mesh = 7 }
        { x = 3.35 y = -5.37 yaw = 188.6 mesh = 7 }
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
    ambientColour = 0xFF50545C  sunColour = 0xFF8C9096  fogColour = 0xFF9AA0A8
    fogStart = 60.0  fogEnd = 170.0  fogAlpha = 0.97  sunPitch = 55.0
}
