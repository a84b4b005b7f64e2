# Running water along a river: soft, steady noise.
SoundEffect {
    waveform = "noise"  frequency = 300.0  duration = 6.0
    volume = 0.18  attack = 0.5  release = 0.5  looping = true
}
