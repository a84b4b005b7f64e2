# The sound that comes with rain; the weather sets its volume.
ComponentDescription {
    descriptions = [ ref "Template/Ambient/Rain.rsc:emitter" ]
}
AmbientEmitterDescription emitter {
    sounds = [ ref "Audio/Ambient/Rain.rsc" ]
}
