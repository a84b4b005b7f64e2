# A main-menu backdrop: autumn woods. A village around its storehouse, a field, woods and
# rocks; the menu sways the camera around it.
MenuScene {
    name = "Autumn woods"
    placedMeshes = [
        { x = 0.00 y = 0.00 z = 0 r = 1 g = 1 b = 1 yaw = 0.0 mesh = 0 materialSet = 0 }
        { x = 7.88 y = 0.28 z = 0 r = 1 g = 1 b = 1 yaw = 92.0 mesh = 1 materialSet = 0 }
        { x = 4.75 y = 7.83 z = 0 r = 1 g = 1 b = 1 yaw = 148.7 mesh = 1 materialSet = 0 }
        { x = -4.38 y = 8.72 z = 0 r = 1 g = 1 b = 1 yaw = 206.7 mesh = 1 materialSet = 0 }
        { x = -8.70 y = 2.32 z = 0 r = 1 g = 1 b = 1 yaw = 255.1 mesh = 1 materialSet = 0 }
        { x = -5.28 y = -9.18 z = 0 r = 1 g = 1 b = 1 yaw = 330.1 mesh = 1 materialSet = 0 }
        { x = 6.34 y = -6.84 z = 0 r = 1 g = 1 b = 1 yaw = 42.8 mesh = 1 materialSet = 0 }
        { x = 0.02 y = 0.68 z = 0 r = 1 g = 1 b = 1 yaw = 0.0 mesh = 2 materialSet = 0 }
        { x = 16.57 y = -5.27 z = 0 r = 1 g = 1 b = 1 yaw = 0.0 mesh = 3 materialSet = 0 }
        { x = 19.93 y = 8.08 z = 0 r = 1 g = 1 b = 1 yaw = 50.4 mesh = 4 materialSet = 0 }
        { x = -15.96 y = 24.19 z = 0 r = 1 g = 1 b = 1 yaw = 21.9 mesh = 5 materialSet = 0 }
        { x = -15.80 y = 10.83 z = 0 r = 1 g = 1 b = 1 yaw = 135.9 mesh = 5 materialSet = 0 }
        { x = 18.13 y = -10.12 z = 0 r = 1 g = 1 b = 1 yaw = 163.5 mesh = 5 materialSet = 0 }
        { x = 4.30 y = -33.84 z = 0 r = 1 g = 1 b = 1 yaw = 308.3 mesh = 4 materialSet = 0 }
        { x = -26.86 y = -15.29 z = 0 r = 1 g = 1 b = 1 yaw = 65.2 mesh = 5 materialSet = 0 }
        { x = 13.11 y = -16.23 z = 0 r = 1 g = 1 b = 1 yaw = 160.9 mesh = 5 materialSet = 0 }
        { x = -19.27 y = 21.92 z = 0 r = 1 g = 1 b = 1 yaw = 139.3 mesh = 5 materialSet = 0 }
        { x = 10.22 y = 30.87 z = 0 r = 1 g = 1 b = 1 yaw = 180.9 mesh = 4 materialSet = 0 }
        { x = -17.52 y = -0.88 z = 0 r = 1 g = 1 b = 1 yaw = 153.1 mesh = 5 materialSet = 0 }
        { x = -27.20 y = -28.70 z = 0 r = 1 g = 1 b = 1 yaw = 218.0 mesh = 5 materialSet = 0 }
        { x = 23.15 y = -17.85 z = 0 r = 1 g = 1 b = 1 yaw = 4.4 mesh = 5 materialSet = 0 }
        { x = -20.78 y = 31.97 z = 0 r = 1 g = 1 b = 1 yaw = 84.6 mesh = 4 materialSet = 0 }
        { x = -35.28 y = -0.91 z = 0 r = 1 g = 1 b = 1 yaw = 193.0 mesh = 5 materialSet = 0 }
        { x = -17.21 y = -11.99 z = 0 r = 1 g = 1 b = 1 yaw = 205.7 mesh = 5 materialSet = 0 }
        { x = -15.90 y = 20.40 z = 0 r = 1 g = 1 b = 1 yaw = 339.1 mesh = 5 materialSet = 0 }
        { x = -11.69 y = 33.93 z = 0 r = 1 g = 1 b = 1 yaw = 327.9 mesh = 5 materialSet = 0 }
        { x = -6.78 y = 15.35 z = 0 r = 1 g = 1 b = 1 yaw = 177.1 mesh = 4 materialSet = 0 }
        { x = -19.67 y = -16.45 z = 0 r = 1 g = 1 b = 1 yaw = 274.9 mesh = 6 materialSet = 0 }
        { x = -3.99 y = 0.99 z = 0 r = 1 g = 1 b = 1 yaw = 108.0 mesh = 7 materialSet = 0 }
        { x = -4.80 y = -2.04 z = 0 r = 1 g = 1 b = 1 yaw = 108.3 mesh = 7 materialSet = 0 }
        { x = -5.54 y = -4.88 z = 0 r = 1 g = 1 b = 1 yaw = 353.6 mesh = 7 materialSet = 0 }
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
    userPosition = { x = 0.0 y = 0.0 z = 0.0 w = 0.0 }
    ambientColour = 0xFF585250  sunColour = 0xFFCCB898  fogColour = 0xFFC8C4CC
    fogStart = 75.0  fogEnd = 210.0  fogAlpha = 0.95  sunYaw = 130.0  sunPitch = 40.0
    weather = null
    precipitation = 0.0
    particlePlacements = [ ]
    particles = [ ]
}
