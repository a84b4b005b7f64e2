# The town's gathering place for newcomers, a green with a fire ring that the start lays out near
# the storehouse: from a population of 15, families arrive in spring every one or two years, a
# tenth of the town at a time and about one more for each home that stands empty, and wait around
# the fire until the player lets them in or sends them on. Children come of age at 3 game years
# (a person's 15), so a town's new adults are its own children as well as the newcomers. 2 x 2
# cells.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Town/Camp.rsc:machine", ref "Template/Town/Camp.rsc:model",
                     ref "Template/Town/Camp.rsc:picking", ref "Template/Town/Camp.rsc:interact",
                     ref "Template/Town/Camp.rsc:map", ref "Template/Town/Camp.rsc:immigration",
                     ref "Template/Town/Camp.rsc:ui" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Camp.rsc" ] } ]
}

PickingDescription picking {
    meshes = [ [ ref "Models/Scene/Camp.rsc:pick" ] ]
}

# Newcomers walk to the use point and wait at the create points around the fire.
PointList points {
    points = [
        { name = "use" position = { y = -1.5 } yaw = 180 }
        { name = "create" position = { x = -1.5 y = -0.5 } yaw = 90 }
        { name = "create" position = { x = -1.5 y = 0.5 } yaw = 90 }
        { name = "create" position = { x = 1.5 y = -0.5 } yaw = -90 }
        { name = "create" position = { x = 1.5 y = 0.5 } yaw = -90 }
        { name = "create" position = { x = -0.5 y = 1.5 } }
        { name = "create" position = { x = 0.5 y = 1.5 } }
    ]
}

InteractDescription interact {
    pointList = ref "Template/Town/Camp.rsc:points"
}

MapDescription map {
    cellType = 5
    placeOnAttach = true
    shownOnOverview = true
    mapColour = 0xFF8C6A3A
}

ImmigrationDescription immigration {
    nomadTemplate = ref "Template/Citizen/Nomad.rsc"
    minimumPopulation = 15
    groupFractionLow = 0.05
    groupFractionHigh = 0.15
    arrivalInterval = 12
    arrivalIntervalSpread = 12
    firstArrivalMonth = 2
    lastArrivalMonth = 4
}

# The window the player opens on it.
UIDescription ui {
    dialog = ref "Dialog/EntityWindow.rsc"
    tabs = [
        { controllerType = "ImmigrationUI" pageTemplate = ref "Dialog/EntityPanels.rsc:immigrationPanel" controllerConfig = null tabTemplate = null elementName = "slotMain" }
    ]
}
