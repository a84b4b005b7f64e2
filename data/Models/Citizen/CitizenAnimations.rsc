# 0 idle, 1 walk (1.4 units a cycle), 2 work swing (plays once), 3 carry.
AnimationGroup {
    animations = [
        { name = "idle" duration = 2.0 looping = true rootMotion = 0 bob = 0.01
          swings = [ { node = "armL" axis = { x = 1 y = 0 z = 0 } angle = 3 phase = 0 }
                     { node = "armR" axis = { x = 1 y = 0 z = 0 } angle = 3 phase = 0.5 } ]
          events = [ ] }
        { name = "walk" duration = 1.0 looping = true rootMotion = 1.4 bob = 0.03
          swings = [ { node = "legL" axis = { x = 1 y = 0 z = 0 } angle = 25 phase = 0 }
                     { node = "legR" axis = { x = 1 y = 0 z = 0 } angle = 25 phase = 0.5 }
                     { node = "armL" axis = { x = 1 y = 0 z = 0 } angle = 20 phase = 0.5 }
                     { node = "armR" axis = { x = 1 y = 0 z = 0 } angle = 20 phase = 0 } ]
          events = [ ] }
        { name = "work" duration = 1.5 looping = false rootMotion = 0 bob = 0
          swings = [ { node = "armR" axis = { x = 1 y = 0 z = 0 } angle = 70 phase = 0.25 }
                     { node = "body" axis = { x = 1 y = 0 z = 0 } angle = 10 phase = 0.25 } ]
          events = [ ] }
        { name = "carry" duration = 1.0 looping = true rootMotion = 1.2 bob = 0.02
          swings = [ { node = "legL" axis = { x = 1 y = 0 z = 0 } angle = 20 phase = 0 }
                     { node = "legR" axis = { x = 1 y = 0 z = 0 } angle = 20 phase = 0.5 } ]
          events = [ ] }
    ]
}
