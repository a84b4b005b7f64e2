# The wind above the middle of the map.
ComponentDescription {
    descriptions = [ ref "Template/Ambient/Wind.rsc:emitter" ]
}
AmbientEmitterDescription emitter {
    sounds = [ ref "Audio/Ambient/Wind.rsc" ]
}
