# Winter, a troubled town: low and cold, in A minor.
SoundEffect {
    waveform = "sine"
    volume = 0.18  attack = 0.5  release = 2.0
    tempo = 90.0
    notes = "A3:2 C4 | E4:2 A4 | G4 F4 E4 | D4:3 | F4:2 E4 | D4:2 C4 | B3 C4 D4 | E4:3 | A4:2 G4 | F4 E4 D4 | C4 B3 G#3 | A3:3 | -:3"
    bass = "A1:3 A1:3 E2:3 D2:3 D2:3 A1:3 G1:3 E2:3 F2:3 D2:3 E2:3 A1:3 A1:3"
}
