# The tutorial's steps, in the order Tutorial.rsc lists them. A game saved during a step resumes
# at the last earlier step marked resumePoint.

TutorialStep welcome {
    resumePoint = true
    texts = ref "Game/Tutorial/Text.rsc"  preTextKey = "WelcomePre"  postTextKey = "WelcomePost"
    images = [ ref "Game/Tutorial/Images.rsc:keyForward"  ref "Game/Tutorial/Images.rsc:keyBack"
               ref "Game/Tutorial/Images.rsc:keyLeft"  ref "Game/Tutorial/Images.rsc:keyRight" ]
    setups = [ ref "Game/Tutorial/Setups.rsc:lookAtHomes"  ref "Game/Tutorial/Setups.rsc:pointAtNext" ]
    goals = [ ref "Game/Tutorial/Goals.rsc:nextPressed" ]
}
TutorialStep speed {
    texts = ref "Game/Tutorial/Text.rsc"  preTextKey = "SpeedPre"  postTextKey = "SpeedPost"
    images = [ ref "Game/Tutorial/Images.rsc:fasterButton" ]
    setups = [ ref "Game/Tutorial/Setups.rsc:normalSpeed"  ref "Game/Tutorial/Setups.rsc:lockToSpeed" ]
    goals = [ ref "Game/Tutorial/Goals.rsc:twiceNormal" ]
}
TutorialStep build {
    resumePoint = true
    texts = ref "Game/Tutorial/Text.rsc"  preTextKey = "BuildPre"  postTextKey = "BuildPost"
    images = [ ref "Game/Tutorial/Images.rsc:lodgeIcon"  ref "Game/Tutorial/Images.rsc:lodgeKey"
               ref "Game/Tutorial/Images.rsc:lodgeButton" ]
    setups = [ ref "Game/Tutorial/Setups.rsc:placeLodge" ]
    goals = [ ref "Game/Tutorial/Goals.rsc:lodgePlaced" ]
}
TutorialStep staff {
    texts = ref "Game/Tutorial/Text.rsc"  preTextKey = "StaffPre"  postTextKey = "StaffPost"
    setups = [ ref "Game/Tutorial/Setups.rsc:inspectLodge"  ref "Game/Tutorial/Setups.rsc:pointAtLodge"
               ref "Game/Tutorial/Setups.rsc:pointAtMore" ]
    goals = [ ref "Game/Tutorial/Goals.rsc:lodgeStands"  ref "Game/Tutorial/Goals.rsc:lodgeOpen"
              ref "Game/Tutorial/Goals.rsc:twoBuilders" ]
}
TutorialStep road {
    resumePoint = true
    texts = ref "Game/Tutorial/Text.rsc"  preTextKey = "RoadPre"  postTextKey = "RoadPost"
    setups = [ ref "Game/Tutorial/Setups.rsc:lookAtRoad"  ref "Game/Tutorial/Setups.rsc:layRoad"
               ref "Game/Tutorial/Setups.rsc:markLodge"  ref "Game/Tutorial/Setups.rsc:markCottage" ]
    goals = [ ref "Game/Tutorial/Goals.rsc:roadToLodge" ]
}
TutorialStep trade {
    texts = ref "Game/Tutorial/Text.rsc"  preTextKey = "TradePre"  postTextKey = "TradePost"
    setups = [ ref "Game/Tutorial/Setups.rsc:lookAtPost"  ref "Game/Tutorial/Setups.rsc:inspectPost"
               ref "Game/Tutorial/Setups.rsc:pointAtPost" ]
    goals = [ ref "Game/Tutorial/Goals.rsc:logsOrdered" ]
}
TutorialStep farewell {
    texts = ref "Game/Tutorial/Text.rsc"  preTextKey = "FarewellPre"  postTextKey = "FarewellPost"
    setups = [ ref "Game/Tutorial/Setups.rsc:farewell" ]
    goals = [ ref "Game/Tutorial/Goals.rsc:homesStand"  ref "Game/Tutorial/Goals.rsc:nextAvailable"
              ref "Game/Tutorial/Goals.rsc:nextPressed" ]
}
