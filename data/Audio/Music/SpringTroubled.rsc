# Spring, a troubled town: the same key, sinking.
SoundEffect {
    waveform = "triangle"  frequency = 392.0  endFrequency = 329.63  duration = 22.0
    volume = 0.18  attack = 2.0  release = 4.0
}
