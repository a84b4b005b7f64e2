# Everything a running game loads behind its loading screen.
ExternalList {
    resources = [
        ref "Game/Disease/Diseases.rsc"
        ref "Game/Profession/Profession.rsc"
        ref "Material/UI/UIMaterialNoBlend.rsc"
        ref "Game/Help/HelpTopics.rsc"
        ref "Environment/Environment.rsc"
        ref "Game/MusicTracks.rsc"
        ref "Models/Sky/SkyMesh.rsc"
        ref "Dialog/StringTable.rsc:events"
        ref "Dialog/StringTable.rsc:seasons"
        ref "Dialog/Toolbar.rsc"
        ref "Toolbar/Toolbar.rsc"
        ref "Dialog/EventNotify.rsc"
        ref "Dialog/StatusBar.rsc"
        ref "Dialog/EventLog.rsc"
        ref "Dialog/Help.rsc"
        ref "Dialog/Follow.rsc"
        ref "Dialog/Minimap.rsc"
        ref "Dialog/TownHall.rsc"
        ref "Dialog/Trade.rsc"
        ref "Dialog/AutoSave.rsc"
        ref "Game/Names/Male.ndb"
        ref "Game/Names/Female.ndb"
    ]
}
