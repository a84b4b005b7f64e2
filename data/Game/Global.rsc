# Everything the program loads once at start-up, before the splash screen: the front end's
# lists, the shared string tables, the interface sounds, the cursors, the sprite sheet and the
# town names.
ExternalList {
    resources = [
        ref "Game/Achievement/AchievementList.rsc"
        ref "Game/Scenario/ScenarioList.rsc"
        ref "Game/Climate/ClimateList.rsc"
        ref "Game/StartCondition/StartConditions.rsc"
        ref "Game/Terrain/TerrainList.rsc"
        ref "Dialog/StringTable.rsc:gameKeys"
        ref "Dialog/StringTable.rsc:keyNames"
        ref "Dialog/StringTable.rsc:globalNames"
        ref "Audio/UI/AlertEffect.rsc"
        ref "Audio/UI/ButtonDownEffect.rsc"
        ref "Audio/UI/ButtonUpEffect.rsc"
        ref "Audio/UI/BeginDragEffect.rsc"
        ref "Audio/UI/EndDragEffect.rsc"
        ref "Audio/UI/PlacementMoveEffect.rsc"
        ref "Audio/UI/PlacementThunkEffect.rsc"
        ref "Audio/UI/PlacementErrorEffect.rsc"
        ref "Audio/UI/WarningEffect.rsc"
        ref "Cursor/Arrow.rsc:cursor"
        ref "Cursor/Hand.rsc:cursor"
        ref "Cursor/Hourglass.rsc:cursor"
        ref "Cursor/Move.rsc:cursor"
        ref "Cursor/Query.rsc:cursor"
        ref "Cursor/Place.rsc:cursor"
        ref "Dialog/SpriteSheet.rsc"
        ref "Game/Names/Cities.ndb"
    ]
}
