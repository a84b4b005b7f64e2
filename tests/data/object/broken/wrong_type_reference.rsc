TestHolder {
    main = null
    items = [ ref "object/items.rsc:rope", ref "object/list.rsc" ]
}
