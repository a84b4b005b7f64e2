# What ends each step. Count kinds: 0 buildings of a template, 1 grown-ups of a profession,
# 2 homes, 3 work places of a profession, 4 stores, 5 a road planned, 6 worker places set for a
# profession, 7 stock target for goods at the trading posts, 8 goods at the trading posts,
# 9 a spinner's value, 10 buildings of a template begun, 11 a road (planned or built, not still
# being dragged) that joins a building of a template to a home.

TutorialGoalButton nextPressed { path = "DialogInstance:TutorialUI:nextButton" }
TutorialGoalButton nextAvailable { path = "DialogInstance:TutorialUI:nextButton"  inverted = true }
TutorialGoalGameSpeed twiceNormal { speed = 2 }
TutorialGoalCount lodgePlaced { kind = 10  target = 1  resource = "Template/Building/ForestersLodge.rsc"  atLeast = true }
TutorialGoalCount lodgeStands { target = 1  resource = "Template/Building/ForestersLodge.rsc"  atLeast = true }
TutorialGoalDialog lodgeOpen { path = "DialogInstance:EntityUI"  template = "Template/Building/ForestersLodge.rsc" }
TutorialGoalCount twoBuilders { kind = 1  target = 2  resource = "Game/Profession/Profession.rsc:builder"  atLeast = true }
TutorialGoalCount roadToLodge { kind = 11  target = 1  resource = "Template/Building/ForestersLodge.rsc" }
TutorialGoalCount logsOrdered { kind = 7  target = 10  resource = "Template/Goods/Logs.rsc"  atLeast = true }
TutorialGoalCount homesStand { kind = 2  target = 3  atLeast = true }
