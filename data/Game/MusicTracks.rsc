# The music of a running game: one track per season and mood (a mood of 0.5 or more is content).
# A track never spans the turn of the year, so winter is listed twice: its first two months and
# its last. With no citizens the mood is 0 and the troubled tracks play.
MusicList {
    tracks = [
        { lowestMood = 0.5  firstMonth = 2  lastMonth = 4  sound = ref "Audio/Music/SpringContent.rsc" }
        {  highestMood = 0.5  firstMonth = 2  lastMonth = 4  sound = ref "Audio/Music/SpringTroubled.rsc" }
        { lowestMood = 0.5  firstMonth = 5  lastMonth = 7  sound = ref "Audio/Music/SummerContent.rsc" }
        {  highestMood = 0.5  firstMonth = 5  lastMonth = 7  sound = ref "Audio/Music/SummerTroubled.rsc" }
        { lowestMood = 0.5  firstMonth = 8  lastMonth = 10  sound = ref "Audio/Music/AutumnContent.rsc" }
        {  highestMood = 0.5  firstMonth = 8  lastMonth = 10  sound = ref "Audio/Music/AutumnTroubled.rsc" }
        { lowestMood = 0.5  lastMonth = 1  sound = ref "Audio/Music/WinterContent.rsc" }
        {  highestMood = 0.5  lastMonth = 1  sound = ref "Audio/Music/WinterTroubled.rsc" }
        { lowestMood = 0.5  firstMonth = 11  sound = ref "Audio/Music/WinterContent.rsc" }
        {  highestMood = 0.5  firstMonth = 11  sound = ref "Audio/Music/WinterTroubled.rsc" }
    ]
}
