# A quick rising slide: a drag begins.
SoundEffect {
    waveform = "triangle"  endFrequency = 660.0  duration = 0.09
    volume = 0.45  attack = 0.005  release = 0.04
}
