# A 2 x 2 house that can burn: built at once while the game builds for free, its door two
# cells south of its origin. Fires last 60 s and try to spread every 15 s (0.05 months).
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "disaster/House.rsc:machine", ref "disaster/House.rsc:model", ref "disaster/House.rsc:interact",
                     ref "disaster/House.rsc:map", ref "disaster/House.rsc:zone", ref "disaster/House.rsc:jobs",
                     ref "disaster/House.rsc:build", ref "disaster/House.rsc:destroy", ref "disaster/House.rsc:fire" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}

InteractDescription interact {
    pointList = ref "work/Door.rsc"
}

MapDescription map {
    cellType = 5
    layout = ""
    placeOnAttach = true
}

ZoneDescription zone {
}

WorkDescription jobs {
    maxWorkers = 4
}

BuildDescription build {
    requirements = [ ]
    work = 1
    multiPartNote = false
}

DestroyDescription destroy {
    defaultReplacement = null
}

FireDescription fire {
    burnSeconds = 60
    burnMonths = 0
    particleEmitter = 1
    soundSlot = 0
    spreadMonths = 0.05
    spreadChance = 1
    stepsToExtinguish = 4
    ignitionRate = { rate = 1 scale = 1 }
    zoneRadius = 2
    maxFighters = 2
}

# Never catches fire by chance.
FireDescription neverIgnites {
    ignitionRate = { rate = 1 scale = 0 }
}
