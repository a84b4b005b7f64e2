AnimAudioEvent always {
    sound = ref "data/Sounds.rsc"
    chance = 1.0
}

AnimAudioEvent never {
    sound = ref "data/Sounds.rsc"
    chance = 0.0
}
