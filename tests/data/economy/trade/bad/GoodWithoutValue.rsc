TradeDescription {
    merchants = [ { goods = [ ref "economy/trade/Wares.rsc:plain" ] } ]
    schedule = [ { populationThreshold = 0 baseInterval = 1.0 } ]
}
