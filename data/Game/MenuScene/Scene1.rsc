# A main-menu backdrop: summer noon. A village around its storehouse, a field, woods and
# rocks; the menu sways the camera around it.
MenuScene {
    name = "Summer noon"
    placedMeshes = [
        { }
        { x = 7.70 y = 1.21 yaw = 99.0 mesh = 1 }
        { x = -6.55 y = 6.49 yaw = 225.3 mesh = 1 }
        { x = -4.30 y = -6.32 yaw = 325.8 mesh = 1 }
        { x = 0.89 y = 0.26 yaw = 270.0 mesh = 2 }
        { x = 17.12 y = -7.20 mesh = 3 }
        { x = 38.07 y = 7.42 yaw = 257.4 mesh = 4 }
        { x = -18.80 y = -27.95 yaw = 327.3 mesh = 5 }
        { x = -3.16 y = -30.51 yaw = 6.8 mesh = 5 }
        { x = 22.48 y = -21.73 yaw = 247.3 mesh = 4 }
        { x = 30.11 y = 21.78 yaw = 213.4 mesh = 4 }
        { x = 26.13 y = 13.37 yaw = 32.1 mesh = 4 }
        { x = -14.86 y = 20.84 yaw = 314.4 mesh = 5 }
        { x = -12.58 y = -10.11 yaw = 72.2 mesh = 4 }
        { x = 32.70 y = -15.56 yaw = 355.8 mesh = 4 }
        { x = 3.38 y = 16.58 yaw = 156.2 mesh = 4 }
        { x = 9.40 y = -21.55 yaw = 78.2 mesh = 6 }
        { x = -3.19 y = 1.09 yaw = 169.0 mesh = 7 }
        { x = 2.74 y = 3.04 yaw = 162.7 mesh = 7 }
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
    ambientColour = 0xFF62605C  sunColour = 0xFFE4DABA  fogColour = 0xFFBCCCF4
    fogStart = 110.0  fogEnd = 260.0  fogAlpha = 0.92  sunYaw = 150.0  sunPitch = 70.0
}
