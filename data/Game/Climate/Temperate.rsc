# Mild: mean 50 F, summers near 80, winters near 20; a tornado about once in 20 years.
# Thresholds, four a month (January first), are cumulative: below the first a roll brings
# rain or snow, then overcast, then clouds; above the third the sky is clear.
ClimateGenerator {
    stringTable = ref "Dialog/StringTable.rsc:land"  name = "Temperate"
    yearlyAmplitude = 30.0  meanSpread = 6.0
    thresholds = [
        0.30 0.50 0.75 1.0
        0.30 0.50 0.75 1.0
        0.32 0.52 0.77 1.0
        0.35 0.55 0.80 1.0
        0.30 0.50 0.75 1.0
        0.25 0.45 0.70 1.0
        0.22 0.42 0.67 1.0
        0.22 0.42 0.67 1.0
        0.28 0.48 0.73 1.0
        0.32 0.52 0.77 1.0
        0.35 0.55 0.80 1.0
        0.32 0.52 0.77 1.0
    ]
    thresholdSpread = 0.05  tornadoChance = { rate = 20.0 }
}
