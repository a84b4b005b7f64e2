# The wind above the middle of the map.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "Template/Ambient/Wind.rsc:emitter" ]
}
AmbientEmitterDescription emitter {
    sounds = [ ref "Audio/Ambient/Wind.rsc" ]
    autoplay = true
}
