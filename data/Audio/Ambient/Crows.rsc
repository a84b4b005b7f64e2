# A crow over cold fields.
SoundEffect {
    waveform = "saw"  frequency = 520.0  endFrequency = 430.0  duration = 0.3
    volume = 0.12  attack = 0.02  release = 0.12  pitchVariation = 0.1
}
