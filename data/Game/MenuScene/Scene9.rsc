# A main-menu backdrop: early spring. A village around its storehouse, a field, woods and
# rocks; the menu sways the camera around it.
MenuScene {
    name = "Early spring"
    placedMeshes = [
        { }
        { x = 10.51 y = -3.17 yaw = 73.2 mesh = 1 }
        { x = -1.27 y = 8.82 yaw = 188.2 mesh = 1 }
        { x = -7.49 y = -1.66 yaw = 282.5 mesh = 1 }
        { x = 1.62 y = -9.93 yaw = 9.2 mesh = 1 }
        { x = -1.05 y = -0.90 mesh = 2 }
        { x = 14.81 y = -5.67 mesh = 3 }
        { x = 18.03 y = 28.73 yaw = 167.0 mesh = 4 }
        { x = -19.18 y = -1.29 yaw = 349.4 mesh = 4 }
        { x = 21.09 y = 24.86 yaw = 311.3 mesh = 4 }
        { x = 3.42 y = 16.02 yaw = 163.3 mesh = 5 }
        { x = -6.92 y = 21.33 yaw = 134.3 mesh = 4 }
        { x = -8.96 y = 14.22 yaw = 113.6 mesh = 4 }
        { x = -8.23 y = -17.50 yaw = 248.0 mesh = 4 }
        { x = -13.46 y = 32.04 yaw = 3.7 mesh = 5 }
        { x = 1.84 y = -36.03 yaw = 153.0 mesh = 4 }
        { x = -6.01 y = 19.64 yaw = 36.6 mesh = 4 }
        { x = -24.55 y = -3.88 yaw = 142.8 mesh = 5 }
        { x = 8.19 y = -14.42 yaw = 293.9 mesh = 4 }
        { x = 21.64 y = -26.53 yaw = 55.5 mesh = 5 }
        { x = 16.68 y = 35.69 yaw = 81.2 mesh = 4 }
        { x = 3.28 y = 23.46 yaw = 23.5 mesh = 4 }
        { x = -17.10 y = -3.47 yaw = 349.7 mesh = 5 }
        { x = -35.27 y = 4.72 yaw = 346.3 mesh = 5 }
        { x = 16.35 y = -19.44 yaw = 347.8 mesh = 6 }
        { x = 10.21 y = -17.15 yaw = 204.9 mesh = 6 }
        { x = 5.86 y = 0.66 yaw = 169.4 mesh = 7 }
        { x = 2.31 y = 1.35 yaw = 249.7 mesh = 7 }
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
    userPosition = { z = 0.5 }
    ambientColour = 0xFF555964  sunColour = 0xFFC4C4BC  fogColour = 0xFFC4CCE0
    fogStart = 85.0  fogEnd = 215.0  sunYaw = 90.0  sunPitch = 38.0
}
