# A main-menu backdrop: spring morning. A village around its storehouse, a field, woods and
# rocks; the menu sways the camera around it.
MenuScene {
    name = "Spring morning"
    placedMeshes = [
        { }
        { x = 7.36 y = 0.75 yaw = 95.8 mesh = 1 }
        { x = 5.10 y = 7.26 yaw = 144.9 mesh = 1 }
        { x = -5.65 y = 9.34 yaw = 211.2 mesh = 1 }
        { x = -9.45 y = 2.13 yaw = 257.3 mesh = 1 }
        { x = -5.09 y = -7.36 yaw = 325.3 mesh = 1 }
        { x = 3.27 y = -9.09 yaw = 19.8 mesh = 1 }
        { x = -1.09 y = -0.17 mesh = 2 }
        { x = 16.71 y = -5.00 mesh = 3 }
        { x = -32.18 y = 7.92 yaw = 249.0 mesh = 4 }
        { x = 10.41 y = 32.74 yaw = 258.0 mesh = 4 }
        { x = 2.79 y = -21.05 yaw = 323.5 mesh = 5 }
        { x = -6.23 y = -21.15 yaw = 33.4 mesh = 4 }
        { x = -6.42 y = 15.09 yaw = 104.8 mesh = 4 }
        { x = 5.47 y = -28.64 yaw = 326.6 mesh = 5 }
        { x = -29.10 y = 26.95 yaw = 83.3 mesh = 5 }
        { x = -27.42 y = -25.56 yaw = 105.8 mesh = 5 }
        { x = -26.69 y = 7.18 yaw = 169.6 mesh = 4 }
        { x = 36.91 y = -12.26 yaw = 51.4 mesh = 5 }
        { x = -10.28 y = -14.53 yaw = 294.2 mesh = 4 }
        { x = 36.17 y = 5.76 yaw = 73.9 mesh = 5 }
        { x = 6.63 y = -21.94 yaw = 119.1 mesh = 6 }
        { x = -1.95 y = 3.10 yaw = 250.1 mesh = 7 }
        { x = 2.24 y = 4.82 yaw = 143.7 mesh = 7 }
        { x = -5.12 y = -3.30 yaw = 297.0 mesh = 7 }
        { x = -2.38 y = -2.40 yaw = 334.6 mesh = 7 }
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
    ambientColour = 0xFF5A5E66  sunColour = 0xFFD4D0B8  fogColour = 0xFFC8D4F0
    fogEnd = 240.0  fogAlpha = 0.93  sunYaw = 100.0  sunPitch = 30.0
}
