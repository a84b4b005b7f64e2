# Rain on roofs and leaves.
SoundEffect {
    waveform = "noise"  frequency = 500.0  duration = 5.0
    volume = 0.22  attack = 1.0  release = 1.0  looping = true
}
