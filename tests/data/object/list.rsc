ExternalList {
    resources = [
        ref "object/items.rsc:rope"
        ref "object/holder.rsc"
    ]
}
