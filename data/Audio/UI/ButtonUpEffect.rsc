# The softer click of a button coming back up.
SoundEffect {
    frequency = 900.0  endFrequency = 1150.0  duration = 0.035
    volume = 0.4  attack = 0.002  release = 0.02  pitchVariation = 0.03
}
