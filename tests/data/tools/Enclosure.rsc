# The test site as a fenced enclosure: one site standing for the cells its pieces cover.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "work/Site.rsc:machine", ref "work/Site.rsc:model", ref "work/Site.rsc:map",
                     ref "work/Site.rsc:storage", ref "work/Site.rsc:jobs", ref "work/Site.rsc:build",
                     ref "work/Site.rsc:destroy",
                     ref "tools/Enclosure.rsc:pieces" ]
}


MultiObjectDescription pieces {
}
