# References across files, to a later object of the same file, and null.
TestHolder {
    main = ref "object/items.rsc:hammer"
    items = [ ref "object/items.rsc", ref "object/holder.rsc:late" null ]
}

TestTool late {
    name = "Late"
    weight = 7
    sharpness = 9
}
