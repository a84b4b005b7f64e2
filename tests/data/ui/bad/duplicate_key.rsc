# Two entries with one key.
StringTable {
    entries = [
        { key = "Ok" text = "OK" }
        { key = "Ok" text = "Fine" }
    ]
}
