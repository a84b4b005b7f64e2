# The falling slide that closes a drag.
SoundEffect {
    waveform = "triangle"  frequency = 660.0  endFrequency = 440.0  duration = 0.09
    volume = 0.45  attack = 0.005  release = 0.04
}
