# The achievements, in the order the achievement window lists them.
ExternalList {
    resources = [
        ref "Game/Achievement/Achievements.rsc:firstWinter"
        ref "Game/Achievement/Achievements.rsc:village"
        ref "Game/Achievement/Achievements.rsc:schoolbell"
        ref "Game/Achievement/Achievements.rsc:merchant"
        ref "Game/Achievement/Achievements.rsc:granary"
        ref "Game/Achievement/Achievements.rsc:shepherd"
        ref "Game/Achievement/Achievements.rsc:sower"
        ref "Game/Achievement/Achievements.rsc:longField"
        ref "Game/Achievement/Achievements.rsc:welcome"
        ref "Game/Achievement/Achievements.rsc:roads"
        ref "Game/Achievement/Achievements.rsc:sober"
    ]
}
