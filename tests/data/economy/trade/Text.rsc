# Names of the test post's standing orders.
StringTable {
    entries = [
        { key = "Food" text = "Victuals" }
        { key = "Clothes" text = "Garments" }
    ]
}
