# The crackle of a building on fire: a rough, restless noise.
SoundEffect {
    waveform = "noise"  frequency = 300.0  endFrequency = 180.0  duration = 2.5
    volume = 0.5  attack = 0.3  release = 0.6  looping = true  pitchVariation = 0.3
}
