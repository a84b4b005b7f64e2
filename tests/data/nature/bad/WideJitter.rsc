# A resource that would stand outside its own cell.
NaturalResourceDescription {
    jitter = 0.75
}
