# The sound that comes with snow; the weather sets its volume.
ComponentDescription {
    descriptions = [ ref "Template/Ambient/Snow.rsc:emitter" ]
}
AmbientEmitterDescription emitter {
    sounds = [ ref "Audio/Ambient/Snow.rsc" ]
}
