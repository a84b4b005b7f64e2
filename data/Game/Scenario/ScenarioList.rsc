# The prepared scenarios, in the order the scenario and tutorial windows list them. The index of
# an entry is what saved games, --scenario and the tutorial's follow-up name: append, never reorder.
ExternalList {
    resources = [
        ref "Game/Scenario/Scenarios.rsc:hearth"
        ref "Game/Scenario/Scenarios.rsc:crossroads"
        ref "Game/Scenario/Scenarios.rsc:millbrook"
        ref "Game/Scenario/Scenarios.rsc:greenholm"
        ref "Game/Scenario/Scenarios.rsc:tutorial"
        ref "Game/Scenario/Scenarios.rsc:ferrow"
    ]
}
