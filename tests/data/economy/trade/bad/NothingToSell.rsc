TradeDescription {
    merchants = [ { offerLines = 3 } ]
    schedule = [ { populationThreshold = 0 baseInterval = 1.0 } ]
}
