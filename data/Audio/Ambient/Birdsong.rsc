# A bird calling in a warm meadow.
SoundEffect {
    frequency = 2600.0  endFrequency = 3300.0  duration = 0.35
    volume = 0.2  attack = 0.02  release = 0.15  pitchVariation = 0.1
}
