# A pasture whose animals fall sick with murrain: an animal dies every 2 months.
ComponentDescription {
    updateGroup = 3
    descriptions = [ ref "disaster/Pasture.rsc:map", ref "disaster/Pasture.rsc:zone", ref "disaster/Pasture.rsc:murrain" ]
}

MapDescription map {
    staysOffGrid = true
}

ZoneDescription zone {
}

DiseaseDescription murrain {
    firstMonth = 3
    lastMonth = 8
    outbreakYears = 4
    outbreakYearsOwned = 4
    checkMonths = 1
    killMonths = 2
    spreadPeriodMonths = 1
    durationMonths = 12
    spreadRange = 5
}
