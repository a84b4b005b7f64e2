# Element paths checked against the windows of tutorial/Windows.rsc once everything is loaded.
TutorialGoalButton good { path = "DialogInstance:TutorialUI:nextButton" }
TutorialGoalButton anyWindow { path = "DialogInstance:outside" }
TutorialGoalButton misspelt { path = "DialogInstance:TutorialUI:nextButon" }
TutorialGoalCount spinner { kind = 9  path = "DialogInstance:TutorialUI:noSpinner" }
TutorialSetupDialog lock {
    allowed = [ "DialogInstance:TutorialUI:root" "DialogInstance:HelpUI:nextButton" ]
    target = "DialogInstance:EntityUI:root:NoSuchLodge"
}
# A toolbar's buttons are named after their entries' files.
TutorialGoalButton toolbarButton { path = "ToolbarDialog:tutorial_Toolbar" }
TutorialGoalButton noSuchButton { path = "ToolbarDialog:tutorial_NoSuchEntry" }
