# A short wooden click as a button goes down.
SoundEffect {
    waveform = "sine"  frequency = 1250.0  endFrequency = 820.0  duration = 0.04
    volume = 0.55  attack = 0.002  release = 0.02  looping = false  pitchVariation = 0.03
}
