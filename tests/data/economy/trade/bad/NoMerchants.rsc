TradeDescription {
    merchants = [ ]
    schedule = [ { populationThreshold = 0 baseInterval = 1.0 } ]
}
