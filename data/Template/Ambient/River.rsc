# A sound emitter placed along rivers.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "Template/Ambient/River.rsc:emitter" ]
}
AmbientEmitterDescription emitter {
    sounds = [ ref "Audio/Ambient/River.rsc" ]
    autoplay = true
}
