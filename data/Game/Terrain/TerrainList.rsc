# The terrain kinds of the new-game dialog, in its order.
ExternalList {
    resources = [
        ref "Game/Terrain/Meadows.rsc"
        ref "Game/Terrain/Highlands.rsc"
        ref "Game/Terrain/Lakeland.rsc"
    ]
}
