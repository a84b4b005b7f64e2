# Summer, a content town: warm and bright.
SoundEffect {
    frequency = 440.0  endFrequency = 659.26  duration = 24.0
    volume = 0.22  attack = 2.0  release = 5.0
}
