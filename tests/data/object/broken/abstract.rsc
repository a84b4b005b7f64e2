TestAbstractItem {
}
