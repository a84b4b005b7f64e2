# Autumn, a content town: a harvest waltz in F.
SoundEffect {
    waveform = "triangle"
    volume = 0.2  attack = 0.5  release = 2.0
    tempo = 90.0
    notes = "F4 A4 C5 | D5:2 C5 | Bb4 A4 G4 | A4:2 F4 | G4 A4 Bb4 | C5:1.5 D5:0.5 C5 | A4:2 - | F5 E5 D5 | C5 Bb4 A4 | G4 C5 E4 | G4 E4 C4 | F4:2 -"
    bass = "F2:3 Bb2:3 C3:3 F2:3 C3:3 F2:3 F2:3 Bb2:3 F2:3 C3:3 C3:3 F2:3"
}
