# Copiers take their source's weight while they load: the one on top reads a later object, the
# last two read each other.
TestCopier {
    name = "first"
    source = ref "object/copier.rsc:late"
}

TestItem late {
    name = "late"
    weight = 7
}

TestCopier ring {
    name = "ring"
    weight = 3
    source = ref "object/copier.rsc:round"
}

TestCopier round {
    name = "round"
    weight = 4
    source = ref "object/copier.rsc:ring"
}
