# Goals whose answers the tests set through a switchboard, by slot.
SwitchGoal first {
    stringTable = null
    text = "GoalFirst"
    slot = 0
}

SwitchGoal second {
    stringTable = null
    text = "GoalSecond"
    slot = 1
}

HoldGoal hold {
    stringTable = null
    text = "GoalHold"
    seconds = 10.0
}
