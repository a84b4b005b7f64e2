# The trades of the wild-work tests.
Profession laborer {
    nameKey = "Laborer"  sortOrder = 0  carryCapacity = 20  listed = true
}

Profession hunter {
    nameKey = "Hunter"  sortOrder = 1  carryCapacity = 20  listed = true
}

Profession fisher {
    nameKey = "Fisher"  sortOrder = 2  carryCapacity = 20  listed = true
}

Profession forester {
    nameKey = "Forester"  sortOrder = 3  carryCapacity = 20  listed = true
}
