# Faults a disease description must refuse: zero periods would hang its clocks.
DiseaseDescription zeroCheck {
    outbreakYears = 1 outbreakYearsOwned = 1 checkMonths = 0 killMonths = 1 spreadPeriodMonths = 1 durationMonths = 1
}
DiseaseDescription zeroKill {
    outbreakYears = 1 outbreakYearsOwned = 1 checkMonths = 1 killMonths = 0 spreadPeriodMonths = 1 durationMonths = 1
}
DiseaseDescription zeroSpread {
    outbreakYears = 1 outbreakYearsOwned = 1 checkMonths = 1 killMonths = 1 spreadPeriodMonths = 0 durationMonths = 1
}
DiseaseDescription zeroYears {
    outbreakYears = 0 outbreakYearsOwned = 1 checkMonths = 1 killMonths = 1 spreadPeriodMonths = 1 durationMonths = 1
}
DiseaseDescription badMonth {
    firstMonth = 12 outbreakYears = 1 outbreakYearsOwned = 1 checkMonths = 1 killMonths = 1 spreadPeriodMonths = 1 durationMonths = 1
}
