AnimationGroup {
    animations = [
        { name = "walk" duration = 1.0 looping = true rootMotion = 1.2 bob = 0.05
          swings = [ { node = "armR" axis = { x = 1 y = 0 z = 0 } angle = 30 phase = 0 }
                     { node = "legL" axis = { x = 1 y = 0 z = 0 } angle = 20 phase = 0.5 }
                     { node = "tail" axis = { x = 1 y = 0 z = 0 } angle = 10 phase = 0 } ]
          events = [ { time = 0.25 event = ref "graphics/Anims.rsc:step" } { time = 0.75 event = ref "graphics/Anims.rsc:step" } ] }
        { name = "chop" duration = 2.0 looping = false rootMotion = 0 bob = 0
          swings = [ { node = "armR" axis = { x = 1 y = 0 z = 0 } angle = 90 phase = 0.25 } ]
          events = [ ] }
        { name = "run" duration = 0.5 looping = true rootMotion = 2.0 bob = 0
          swings = [ ] events = [ ] }
        { name = "idle" duration = 1.5 looping = true rootMotion = 0 bob = 0.02
          swings = [ { node = "armR" axis = { x = 1 y = 0 z = 0 } angle = 10 phase = 0 } ] events = [ ] }
    ]
}
CountingEvent step {
    label = "step"
}
