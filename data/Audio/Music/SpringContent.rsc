# Spring, a content town: a skipping tune in G.
SoundEffect {
    waveform = "triangle"
    volume = 0.2  attack = 0.5  release = 2.0
    tempo = 120.0
    notes = "G4 B4 D5 B4 | C5 A4:0.5 B4:0.5 G4:2 | D5:1.5 E5:0.5 D5 B4 | A4:2 -:1 D4 | G4 A4 B4 C5 | D5 G5 F#5 E5 | D5:1.5 C5:0.5 B4 A4 | B4:3 - | E5 D5 C5 A4 | B4 G4 A4 F#4 | G4:3 -"
    bass = "G2:4 C3:4 G2:4 D3:4 E3:4 B2:4 C3:4 G2:4 C3:4 D3:4 G2:4"
}
