# Four-legged animals: 0 walk (1.2 units a cycle), 1 stand, 2 graze (head down), 3 look about.
# Idle spells play 1 to 3; the walk's root motion moves the animal.
AnimationGroup {
    animations = [
        { name = "walk" duration = 1.0 looping = true rootMotion = 1.2 bob = 0.02
          swings = [ { node = "legFL" angle = 25 }
                     { node = "legBR" angle = 25 }
                     { node = "legFR" angle = 25 phase = 0.5 }
                     { node = "legBL" angle = 25 phase = 0.5 } ]
          }
        { name = "stand" duration = 2.0 looping = true bob = 0.005 }
        { name = "graze" duration = 3.0 looping = true
          swings = [ { node = "head" angle = 40 phase = 0.25 } ]
          }
        { name = "look" duration = 2.5 looping = true
          swings = [ { node = "head" angle = 15 } ]
          }
    ]
}
