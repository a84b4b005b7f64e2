# Winter, a troubled town: low and falling.
SoundEffect {
    frequency = 293.66  endFrequency = 220.0  duration = 26.0
    volume = 0.18  attack = 3.0  release = 6.0
}
