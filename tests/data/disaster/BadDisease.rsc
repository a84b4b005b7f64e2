# Faults a disease description must refuse: zero periods would hang its clocks.
DiseaseDescription zeroCheck {
    checkMonths = 0 killMonths = 1 spreadPeriodMonths = 1 durationMonths = 1 outbreakYears = 1 outbreakYearsOwned = 1
}
DiseaseDescription zeroKill {
    checkMonths = 1 killMonths = 0 spreadPeriodMonths = 1 durationMonths = 1 outbreakYears = 1 outbreakYearsOwned = 1
}
DiseaseDescription zeroSpread {
    checkMonths = 1 killMonths = 1 spreadPeriodMonths = 0 durationMonths = 1 outbreakYears = 1 outbreakYearsOwned = 1
}
DiseaseDescription zeroYears {
    checkMonths = 1 killMonths = 1 spreadPeriodMonths = 1 durationMonths = 1 outbreakYears = 0 outbreakYearsOwned = 1
}
DiseaseDescription badMonth {
    firstMonth = 12 checkMonths = 1 killMonths = 1 spreadPeriodMonths = 1 durationMonths = 1 outbreakYears = 1 outbreakYearsOwned = 1
}
