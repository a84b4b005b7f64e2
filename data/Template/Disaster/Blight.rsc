# Blight of crops and orchard trees, listed by crop fields and orchards. It can break out from
# late spring to early autumn, about once in 12 years on a field (once in 8 where the same crop
# grew before), tested every half month; while it lasts (three months) a plant dies every half
# month and every month it tries to jump to a field or orchard within 6 cells of the same crop.
DiseaseDescription {
    firstMonth = 4
    lastMonth = 8
    outbreakYears = 12
    outbreakYearsOwned = 8
    checkMonths = 0.5
    killMonths = 0.5
    spreadPeriodMonths = 1
    durationMonths = 3
    spreadRange = 6
}
