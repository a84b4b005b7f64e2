# A main-menu backdrop: late summer. A village around its storehouse, a field, woods and
# rocks; the menu sways the camera around it.
MenuScene {
    name = "Late summer"
    placedMeshes = [
        { }
        { x = 9.79 y = -0.94 yaw = 84.5 mesh = 1 }
        { x = 1.91 y = 6.94 yaw = 164.6 mesh = 1 }
        { x = -5.99 y = 8.39 yaw = 215.5 mesh = 1 }
        { x = -9.13 y = -2.08 yaw = 282.8 mesh = 1 }
        { x = -5.75 y = -6.10 yaw = 316.7 mesh = 1 }
        { x = 2.32 y = -9.90 yaw = 13.2 mesh = 1 }
        { x = -0.69 y = -1.11 yaw = 90.0 mesh = 2 }
        { x = 16.15 y = -7.13 mesh = 3 }
        { x = 24.94 y = -1.82 yaw = 312.0 mesh = 4 }
        { x = 12.82 y = 17.10 yaw = 318.3 mesh = 4 }
        { x = 16.69 y = -7.94 yaw = 108.0 mesh = 5 }
        { x = 2.82 y = -18.84 yaw = 164.7 mesh = 5 }
        { x = -29.59 y = -12.56 yaw = 207.6 mesh = 5 }
        { x = -21.20 y = 12.44 yaw = 179.8 mesh = 4 }
        { x = -6.46 y = 20.25 yaw = 114.7 mesh = 5 }
        { x = 3.46 y = -27.43 yaw = 79.8 mesh = 5 }
        { x = -10.12 y = -13.68 yaw = 36.6 mesh = 4 }
        { x = 3.59 y = -22.06 yaw = 52.0 mesh = 4 }
        { x = -27.77 y = -2.35 yaw = 88.0 mesh = 5 }
        { x = -10.50 y = -28.38 yaw = 60.3 mesh = 6 }
        { x = 16.21 y = -26.56 yaw = 28.3 mesh = 6 }
        { x = -7.78 y = -19.34 yaw = 303.8 mesh = 6 }
        { x = -5.82 y = 2.70 yaw = 50.8 mesh = 7 }
        { x = 4.95 y = 5.49 yaw = 156.6 mesh = 7 }
        { x = 0.46 y = 0.73 yaw = 307.4 mesh = 7 }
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
    userPosition = { y = 1.0 }
    ambientColour = 0xFF605A58  sunColour = 0xFFDCCCAC  fogColour = 0xFFBCC4E4
    fogStart = 95.0  fogEnd = 235.0  fogAlpha = 0.94  sunYaw = 200.0  sunPitch = 45.0
}
