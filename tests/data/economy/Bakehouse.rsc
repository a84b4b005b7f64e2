# A bakehouse building: the recipes of the workshop sheet.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "economy/Workshop.rsc:recipes" ]
}
