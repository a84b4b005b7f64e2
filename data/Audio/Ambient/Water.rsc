# Small waves lapping at a shore.
SoundEffect {
    frequency = 180.0  endFrequency = 120.0  duration = 1.6
    volume = 0.15  attack = 0.4  release = 0.8  pitchVariation = 0.1
}
