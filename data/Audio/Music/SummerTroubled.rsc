# Summer, a troubled town: a heavy afternoon in D minor.
SoundEffect {
    waveform = "sine"
    volume = 0.2  attack = 0.5  release = 2.0
    tempo = 100.0
    notes = "D5:2 C5 A4 | Bb4 A4 G4:2 | F4 G4 A4 D4 | E4:3 - | A4 Bb4 C5 D5 | F5:1.5 E5:0.5 D5 C5 | Bb4:2 A4:2 | G4 F4 E4 C#4 | D4 F4 E4 C#4 | D4:3 -"
    bass = "D3:4 G2:4 D3:4 A2:4 F2:4 Bb2:4 G2:4 A2:4 D3:4 A2:4"
}
