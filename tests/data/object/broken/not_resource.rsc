GraphNode {
}
