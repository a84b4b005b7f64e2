# Murrain of farm animals, listed by pastures. It can break out in any month, about once in 15
# years on a pasture, tested monthly; while it lasts (four months) an animal dies every month
# and every month it tries to jump to a pasture within 8 cells keeping the same animals.
DiseaseDescription {
    firstMonth = 0
    lastMonth = 11
    outbreakYears = 15
    outbreakYearsOwned = 15
    checkMonths = 1
    killMonths = 1
    spreadPeriodMonths = 1
    durationMonths = 4
    spreadRange = 8
}
