# Spring, a troubled town: the same season in E minor, asking.
SoundEffect {
    waveform = "triangle"
    volume = 0.18  attack = 0.5  release = 2.0
    tempo = 120.0
    notes = "E4 G4 B4:2 | A4 G4 F#4:2 | G4 E4 D4 E4 | B3:3 - | E4 F#4 G4 A4 | B4:1.5 C5:0.5 B4 A4 | G4:2 F#4:2 | E4:3 - | C5 B4 A4 G4 | F#4 D4 E4 D#4 | E4:3 -"
    bass = "E2:4 A2:4 E2:4 B2:4 C3:4 G2:4 A2:4 E2:4 A2:4 B2:4 E2:4"
}
