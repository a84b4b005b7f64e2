# A melody that also gives a duration of its own.
SoundEffect {
    duration = 5.0
    tempo = 100.0
    notes = "C4 E4 G4:2"
}
