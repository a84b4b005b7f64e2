# A bass that goes on after the melody has ended.
SoundEffect {
    tempo = 100.0
    notes = "C4 E4 G4:2"
    bass = "C2:8"
}
