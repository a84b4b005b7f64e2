# A herbalist's hut gathering herbs within five cells.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "economy/HerbHut.rsc:herbalist" ]
}

HerbalistDescription herbalist {
    herbPlants = [ ref "economy/Herbs.rsc" ]
    radius = 5
}
