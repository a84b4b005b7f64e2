# A field claiming its cells as their structure; its crops lie on them as ground entities.
# Blight: the window is the whole year, one test a month, an outbreak every other year on
# average; while sick a crop dies every month and the blight tries to jump every month, up to
# 4 cells from the field's centre; it lasts 6 months.
ComponentDescription {
    updateGroup = 3
    descriptions = [ ref "disaster/Field.rsc:map", ref "disaster/Field.rsc:zone", ref "disaster/Field.rsc:blight" ]
}

MapDescription map {
    staysOffGrid = true
}

ZoneDescription zone {
}

DiseaseDescription blight {
    firstMonth = 0
    lastMonth = 11
    outbreakYears = 2
    outbreakYearsOwned = 2
    checkMonths = 1
    killMonths = 1
    spreadPeriodMonths = 1
    durationMonths = 6
    spreadRange = 4
}

# A window from autumn to spring: first month after the last, so it never opens.
DiseaseDescription wrapped {
    firstMonth = 9 lastMonth = 2 outbreakYears = 0.01 outbreakYearsOwned = 0.01
    checkMonths = 1 killMonths = 1 spreadPeriodMonths = 1 durationMonths = 6 spreadRange = 4
}

# Summer only, and so likely that every monthly test breaks out.
DiseaseDescription sure {
    firstMonth = 4 lastMonth = 6 outbreakYears = 0.01 outbreakYearsOwned = 0.01
    checkMonths = 1 killMonths = 1 spreadPeriodMonths = 1 durationMonths = 6 spreadRange = 4
}
