Achievement {
    stringTable = null
    spriteSheet = null
    title = "T"
    description = "D"
    sprite = "S"
    goals = [ ref "Achievement/Goals.rsc:nosuchgoal" ]
}
