AnimationGroup {
    animations = [
        { name = "walk" duration = 1.0 looping = true rootMotion = 1 bob = 0 swings = [ ]
          events = [
            { time = 1.5 event = null } ] }
    ]
}
