# The one trade whose members alone receive a rock's yield.
Profession {
}
