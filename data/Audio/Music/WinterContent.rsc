# Winter, a content town: low and steady, warming a little.
SoundEffect {
    frequency = 293.66  endFrequency = 349.23  duration = 26.0
    volume = 0.2  attack = 3.0  release = 6.0
}
