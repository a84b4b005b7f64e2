# The main menu: a calm rising line.
SoundEffect {
    waveform = "triangle"  frequency = 261.63  endFrequency = 392.0  duration = 28.0
    volume = 0.22  attack = 3.0  release = 5.0
}
