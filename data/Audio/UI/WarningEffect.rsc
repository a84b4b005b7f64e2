# A falling horn call for shortages and disasters.
SoundEffect {
    waveform = "saw"  frequency = 587.0  endFrequency = 392.0  duration = 0.6
    volume = 0.45  attack = 0.02  release = 0.25
}
