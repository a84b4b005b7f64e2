# Autumn, a content town: a gentle rise in a lower key.
SoundEffect {
    waveform = "triangle"  frequency = 329.63  endFrequency = 440.0  duration = 24.0
    volume = 0.2  attack = 3.0  release = 5.0
}
