# The citizen's animations, by the numbers the actions play: 0 idle, 1 to 5 walks (plain, to work,
# afield, carrying, with a tool), 6 and 7 lifting and setting down, 8 to 11 work (chop, dig,
# hammer, stir).
AnimationGroup {
    animations = [
        { name = "idle" duration = 2.0 looping = true bob = 0.01
          swings = [ { node = "armL" angle = 3 }
                     { node = "armR" angle = 3 phase = 0.5 } ] }
        { name = "walk" duration = 1.0 looping = true rootMotion = 1.4 bob = 0.03
          swings = [ { node = "legL" angle = 25 }
                     { node = "legR" angle = 25 phase = 0.5 }
                     { node = "armL" angle = 20 phase = 0.5 }
                     { node = "armR" angle = 20 } ] }
        { name = "walkToWork" duration = 1.0 looping = true rootMotion = 1.4 bob = 0.03
          swings = [ { node = "legL" angle = 25 }
                     { node = "legR" angle = 25 phase = 0.5 }
                     { node = "armL" angle = 20 phase = 0.5 }
                     { node = "armR" angle = 20 } ] }
        { name = "walkAfield" duration = 1.0 looping = true rootMotion = 1.3 bob = 0.03
          swings = [ { node = "legL" angle = 22 }
                     { node = "legR" angle = 22 phase = 0.5 }
                     { node = "armL" angle = 20 phase = 0.5 }
                     { node = "armR" angle = 20 } ] }
        { name = "walkCarrying" duration = 1.0 looping = true rootMotion = 1.2 bob = 0.03
          swings = [ { node = "legL" angle = 20 }
                     { node = "legR" angle = 20 phase = 0.5 } ] }
        { name = "walkWithTool" duration = 1.0 looping = true rootMotion = 1.3 bob = 0.03
          swings = [ { node = "legL" angle = 22 }
                     { node = "legR" angle = 22 phase = 0.5 } ] }
        { name = "pickUp" duration = 0.8
          swings = [ { node = "armR" angle = 50 phase = 0.25 }
                     { node = "body" angle = 25 phase = 0.25 } ] }
        { name = "putDown" duration = 0.8
          swings = [ { node = "armR" angle = 50 phase = 0.25 }
                     { node = "body" angle = 25 phase = 0.25 } ] }
        { name = "chop" duration = 1.5
          swings = [ { node = "armR" angle = 70 phase = 0.25 }
                     { node = "body" angle = 10 phase = 0.25 } ] }
        { name = "dig" duration = 1.5
          swings = [ { node = "armR" angle = 60 phase = 0.25 }
                     { node = "body" angle = 20 phase = 0.25 } ] }
        { name = "hammer" duration = 1.0
          swings = [ { node = "armR" angle = 80 phase = 0.25 }
                     { node = "body" angle = 5 phase = 0.25 } ] }
        { name = "stir" duration = 2.0
          swings = [ { node = "armR" angle = 40 phase = 0.25 }
                     { node = "body" angle = 5 phase = 0.25 } ] }
    ]
}
