TradeDescription {
    merchants = [ { tradeableMask = 0x20 } ]
    schedule = [ { populationThreshold = 0 baseInterval = 1.0 intervalRange = 2.0 } ]
}
