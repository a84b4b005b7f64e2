# Spring, a content town: a light rising line.
SoundEffect {
    waveform = "triangle"  frequency = 392.0  endFrequency = 587.33  duration = 22.0
    volume = 0.2  attack = 2.0  release = 4.0
}
