# The main menu: its dialog, its music and the backdrops it picks from.
ExternalList {
    resources = [
        ref "Dialog/MainMenu.rsc"
        ref "Audio/Music/Menu.rsc"
        ref "Game/MenuScene/Scene0.rsc"
        ref "Game/MenuScene/Scene1.rsc"
        ref "Game/MenuScene/Scene2.rsc"
        ref "Game/MenuScene/Scene3.rsc"
        ref "Game/MenuScene/Scene4.rsc"
        ref "Game/MenuScene/Scene5.rsc"
        ref "Game/MenuScene/Scene6.rsc"
        ref "Game/MenuScene/Scene7.rsc"
        ref "Game/MenuScene/Scene8.rsc"
        ref "Game/MenuScene/Scene9.rsc"
    ]
}
