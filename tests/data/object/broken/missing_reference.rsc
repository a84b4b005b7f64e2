TestHolder {
    main = ref "object/nothing.rsc"
    items = [ ]
}
