# A main-menu backdrop: autumn woods. A village around its storehouse, a field, woods and
# rocks; the menu sways the camera around it.
MenuScene {
    name = "Autumn woods"
    placedMeshes = [
        { }
        { x = 7.88 y = 0.28 yaw = 92.0 mesh = 1 }
        { x = 4.75 y = 7.83 yaw = 148.7 mesh = 1 }
        { x = -4.38 y = 8.72 yaw = 206.7 mesh = 1 }
        { x = -8.70 y = 2.32 yaw = 255.1 mesh = 1 }
        { x = -5.28 y = -9.18 yaw = 330.1 mesh = 1 }
        { x = 6.34 y = -6.84 yaw = 42.8 mesh = 1 }
        { x = 0.02 y = 0.68 mesh = 2 }
        { x = 16.57 y = -5.27 mesh = 3 }
        { x = 19.93 y = 8.08 yaw = 50.4 mesh = 4 }
        { x = -15.96 y = 24.19 yaw = 21.9 mesh = 5 }
        { x = -15.80 y = 10.83 yaw = 135.9 mesh = 5 }
        { x = 18.13 y = -10.12 yaw = 163.5 mesh = 5 }
        { x = 4.30 y = -33.84 yaw = 308.3 mesh = 4 }
        { x = -26.86 y = -15.29 yaw = 65.2 mesh = 5 }
        { x = 13.11 y = -16.23 yaw = 160.9 mesh = 5 }
        { x = -19.27 y = 21.92 yaw = 139.3 mesh = 5 }
        { x = 10.22 y = 30.87 yaw = 180.9 mesh = 4 }
        { x = -17.52 y = -0.88 yaw = 153.1 mesh = 5 }
        { x = -27.20 y = -28.70 yaw = 218.0 mesh = 5 }
        { x = 23.15 y = -17.85 yaw = 4.4 mesh = 5 }
        { x = -20.78 y = 31.97 yaw = 84.6 mesh = 4 }
        { x = -35.28 y = -0.91 yaw = 193.0 mesh = 5 }
        { x = -17.21 y = -11.99 yaw = 205.7 mesh = 5 }
        { x = -15.90 y = 20.40 yaw = 339.1 mesh = 5 }
        { x = -11.69 y = 33.93 yaw = 327.9 mesh = 5 }
        { x = -6.78 y = 15.35 yaw = 177.1 mesh = 4 }
        { x = -19.67 y = -16.45 yaw = 274.9 mesh = 6 }
        { x = -3.99 y = 0.99 yaw = 108.0 mesh = 7 }
        { x = -4.80 y = -2.04 yaw = 108.3 mesh = 7 }
        { x = -5.54 y = -4.88 yaw = 353.6 mesh = 7 }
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
    ambientColour = 0xFF585250  sunColour = 0xFFCCB898  fogColour = 0xFFC8C4CC
    fogStart = 75.0  fogEnd = 210.0  sunYaw = 130.0  sunPitch = 40.0
}
