# The woodshop's trade with six work places: for the job system's benchmark.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "work/Woodshop.rsc:machine", ref "work/Woodshop.rsc:model", ref "work/Mill.rsc:interact",
                     ref "work/Woodshop.rsc:map", ref "work/Woodshop.rsc:icons", ref "work/Woodshop.rsc:storage",
                     ref "work/Woodshop.rsc:jobs", ref "work/Woodshop.rsc:place", ref "work/Woodshop.rsc:recipes" ]
}

InteractDescription interact {
    pointList = ref "work/MillPoints.rsc"
}
