SoundEffect {
    waveform = "sine"
    frequency = 440.0
    duration = 1.0
    endFrequency = 440.0
    volume = 1.0
    attack = 0.0
    release = 0.0
    looping = false
    pitchVariation = 0.0
}
