# A dull double buzz: it cannot go there.
SoundEffect {
    waveform = "square"  frequency = 196.0  endFrequency = 165.0  duration = 0.2
    volume = 0.3  attack = 0.005  release = 0.06  pitchVariation = 0.03
}
