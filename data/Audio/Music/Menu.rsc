# The main menu: an unhurried waltz in C that climbs and settles.
SoundEffect {
    waveform = "triangle"
    volume = 0.22  attack = 0.5  release = 2.0
    tempo = 90.0
    notes = "C4 E4 G4 | C5:2 B4 | A4 G4 E4 | G4:3 | F4 A4 C5 | E5:2 D5 | C5 B4 A4 | B4:3 | C5 D5 E5 | F5:2 E5 | D5 C5 A4 | G4:2 B3 | C4:3 | -:3"
    bass = "C3:3 A2:3 F2:3 C3:3 F2:3 C3:3 F2:3 G2:3 C3:3 F2:3 D3:3 G2:3 C3:3 C3:3"
}
