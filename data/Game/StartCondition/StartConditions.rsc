# The start conditions of the new-game dialog, in its order; Settlers is the default.
ExternalList {
    resources = [
        ref "Game/StartCondition/Frontier.rsc"
        ref "Game/StartCondition/Settlers.rsc"
        ref "Game/StartCondition/RiverTrade.rsc"
    ]
}
