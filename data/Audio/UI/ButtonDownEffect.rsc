# A short wooden click as a button goes down.
SoundEffect {
    frequency = 1250.0  endFrequency = 820.0  duration = 0.04
    volume = 0.55  attack = 0.002  release = 0.02  pitchVariation = 0.03
}
