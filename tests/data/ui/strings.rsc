# Texts of the interface tests.
StringTable {
    entries = [ { key = "Hello" text = "Hello" } ]
}

StringTable menu {
    entries = [
        { key = "Title" text = "Welcome to {0}" }
        { key = "New" text = "New game" }
        { key = "Quit" text = "Quit" }
        { key = "Small" text = "Small" }
        { key = "Large" text = "Large" }
        { key = "Saved" text = "{0} saved on day {1} of {2}" }
    ]
}

StringTable tips {
    entries = [
        { key = "tip0" text = "Loading" }
        { key = "tip1" text = "Roads speed up walkers" }
        { key = "tip2" text = "Wells keep fires small" }
    ]
}
