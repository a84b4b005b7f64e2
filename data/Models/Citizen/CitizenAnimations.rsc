# 0 idle, 1 walk (1.4 units a cycle), 2 work swing (plays once), 3 carry.
AnimationGroup {
    animations = [
        { name = "idle" duration = 2.0 looping = true bob = 0.01
          swings = [ { node = "armL" angle = 3 }
                     { node = "armR" angle = 3 phase = 0.5 } ]
          }
        { name = "walk" duration = 1.0 looping = true rootMotion = 1.4 bob = 0.03
          swings = [ { node = "legL" angle = 25 }
                     { node = "legR" angle = 25 phase = 0.5 }
                     { node = "armL" angle = 20 phase = 0.5 }
                     { node = "armR" angle = 20 } ]
          }
        { name = "work" duration = 1.5
          swings = [ { node = "armR" angle = 70 phase = 0.25 }
                     { node = "body" angle = 10 phase = 0.25 } ]
          }
        { name = "carry" duration = 1.0 looping = true rootMotion = 1.2 bob = 0.02
          swings = [ { node = "legL" angle = 20 }
                     { node = "legR" angle = 20 phase = 0.5 } ]
          }
    ]
}
