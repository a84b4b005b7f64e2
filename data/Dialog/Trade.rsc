# The trading post's window, opened from the post's own window: "Trade" (what the town sells for
# what the merchant at the post offers), "Stock" (how many of each kind of goods the post's
# workers keep there: those with a number are for sale) and "Orders" (what the automatic exchange
# buys, in order of importance, and when; and what this kind of merchant should bring next).
# The code fills "tableSell", "tableBuy", "tableStorage" and "tableOrder" with copies of their
# first cell; "tablePurchase" has a row per order category of a post. The long lists scroll in
# their areas so that the window fits a small screen at double scale. Every page has the same
# size, so the tab bar stays where it is whichever page shows; each column of numbers has a
# heading over it.
Dialog {
    strings = ref "Dialog/StringTable.rsc:tradeWindow"
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 560 0 ] align = "center" layout = "column 4"
      padding = [ 6 6 6 6 ]
      controllers = [ { type = "TradeUI" config = null } ]
      children = [
        { kind = "text" name = "textName" rect = [ 0 0 540 18 ] align = "left middle"
              text = "@Merchant"
              controllers = [ ] }
        { kind = "tab" name = "tradeTabs"
              text = "" active = 0
              children = [
                { kind = "button" name = "tabTrade" rect = [ 0 0 90 18 ]
                  text = "@TabTrade"
                  tooltip = null }
                { kind = "group" name = "pageTrade" rect = [ 0 0 548 266 ] layout = "column 4"
                  text = ""
                  children = [
                    { kind = "group" name = "columns" layout = "row 8"
                      text = ""
                      children = [
                        { kind = "group" name = "sellSide" layout = "column 2"
                          text = ""
                          children = [
                            { kind = "text" name = "textSellTitle" text = "@Sell" controllers = [ ] }
                            { kind = "group" name = "sellHeader" layout = "row 3" text = ""
                              children = [
                                { kind = "text" name = "headerSellCount" rect = [ 0 0 44 16 ] text = "@Have" tooltipText = "@HaveTip" controllers = [ ] }
                                { kind = "text" name = "headerSellGoods" rect = [ 0 0 96 16 ] text = "@Goods" controllers = [ ] }
                                { kind = "text" name = "headerSellPrice" rect = [ 0 0 34 16 ] text = "@Price" tooltipText = "@PriceTip" controllers = [ ] }
                                { kind = "text" name = "headerSellAmount" rect = [ 0 0 70 16 ] text = "@SellAmount" controllers = [ ] }
                              ] }
                            { kind = "group" name = "sellAreaView" layout = "row 0" text = ""
                              children = [
                                { kind = "container" name = "sellArea" rect = [ 0 0 256 130 ] layout = "column 0" text = ""
                                  children = [
                                    { kind = "text" name = "textSellNothing" rect = [ 0 0 244 0 ] text = "@SellNothing" color = 0xFFA0A0A0 tooltipText = "@SellNothingTip" controllers = [ ] }
                                    { kind = "table" name = "tableSell" text = "" columns = 1
                                      children = [
                                        { kind = "group" name = "sellCell" text = ""
                                          children = [
                                            { kind = "ribbon" name = "ribbonSellRow" layout = "row 3" text = ""
                                              children = [
                                                { kind = "number" name = "numberAvailable" rect = [ 0 0 44 16 ] text = "" value = 0 }
                                                { kind = "label" name = "labelSell" rect = [ 0 0 96 16 ] text = "" tooltip = null }
                                                { kind = "number" name = "numberSellPrice" rect = [ 0 0 34 16 ] text = "" value = 0 }
                                                { kind = "spinner" name = "spinnerSell" rect = [ 0 0 70 16 ] text = ""
                                                  minimum = 0 maximum = 0 step = 1 value = 0 tooltip = null }
                                              ] }
                                          ] }
                                      ] }
                                  ] }
                                { kind = "scroll" name = "scrollSellArea" rect = [ 0 0 12 130 ] text = "" target = "sellArea" }
                              ] }
                            { kind = "group" name = "sellTotal" layout = "row 4" text = ""
                              children = [
                                { kind = "text" name = "textSellTotal" text = "@Total" controllers = [ ] }
                                { kind = "number" name = "numberSellTotal" text = "" value = 0 }
                              ] }
                          ] }
                        { kind = "group" name = "buySide" layout = "column 2"
                          text = ""
                          children = [
                            { kind = "text" name = "textBuyTitle" text = "@Buy" controllers = [ ] }
                            { kind = "group" name = "buyHeader" layout = "row 3" text = ""
                              children = [
                                { kind = "text" name = "headerBuyCount" rect = [ 0 0 44 16 ] text = "@Offered" tooltipText = "@OfferedTip" controllers = [ ] }
                                { kind = "text" name = "headerBuyGoods" rect = [ 0 0 96 16 ] text = "@Goods" controllers = [ ] }
                                { kind = "text" name = "headerBuyPrice" rect = [ 0 0 34 16 ] text = "@Price" tooltipText = "@PriceTip" controllers = [ ] }
                                { kind = "text" name = "headerBuyAmount" rect = [ 0 0 70 16 ] text = "@BuyAmount" controllers = [ ] }
                              ] }
                            { kind = "group" name = "buyAreaView" layout = "row 0" text = ""
                              children = [
                                { kind = "container" name = "buyArea" rect = [ 0 0 256 130 ] layout = "column 0" text = ""
                                  children = [
                                    { kind = "text" name = "textBuyNoMerchant" rect = [ 0 0 244 0 ] text = "@BuyNoMerchant" color = 0xFFA0A0A0 tooltipText = "@BuyNoMerchantTip" controllers = [ ] }
                                    { kind = "text" name = "textBuyNothing" rect = [ 0 0 244 0 ] text = "@BuyNothing" color = 0xFFA0A0A0 controllers = [ ] }
                                    { kind = "table" name = "tableBuy" text = "" columns = 1
                                      children = [
                                        { kind = "group" name = "buyCell" text = ""
                                          children = [
                                            { kind = "ribbon" name = "ribbonBuyRow" layout = "row 3" text = ""
                                              children = [
                                                { kind = "number" name = "numberOffered" rect = [ 0 0 44 16 ] text = "" value = 0 }
                                                { kind = "label" name = "labelBuy" rect = [ 0 0 96 16 ] text = "" tooltip = null }
                                                { kind = "number" name = "numberBuyPrice" rect = [ 0 0 34 16 ] text = "" value = 0 }
                                                { kind = "spinner" name = "spinnerBuy" rect = [ 0 0 70 16 ] text = ""
                                                  minimum = 0 maximum = 0 step = 1 value = 0 tooltip = null }
                                              ] }
                                          ] }
                                      ] }
                                  ] }
                                { kind = "scroll" name = "scrollBuyArea" rect = [ 0 0 12 130 ] text = "" target = "buyArea" }
                              ] }
                            { kind = "group" name = "buyTotal" layout = "row 4" text = ""
                              children = [
                                { kind = "text" name = "textBuyTotal" text = "@Total" controllers = [ ] }
                                { kind = "number" name = "numberBuyTotal" text = "" value = 0 }
                              ] }
                          ] }
                      ] }
                    { kind = "text" name = "textNoStorage" text = "@NoStorage" controllers = [ ] }
                    { kind = "text" name = "textTooMuch" text = "@TooMuch" controllers = [ ] }
                    { kind = "text" name = "textNotEnough" text = "@NotEnough" controllers = [ ] }
                    { kind = "group" name = "tradeButtons" layout = "row 8" text = ""
                      children = [
                        { kind = "button" name = "buttonTrade" rect = [ 0 0 90 20 ] text = "@Trade" tooltip = null }
                        { kind = "button" name = "buttonDismiss" rect = [ 0 0 90 20 ] text = "@Dismiss" tooltip = null }
                      ] }
                  ] }
                { kind = "button" name = "tabStock" rect = [ 0 0 90 18 ]
                  text = "@TabStock"
                  tooltip = null }
                { kind = "group" name = "pageStock" rect = [ 0 0 548 266 ] layout = "column 4"
                  text = ""
                  children = [
                    { kind = "group" name = "sortRow" layout = "row 6" text = ""
                      children = [
                        { kind = "text" name = "textSort" text = "@SortBy" controllers = [ ] }
                        { kind = "combo" name = "sortCombo" rect = [ 0 0 140 18 ] text = "" items = [ "@ByName" "@ByTarget" ]
                          controllers = [ ] }
                      ] }
                    { kind = "group" name = "storageHeaders" layout = "row 0" text = ""
                      children = [
                        { kind = "group" name = "storageHeader0" layout = "row 3" padding = [ 0 0 16 0 ] text = ""
                          children = [
                            { kind = "text" name = "headerGoods0" rect = [ 0 0 110 16 ] text = "@Goods" controllers = [ ] }
                            { kind = "text" name = "headerKeep0" rect = [ 0 0 80 16 ] text = "@Keep" tooltipText = "@KeepTip" controllers = [ ] }
                            { kind = "text" name = "headerHave0" rect = [ 0 0 40 16 ] text = "@Have" tooltipText = "@HaveTip" controllers = [ ] }
                          ] }
                        { kind = "group" name = "storageHeader1" layout = "row 3" padding = [ 0 0 16 0 ] text = ""
                          children = [
                            { kind = "text" name = "headerGoods1" rect = [ 0 0 110 16 ] text = "@Goods" controllers = [ ] }
                            { kind = "text" name = "headerKeep1" rect = [ 0 0 80 16 ] text = "@Keep" tooltipText = "@KeepTip" controllers = [ ] }
                            { kind = "text" name = "headerHave1" rect = [ 0 0 40 16 ] text = "@Have" tooltipText = "@HaveTip" controllers = [ ] }
                          ] }
                      ] }
                    { kind = "group" name = "storageAreaView" layout = "row 0" text = ""
                      children = [
                        { kind = "container" name = "storageArea" rect = [ 0 0 504 224 ] layout = "column 0" text = ""
                          children = [
                            { kind = "table" name = "tableStorage" text = "" columns = 2
                              children = [
                                { kind = "group" name = "storageCell" padding = [ 0 0 16 0 ] text = ""
                                  children = [
                                    { kind = "ribbon" name = "ribbonStorageRow" layout = "row 3" text = ""
                                      children = [
                                        { kind = "label" name = "labelStorage" rect = [ 0 0 110 16 ] text = "" tooltip = null }
                                        { kind = "spinner" name = "spinnerStorage" rect = [ 0 0 80 16 ] text = ""
                                          minimum = 0 maximum = 9999 step = 5 value = 0 tooltip = null }
                                        { kind = "number" name = "numberStorage" rect = [ 0 0 40 16 ] text = "" value = 0 }
                                      ] }
                                  ] }
                              ] }
                          ] }
                        { kind = "scroll" name = "scrollStorageArea" rect = [ 0 0 12 224 ] text = "" target = "storageArea" }
                      ] }
                  ] }
                { kind = "button" name = "tabOrders" rect = [ 0 0 90 18 ]
                  text = "@TabOrders"
                  tooltip = null }
                { kind = "group" name = "pageOrders" rect = [ 0 0 548 266 ] layout = "column 4"
                  text = ""
                  children = [
                    { kind = "group" name = "purchaseRow" layout = "row 6" text = ""
                      children = [
                        { kind = "text" name = "textPurchase" text = "@PurchaseWhen" controllers = [ ] }
                        { kind = "combo" name = "comboPurchase" rect = [ 0 0 230 18 ] text = ""
                          items = [ "@Never" "@OnArrival" "@OnDeparture" ] controllers = [ ] }
                      ] }
                    { kind = "group" name = "orderHeader" layout = "row 2" text = ""
                      children = [
                        { kind = "text" name = "headerOrderMove" rect = [ 0 0 42 16 ] text = "" controllers = [ ] }
                        { kind = "text" name = "headerOrderGoods" rect = [ 0 0 150 16 ] text = "@Goods" controllers = [ ] }
                        { kind = "text" name = "headerOrderLimit" rect = [ 0 0 80 16 ] text = "@OrderLimit" tooltipText = "@OrderLimitTip" controllers = [ ] }
                      ] }
                    { kind = "table" name = "tablePurchase" layout = "row 2" text = "" columns = 3
                      children = [
                        { kind = "group" name = "orderMove0" layout = "row 2" text = ""
                          children = [
                            { kind = "button" name = "buttonUp0" rect = [ 0 0 20 16 ] text = "▲" tooltipText = "@OrderEarlier" tooltip = null }
                            { kind = "button" name = "buttonDown0" rect = [ 0 0 20 16 ] text = "▼" tooltipText = "@OrderLater" tooltip = null }
                          ] }
                        { kind = "label" name = "labelOrder0" rect = [ 0 0 150 16 ] text = "" tooltip = null }
                        { kind = "spinner" name = "spinnerOrder0" rect = [ 0 0 80 16 ] text = ""
                          minimum = 0 maximum = 9999 step = 5 value = 0 tooltip = null }
                        { kind = "group" name = "orderMove1" layout = "row 2" text = ""
                          children = [
                            { kind = "button" name = "buttonUp1" rect = [ 0 0 20 16 ] text = "▲" tooltipText = "@OrderEarlier" tooltip = null }
                            { kind = "button" name = "buttonDown1" rect = [ 0 0 20 16 ] text = "▼" tooltipText = "@OrderLater" tooltip = null }
                          ] }
                        { kind = "label" name = "labelOrder1" rect = [ 0 0 150 16 ] text = "" tooltip = null }
                        { kind = "spinner" name = "spinnerOrder1" rect = [ 0 0 80 16 ] text = ""
                          minimum = 0 maximum = 9999 step = 5 value = 0 tooltip = null }
                        { kind = "group" name = "orderMove2" layout = "row 2" text = ""
                          children = [
                            { kind = "button" name = "buttonUp2" rect = [ 0 0 20 16 ] text = "▲" tooltipText = "@OrderEarlier" tooltip = null }
                            { kind = "button" name = "buttonDown2" rect = [ 0 0 20 16 ] text = "▼" tooltipText = "@OrderLater" tooltip = null }
                          ] }
                        { kind = "label" name = "labelOrder2" rect = [ 0 0 150 16 ] text = "" tooltip = null }
                        { kind = "spinner" name = "spinnerOrder2" rect = [ 0 0 80 16 ] text = ""
                          minimum = 0 maximum = 9999 step = 5 value = 0 tooltip = null }
                        { kind = "group" name = "orderMove3" layout = "row 2" text = ""
                          children = [
                            { kind = "button" name = "buttonUp3" rect = [ 0 0 20 16 ] text = "▲" tooltipText = "@OrderEarlier" tooltip = null }
                            { kind = "button" name = "buttonDown3" rect = [ 0 0 20 16 ] text = "▼" tooltipText = "@OrderLater" tooltip = null }
                          ] }
                        { kind = "label" name = "labelOrder3" rect = [ 0 0 150 16 ] text = "" tooltip = null }
                        { kind = "spinner" name = "spinnerOrder3" rect = [ 0 0 80 16 ] text = ""
                          minimum = 0 maximum = 9999 step = 5 value = 0 tooltip = null }
                        { kind = "group" name = "orderMove4" layout = "row 2" text = ""
                          children = [
                            { kind = "button" name = "buttonUp4" rect = [ 0 0 20 16 ] text = "▲" tooltipText = "@OrderEarlier" tooltip = null }
                            { kind = "button" name = "buttonDown4" rect = [ 0 0 20 16 ] text = "▼" tooltipText = "@OrderLater" tooltip = null }
                          ] }
                        { kind = "label" name = "labelOrder4" rect = [ 0 0 150 16 ] text = "" tooltip = null }
                        { kind = "spinner" name = "spinnerOrder4" rect = [ 0 0 80 16 ] text = ""
                          minimum = 0 maximum = 9999 step = 5 value = 0 tooltip = null }
                        { kind = "group" name = "orderMove5" layout = "row 2" text = ""
                          children = [
                            { kind = "button" name = "buttonUp5" rect = [ 0 0 20 16 ] text = "▲" tooltipText = "@OrderEarlier" tooltip = null }
                            { kind = "button" name = "buttonDown5" rect = [ 0 0 20 16 ] text = "▼" tooltipText = "@OrderLater" tooltip = null }
                          ] }
                        { kind = "label" name = "labelOrder5" rect = [ 0 0 150 16 ] text = "" tooltip = null }
                        { kind = "spinner" name = "spinnerOrder5" rect = [ 0 0 80 16 ] text = ""
                          minimum = 0 maximum = 9999 step = 5 value = 0 tooltip = null }
                        { kind = "group" name = "orderMove6" layout = "row 2" text = ""
                          children = [
                            { kind = "button" name = "buttonUp6" rect = [ 0 0 20 16 ] text = "▲" tooltipText = "@OrderEarlier" tooltip = null }
                            { kind = "button" name = "buttonDown6" rect = [ 0 0 20 16 ] text = "▼" tooltipText = "@OrderLater" tooltip = null }
                          ] }
                        { kind = "label" name = "labelOrder6" rect = [ 0 0 150 16 ] text = "" tooltip = null }
                        { kind = "spinner" name = "spinnerOrder6" rect = [ 0 0 80 16 ] text = ""
                          minimum = 0 maximum = 9999 step = 5 value = 0 tooltip = null }
                      ] }
                    { kind = "group" name = "orderRow" layout = "row 6" text = ""
                      children = [
                        { kind = "text" name = "textOrder" text = "@OrderFrom" controllers = [ ] }
                        { kind = "text" name = "textNoMerchant" text = "@NoMerchant" color = 0xFFA0A0A0 controllers = [ ] }
                        { kind = "combo" name = "comboOrder" rect = [ 0 0 210 18 ] text = ""
                          items = [ "@NoOrder" "@OrderOnce" "@OrderAlways" ] controllers = [ ] }
                      ] }
                    { kind = "group" name = "orderAreaView" layout = "row 0" text = ""
                      children = [
                        { kind = "container" name = "orderArea" rect = [ 0 0 450 72 ] layout = "column 0" text = ""
                          children = [
                            { kind = "table" name = "tableOrder" text = "" columns = 3
                              children = [
                                { kind = "check" name = "checkOrder" rect = [ 0 0 150 18 ] text = "" tooltip = null
                                  children = [
                                    { kind = "label" name = "labelOrdered" rect = [ 18 0 130 16 ] text = "" tooltip = null }
                                  ] }
                              ] }
                          ] }
                        { kind = "scroll" name = "scrollOrderArea" rect = [ 0 0 12 72 ] text = "" target = "orderArea" }
                      ] }
                  ] }
              ] }
        { kind = "button" name = "buttonClose" rect = [ 0 0 80 20 ] align = "right top"
              text = "@Close"
              hotkey = 8
              tooltip = null }
      ] }
}
