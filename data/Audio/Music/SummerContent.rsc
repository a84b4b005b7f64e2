# Summer, a content town: warm and open, in A.
SoundEffect {
    waveform = "sine"
    volume = 0.22  attack = 0.5  release = 2.0
    tempo = 100.0
    notes = "A4:0.5 C#5:0.5 E5 C#5 A4 | B4 D5 F#5:2 | E5 C#5 D5 B4 | C#5:2 A4 - | F#4 A4 D5 F#5 | E5:1.5 D5:0.5 C#5 B4 | A4 C#5 E5 A5 | G#5 E5 F#5 D5 | C#5 B4 E4 G#4 | A4:3 -"
    bass = "A2:4 D3:4 A2:4 A2:4 D3:4 E3:4 A2:4 E3:4 E3:4 A2:4"
}
