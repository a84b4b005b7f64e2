# Texts shared by the interface. Each table is addressed as "Dialog/StringTable.rsc:name".
StringTable {
    entries = [ { key = "Ok" text = "OK" } { key = "Cancel" text = "Cancel" } ]
}

StringTable globalNames {
    entries = [
        { key = "Autosave" text = "Autosave" }
        { key = "Corrupt" text = "Corrupt" }
    ]
}

# Entry 0 shows first; the loading screen rotates through the others.
StringTable loadingTips {
    entries = [
        { key = "Loading" text = "Loading..." }
        { key = "Roads" text = "Citizens walk faster on roads." }
        { key = "Stock" text = "A storage barn near the fields saves long walks at harvest." }
        { key = "Winter" text = "Gather firewood before the first snow." }
    ]
}
