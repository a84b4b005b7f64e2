# A melody with a note no scale has.
SoundEffect {
    tempo = 100.0
    notes = "C4 E4 H4:2"
}
