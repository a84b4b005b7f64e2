# The sounds of the land in each square of the map, picked by what covers it: water laps on
# shores; birds sing over open land in warm weather and crows call in cold. The mask has bit n
# for cell type n (0x180 water, 0x41C open and slow land).
ComponentDescription {
    descriptions = [ ref "Template/Ambient/Countryside.rsc:ambience" ]
}
AmbientEnvironmentDescription ambience {
    entries = [
        { mask = 0x180 warmSound = ref "Audio/Ambient/Water.rsc" coldSound = ref "Audio/Ambient/Water.rsc" weight = 2 }
        { mask = 0x41C warmSound = ref "Audio/Ambient/Birdsong.rsc" coldSound = ref "Audio/Ambient/Crows.rsc" }
    ]
    coldTemperature = 40.0
    warmTemperature = 55.0
}
