# Wind over open land.
SoundEffect {
    waveform = "noise"  frequency = 150.0  duration = 8.0
    volume = 0.1  attack = 2.0  release = 2.0  looping = true
}
