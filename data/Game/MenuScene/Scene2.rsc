# A main-menu backdrop: harvest evening. A village around its storehouse, a field, woods and
# rocks; the menu sways the camera around it.
MenuScene {
    name = "Harvest evening"
    placedMeshes = [
        { }
        { x = 7.36 y = 1.80 yaw = 103.7 mesh = 1 }
        { x = 4.59 y = 5.94 yaw = 142.3 mesh = 1 }
        { x = -4.00 y = 6.19 yaw = 212.9 mesh = 1 }
        { x = -8.64 y = -2.65 yaw = 287.0 mesh = 1 }
        { x = -6.89 y = -8.55 yaw = 321.1 mesh = 1 }
        { x = 1.74 y = -6.89 yaw = 14.2 mesh = 1 }
        { x = 0.23 y = -1.48 yaw = 90.0 mesh = 2 }
        { x = 15.25 y = -4.99 mesh = 3 }
        { x = 32.05 y = 17.61 yaw = 224.0 mesh = 4 }
        { x = -5.46 y = -16.86 yaw = 258.7 mesh = 4 }
        { x = -15.57 y = -20.06 yaw = 215.2 mesh = 5 }
        { x = 25.35 y = 11.64 yaw = 287.1 mesh = 5 }
        { x = 15.85 y = -8.56 yaw = 23.8 mesh = 4 }
        { x = 21.47 y = 6.60 yaw = 22.2 mesh = 5 }
        { x = 14.48 y = 30.79 yaw = 29.9 mesh = 5 }
        { x = 1.64 y = 21.63 yaw = 83.1 mesh = 5 }
        { x = 27.12 y = -15.44 yaw = 282.1 mesh = 4 }
        { x = -4.10 y = 20.37 yaw = 217.0 mesh = 5 }
        { x = 10.63 y = 14.63 yaw = 149.1 mesh = 4 }
        { x = -22.66 y = -7.90 yaw = 42.0 mesh = 5 }
        { x = -26.07 y = -1.92 yaw = 47.6 mesh = 4 }
        { x = -19.62 y = -24.62 yaw = 33.7 mesh = 4 }
        { x = 3.79 y = -14.73 yaw = 347.4 mesh = 6 }
        { x = 2.45 y = -2.37 yaw = 272.3 mesh = 7 }
        { x = 2.84 y = 2.02 yaw = 288.6 mesh = 7 }
        { x = 4.11 y = 5.08 yaw = 144.4 mesh = 7 }
        { x = 4.85 y = -4.99 yaw = 258.9 mesh = 7 }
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
    ambientColour = 0xFF5C5450  sunColour = 0xFFE0B888  fogColour = 0xFFD4C0B0
    fogStart = 80.0  fogEnd = 220.0  sunYaw = 250.0  sunPitch = 18.0
}
