# Deer that walk on a real map: the walker's mesh with an animal's animations (0 walk, one unit a
# cycle; 1 stand; 2 graze; 3 look about).
AnimationGroup moves {
    animations = [
        { name = "walk" duration = 1.0 looping = true rootMotion = 1.0 bob = 0 swings = [ ] events = [ ] }
        { name = "stand" duration = 1.0 looping = true rootMotion = 0 bob = 0 swings = [ ] events = [ ] }
        { name = "graze" duration = 1.0 looping = true rootMotion = 0 bob = 0 swings = [ ] events = [ ] }
        { name = "look" duration = 1.0 looping = true rootMotion = 0 bob = 0 swings = [ ] events = [ ] }
    ]
}

ComponentDescription {
    updateGroup = 1
    descriptions = [ ref "wild/WalkingDeer.rsc:model", ref "wild/WalkingDeer.rsc:character",
                     ref "wild/WalkingDeer.rsc:animal", ref "wild/WalkingDeer.rsc:wild" ]
}

ModelDescription model {
    variants = [ { animationGroup = ref "wild/WalkingDeer.rsc:moves" meshes = [ ref "integration/Looks.rsc:walker" ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}

CharacterDescription character {
    radius = 0.4
}

AnimalDescription animal {
    products = [ ref "wild/Venison.rsc", ref "wild/Hides.rsc" ]
    windowSize = 5
    lifespan = 20.0
    maturityAge = 1.0
}

WildAnimalDescription wild {
}
