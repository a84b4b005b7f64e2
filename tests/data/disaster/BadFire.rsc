# Fire descriptions that must be refused: a zero spread period would spread for ever in one
# update, no visits would divide by zero, and a fire that never burns is no fire.
FireDescription zeroSpread {
    spreadMonths = 0
}

FireDescription noVisits {
    stepsToExtinguish = 0
}

FireDescription noBurn {
    burnSeconds = 0
    burnMonths = 0
}

