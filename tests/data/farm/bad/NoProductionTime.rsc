# A sheep whose wool would come with no time between.
LivestockDescription {
    product = ref "farm/Wool.rsc"
    productionMonths = 0.0
}
