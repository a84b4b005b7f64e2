# The hush of falling snow: a low, faint wind.
SoundEffect {
    waveform = "noise"  frequency = 200.0  duration = 6.0
    volume = 0.08  attack = 1.5  release = 1.5  looping = true
}
