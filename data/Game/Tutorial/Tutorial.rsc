# The lessons of "First Steps": camera, speed, building, staffing, roads and trade. After the last
# step the player carries on in Ferrow Commons (entry 5 of the scenario list), the same land a season on.
Tutorial {
    steps = [ ref "Game/Tutorial/Steps.rsc:welcome"  ref "Game/Tutorial/Steps.rsc:speed"
              ref "Game/Tutorial/Steps.rsc:build"  ref "Game/Tutorial/Steps.rsc:staff"
              ref "Game/Tutorial/Steps.rsc:road"  ref "Game/Tutorial/Steps.rsc:trade"
              ref "Game/Tutorial/Steps.rsc:farewell" ]
    window = ref "Game/Tutorial/Window.rsc"
    nextScenario = 5
}
