# Autumn, a troubled town: a long fall.
SoundEffect {
    waveform = "triangle"  frequency = 329.63  endFrequency = 246.94  duration = 24.0
    volume = 0.18  attack = 3.0  release = 5.0
}
