# The roar of a tornado: low rushing noise.
SoundEffect {
    waveform = "noise"  frequency = 90.0  duration = 6.0
    volume = 0.6  attack = 1.0  release = 2.0  looping = true
}
