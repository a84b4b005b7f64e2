# A menu backdrop with weather and nothing else: the menu's tests copy it over every scene
# number, so that whichever the menu draws has rain.
MenuScene {
    name = "Rain over nothing"
    weather = ref "Environment/Rain.rsc"
    precipitation = 0.6
}
