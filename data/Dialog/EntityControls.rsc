# Which switch of which part of a building a window's switch works: the control number the part
# answers to, and the part's type.

# Fields: sow now, harvest now.
ControlUIConfig sowNow {
    controlId = 0
    componentType = "CropFieldComponent"
}
ControlUIConfig harvestNow {
    controlId = 1
    componentType = "CropFieldComponent"
}

# Orchards: pick the fruit now.
ControlUIConfig pickNow {
    controlId = 1
    componentType = "OrchardComponent"
}

# Foresters: plant young trees, fell grown ones.
ControlUIConfig plantTrees {
    controlId = 1
    componentType = "ForesterComponent"
}
ControlUIConfig fellTrees {
    controlId = 2
    componentType = "ForesterComponent"
}

# Workers carry what the building makes to storage on their own.
ControlUIConfig autoPickup {
    controlId = 0
    componentType = "AutoPickupComponent"
}
