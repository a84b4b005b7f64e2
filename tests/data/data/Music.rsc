MusicList {
    tracks = [
        { lowestMood = 0.0  highestMood = 0.5  firstMonth = 0  lastMonth = 11  sound = ref "data/Sounds.rsc" }
        { lowestMood = 0.5  highestMood = 1.0  firstMonth = 3  lastMonth = 8   sound = ref "data/Sounds.rsc:second" }
    ]
}
