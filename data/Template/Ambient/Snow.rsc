# The sound that comes with snow; the weather sets its volume.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "Template/Ambient/Snow.rsc:emitter" ]
}
AmbientEmitterDescription emitter {
    sounds = [ ref "Audio/Ambient/Snow.rsc" ]
    autoplay = true
}
