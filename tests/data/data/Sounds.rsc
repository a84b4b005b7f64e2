SoundEffect {
    waveform = "sine"
    frequency = 440.0
    endFrequency = 0.0
    duration = 0.5
    volume = 1.0
    attack = 0.0
    release = 0.0
    looping = false
    pitchVariation = 0.0
}

SoundEffect second {
    waveform = "square"
    frequency = 220.0
    endFrequency = 0.0
    duration = 0.5
    volume = 1.0
    attack = 0.0
    release = 0.0
    looping = false
    pitchVariation = 0.0
}
