# Data the goals and the tutorial refuse, one object each; the tests read them one by one.
Tutorial empty { window = ref "tutorial/Script.rsc:window" }
Tutorial noController { steps = [ ref "tutorial/Script.rsc:s1" ]  window = ref "tutorial/Broken.rsc:plainWindow" }
ComponentDescription plainWindow { descriptions = [ ref "tutorial/Broken.rsc:plainUi" ] }
UIDescription plainUi { dialog = ref "tutorial/Windows.rsc:plain" }
StatGoal coalSeries { statistic = 20  constant = 5  goodsMask = 0x100 }
StatGoal toolsFromProfession { statistic = 1  resource = "tutorial/Broken.rsc:notAnItem" }
ComponentDescription notAnItem { }
StatGoal badOperator { operator = 12 }
StatGoal statistic30 { statistic = 30 }
TutorialGoalButton misspeltController { path = "DialogInstance:TutorialUl:nextButton" }
TutorialGoalDialog notAWindow { path = "TutorialUI" }
TutorialSetupDialog crookedArrow { arrowAngle = 45 }
TutorialGoalCount spinnerWithoutPath { kind = 9 }
