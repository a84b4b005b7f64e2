# A citizen that decides what to do next: the test citizen with its decision added.
ComponentDescription {
    updateGroup = 0
    descriptions = [ ref "citizen/Citizen.rsc:model", ref "citizen/Citizen.rsc:character",
                     ref "citizen/Citizen.rsc:icons", ref "citizen/Citizen.rsc:storage",
                     ref "citizen/Citizen.rsc:citizen", ref "citizen/DecidingCitizen.rsc:ai" ]
}

CitizenAIDescription ai {
}
