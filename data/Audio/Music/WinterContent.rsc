# Winter, a content town: a slow fireside tune in D.
SoundEffect {
    waveform = "sine"
    volume = 0.2  attack = 0.5  release = 2.0
    tempo = 90.0
    notes = "D4:2 F#4 | A4:2 D5 | C#5 B4 A4 | B4:3 | G4:2 B4 | A4:2 F#4 | E4 F#4 G4 | A4:3 | D5:2 C#5 | B4 A4 G4 | F#4 E4 A3 | D4:3 | -:3"
    bass = "D2:3 D2:3 A2:3 G2:3 G2:3 D2:3 A2:3 A2:3 B2:3 G2:3 A2:3 D2:3 D2:3"
}
