# Cold: mean 40 F with long winters and much snow; tornadoes are rare.
# Thresholds, four a month (January first), are cumulative: below the first a roll brings
# rain or snow, then overcast, then clouds; above the third the sky is clear.
ClimateGenerator {
    stringTable = ref "Dialog/StringTable.rsc:land"  name = "Northern"
    meanTemperature = 40.0  yearlyAmplitude = 34.0  meanSpread = 6.0
    thresholds = [
        0.38 0.58 0.83 1.0
        0.38 0.58 0.83 1.0
        0.36 0.56 0.81 1.0
        0.32 0.52 0.77 1.0
        0.28 0.48 0.73 1.0
        0.25 0.45 0.70 1.0
        0.25 0.45 0.70 1.0
        0.28 0.48 0.73 1.0
        0.32 0.52 0.77 1.0
        0.36 0.56 0.81 1.0
        0.40 0.60 0.85 1.0
        0.40 0.60 0.85 1.0
    ]
    thresholdSpread = 0.05  tornadoChance = { rate = 60.0 }
}
