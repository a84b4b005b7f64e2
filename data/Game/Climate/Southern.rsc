# Warm: mean 60 F, mild winters and frequent storms.
# Thresholds, four a month (January first), are cumulative: below the first a roll brings
# rain or snow, then overcast, then clouds; above the third the sky is clear.
ClimateGenerator {
    stringTable = ref "Dialog/StringTable.rsc:land"  name = "Southern"
    meanTemperature = 60.0  yearlyAmplitude = 24.0  noiseAmplitude = 6.0  meanSpread = 6.0
    thresholds = [
        0.25 0.45 0.70 1.0
        0.25 0.45 0.70 1.0
        0.30 0.50 0.75 1.0
        0.35 0.55 0.80 1.0
        0.38 0.58 0.83 1.0
        0.35 0.55 0.80 1.0
        0.30 0.50 0.75 1.0
        0.30 0.50 0.75 1.0
        0.35 0.55 0.80 1.0
        0.32 0.52 0.77 1.0
        0.28 0.48 0.73 1.0
        0.25 0.45 0.70 1.0
    ]
    thresholdSpread = 0.08  tornadoChance = { rate = 8.0 }
}
