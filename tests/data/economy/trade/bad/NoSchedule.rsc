TradeDescription {
    merchants = [ { tradeableMask = 0x20 } ]
    schedule = [ ]
}
