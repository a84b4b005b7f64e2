Achievement builder {
    stringTable = null
    spriteSheet = null
    title = "BuilderTitle"
    description = "BuilderText"
    sprite = "AchievementBuilder"
    goals = [ ref "Achievement/Goals.rsc:first", ref "Achievement/Goals.rsc:second" ]
}

Achievement patient {
    stringTable = null
    spriteSheet = null
    title = "PatientTitle"
    description = "PatientText"
    sprite = "AchievementPatient"
    goals = [ ref "Achievement/Goals.rsc:first", ref "Achievement/Goals.rsc:hold" ]
}

Achievement empty {
    stringTable = null
    spriteSheet = null
    title = "EmptyTitle"
    description = "EmptyText"
    sprite = "AchievementEmpty"
    goals = [ ]
}

ExternalList list {
    resources = [ ref "Achievement/Achievements.rsc:builder", ref "Achievement/Goals.rsc:first",
                  ref "Achievement/Achievements.rsc:patient", ref "Achievement/Achievements.rsc:empty" ]
}
