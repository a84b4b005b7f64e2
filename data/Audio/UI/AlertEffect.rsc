# A bright two-step chime: something needs the player.
SoundEffect {
    waveform = "triangle"  frequency = 880.0  endFrequency = 1320.0  duration = 0.3
    volume = 0.6  attack = 0.01  release = 0.12
}
