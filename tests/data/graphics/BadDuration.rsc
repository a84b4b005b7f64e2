AnimationGroup {
    animations = [
        { name = "walk" duration = 1.0 looping = true rootMotion = 1 bob = 0 swings = [ ] events = [ ] }
        { name = "oops"
          duration = -2.0 looping = false rootMotion = 0 bob = 0 swings = [ ] events = [ ] }
    ]
}
