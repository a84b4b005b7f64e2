# Four beats at 120 a minute: two seconds, a rest in the middle, a bass under the last note.
SoundEffect {
    waveform = "triangle"
    volume = 0.5
    tempo = 120.0
    notes = "A4 - E5:0.5 C#5:1.5"
    bass = "-:2 A2:2"
}
