# a class nobody registered
Wagon {
    wheels = 4
}
