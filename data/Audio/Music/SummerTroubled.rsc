# Summer, a troubled town: a slow fall.
SoundEffect {
    frequency = 440.0  endFrequency = 349.23  duration = 24.0
    volume = 0.2  attack = 2.0  release = 5.0
}
