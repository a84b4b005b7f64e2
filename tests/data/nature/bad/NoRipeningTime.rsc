# Fruit that ripens in no time.
FruitDescription {
    ripeningMonths = 0.0
}
