# The template whose description window shows the tutorial's steps.
ComponentDescription {
    descriptions = [ ref "Game/Tutorial/Window.rsc:ui" ]
}

UIDescription ui {
    dialog = ref "Dialog/TutorialStep.rsc"
}
