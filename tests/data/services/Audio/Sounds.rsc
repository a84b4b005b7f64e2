# Sounds for the audio scene tests: a short click, a looping hum, a music phrase.
SoundEffect {
    waveform = "square"
    frequency = 880.0
    endFrequency = 0.0
    duration = 0.1
    volume = 0.5
    attack = 0.0
    release = 0.02
    looping = false
    pitchVariation = 0.1
}

SoundEffect hum {
    waveform = "noise"
    frequency = 100.0
    endFrequency = 0.0
    duration = 2.0
    volume = 1.0
    attack = 0.2
    release = 0.2
    looping = true
    pitchVariation = 0.0
}

SoundEffect music {
    waveform = "triangle"
    frequency = 220.0
    endFrequency = 330.0
    duration = 3.0
    volume = 0.8
    attack = 0.1
    release = 0.5
    looping = false
    pitchVariation = 0.0
}
