# A sound emitter placed along rivers.
ComponentDescription {
    descriptions = [ ref "Template/Ambient/River.rsc:emitter" ]
}
AmbientEmitterDescription emitter {
    sounds = [ ref "Audio/Ambient/River.rsc" ]
}
