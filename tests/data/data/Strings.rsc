# Texts of the game-data and session tests.
StringTable events {
    entries = [
        { key = "e0" text = "{0} {1}: starved" }
        { key = "e1" text = "e1" }
        { key = "e2" text = "e2" }
        { key = "e3" text = "e3" }
        { key = "e4" text = "e4" }
        { key = "e5" text = "e5" }
        { key = "e6" text = "e6" }
        { key = "e7" text = "e7" }
        { key = "e8" text = "{2} was born in {0} of year {1}" }
        { key = "e9" text = "e9" }
        { key = "e10" text = "e10" }
        { key = "e11" text = "{2} caught {3}" }
        { key = "e12" text = "Outbreak in {0}" }
    ]
}

StringTable seasons {
    entries = [
        { key = "m0" text = "Thaw" } { key = "m1" text = "Sowing" } { key = "m2" text = "Bloom" }
        { key = "m3" text = "Blossom" } { key = "m4" text = "Meadow" } { key = "m5" text = "Highsun" }
        { key = "m6" text = "Harvest" } { key = "m7" text = "Sheaf" } { key = "m8" text = "Leaf" }
        { key = "m9" text = "Mist" } { key = "m10" text = "Frost" } { key = "m11" text = "Deepwinter" }
    ]
}

StringTable keyNames {
    entries = [
        { key = "Unbound" text = "-" }
        { key = "Keyboard39" text = "Q" }
        { key = "Mouse12" text = "Wheel" }
    ]
}

StringTable globalNames {
    entries = [ { key = "Autosave" text = "Autosave" } { key = "Corrupt" text = "Damaged" } ]
}
