# The help topics in the order the help window lists them.
ExternalList {
    resources = [
        ref "Game/Help/Topics.rsc:basics"
        ref "Game/Help/Topics.rsc:food"
        ref "Game/Help/Topics.rsc:firewood"
        ref "Game/Help/Topics.rsc:building"
        ref "Game/Help/Topics.rsc:health"
        ref "Game/Help/Topics.rsc:seasons"
    ]
}
