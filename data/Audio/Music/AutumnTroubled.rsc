# Autumn, a troubled town: falling leaves in D minor.
SoundEffect {
    waveform = "triangle"
    volume = 0.18  attack = 0.5  release = 2.0
    tempo = 90.0
    notes = "A4:2 D5 | C5 Bb4 A4 | G4:2 E4 | F4:2 D4 | E4 F4 G4 | A4:1.5 Bb4:0.5 A4 | D4:2 - | D5 C5 Bb4 | A4 G4 F4 | E4 G4 C#4 | D4:2 F4 | D4:2 -"
    bass = "D2:3 G2:3 C3:3 D2:3 A2:3 D2:3 D2:3 Bb2:3 F2:3 A2:3 A2:3 D2:3"
}
