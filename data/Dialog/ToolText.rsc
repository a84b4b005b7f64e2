# Texts of the player's tools and the toolbar: each template's name, title and tooltip, and the
# status lines the CreateBar shows while something is placed ({0} is the name).
StringTable {
    entries = [
        { key = "PlaceAllowed" text = "Build the {0} here" }
        { key = "PlaceRefused" text = "The {0} cannot stand here" }
        { key = "CottageName" text = "cottage" }
        { key = "CottageTitle" text = "Cottage" }
        { key = "CottageTip" text = "Cottage: a home for one household" }
    ]
}
