# A low thunk: the building is set down.
SoundEffect {
    frequency = 150.0  endFrequency = 55.0  duration = 0.22
    volume = 0.85  attack = 0.003  release = 0.15  pitchVariation = 0.03
}
