# A faint tick each time a building outline moves a cell.
SoundEffect {
    frequency = 1600.0  endFrequency = 1500.0  duration = 0.025
    volume = 0.25  attack = 0.002  release = 0.015  pitchVariation = 0.03
}
