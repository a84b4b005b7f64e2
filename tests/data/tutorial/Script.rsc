# A tutorial of six steps: 0 and 3 are resume points; the last waits for a speed nobody sets.
ComponentDescription window {
    descriptions = [ ref "tutorial/Script.rsc:ui" ]
}
UIDescription ui { dialog = ref "tutorial/Windows.rsc:tutorial" }

TutorialGoalGameSpeed never { speed = 99 }
TutorialGoalButton next { path = "DialogInstance:TutorialUI:nextButton" }

TutorialStep s0 { resumePoint = true }
TutorialStep s1 { texts = ref "tutorial/Windows.rsc:texts"  preTextKey = "Hello"  postTextKey = "Missing" }
TutorialStep s2 { }
TutorialStep s3 { resumePoint = true }
TutorialStep s4 { }
TutorialStep s5 { goals = [ ref "tutorial/Script.rsc:never" ] }

Tutorial {
    steps = [ ref "tutorial/Script.rsc:s0" ref "tutorial/Script.rsc:s1" ref "tutorial/Script.rsc:s2"
              ref "tutorial/Script.rsc:s3" ref "tutorial/Script.rsc:s4" ref "tutorial/Script.rsc:s5" ]
    window = ref "tutorial/Script.rsc:window"
}
