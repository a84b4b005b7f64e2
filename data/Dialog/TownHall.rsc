# The town hall window, opened from the toolbar: "Town" (the town at a glance), "Trades" (how
# many citizens follow each trade; type a number to hand out or take back work, press the button to
# visit the trade's work places in turn), "Stock" (each goods category: held, used and made this
# year and over the chosen past years), "Goods" (each kind of goods held in storage, in homes or
# at trading posts), "Farming" (the crops, trees and animals the town has) and "Graphs" (the census
# over a chosen span). "tableProfessions", "inventoryTable" and "agriTable" get copies of their
# first cell ("tableProfessions" scrolls in "professionArea"); "limits" has a row per goods category in the town's order (a name, then five numbers).
# Each column of numbers has a heading over it, in the same widths as its cells.
Dialog {
    strings = ref "Dialog/StringTable.rsc:townHall"
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 480 0 ] align = "center" layout = "column 4"
      padding = [ 6 6 6 6 ] sprite = "White" color = 0xE0302A24
      controllers = [ { type = "ToolUI" config = null } { type = "TownHallUI" config = null } ]
      children = [
        { kind = "group" name = "borderTitle" rect = [ 0 0 468 22 ] layout = "row 4"
              padding = [ 4 2 2 2 ] text = "" sprite = "White" color = 0xFF6B5A44
              children = [
                { kind = "text" name = "labelTitle" rect = [ 0 0 416 18 ] align = "left middle" text = "@Title" controllers = [ ] }
                { kind = "button" name = "buttonClose" rect = [ 0 0 40 18 ] text = "x" hotkey = 8 tooltip = null }
              ] }
        { kind = "tab" name = "tabs"
              text = "" active = 0
              children = [
                { kind = "button" name = "tabTown" rect = [ 0 0 70 18 ] text = "@TabTown" tooltip = null }
                { kind = "group" name = "pageTown" layout = "column 3"
                  text = ""
                  children = [
                    { kind = "group" name = "lineYear" layout = "row 6" text = ""
                      children = [
                        { kind = "text" name = "labelYear" rect = [ 0 0 150 16 ] text = "@Year" controllers = [ ] }
                        { kind = "number" name = "numberYear" text = "" value = 1 }
                      ] }
                    { kind = "group" name = "lineMonth" layout = "row 6" text = ""
                      children = [
                        { kind = "text" name = "labelMonth" rect = [ 0 0 150 16 ] text = "@Month" controllers = [ ] }
                        { kind = "text" name = "textMonth" text = "" table = ref "Dialog/StringTable.rsc:statusMonths" controllers = [ ] }
                      ] }
                    { kind = "group" name = "lineHomes" layout = "row 6" text = ""
                      children = [
                        { kind = "text" name = "labelHomes" rect = [ 0 0 150 16 ] text = "@Homes" controllers = [ ] }
                        { kind = "number" name = "numberHomes" text = "" value = 0 }
                      ] }
                    { kind = "group" name = "lineFamily" layout = "row 6" text = ""
                      children = [
                        { kind = "text" name = "labelFamily" rect = [ 0 0 150 16 ] text = "@Family" controllers = [ ] }
                        { kind = "number" name = "numberFamily" text = "" value = 0 }
                      ] }
                    { kind = "group" name = "lineCitizens" layout = "row 6" text = ""
                      children = [
                        { kind = "text" name = "labelCitizens" rect = [ 0 0 150 16 ] text = "@Citizens" controllers = [ ] }
                        { kind = "number" name = "numberCitizens" text = "" value = 0 }
                      ] }
                    { kind = "group" name = "lineAdults" layout = "row 6" text = ""
                      children = [
                        { kind = "text" name = "labelAdults" rect = [ 0 0 150 16 ] text = "@Adults" controllers = [ ] }
                        { kind = "number" name = "numberAdults" text = "" value = 0 }
                      ] }
                    { kind = "group" name = "lineStudents" layout = "row 6" text = ""
                      children = [
                        { kind = "text" name = "labelStudents" rect = [ 0 0 150 16 ] text = "@Students" controllers = [ ] }
                        { kind = "number" name = "numberStudents" text = "" value = 0 }
                      ] }
                    { kind = "group" name = "lineChildren" layout = "row 6" text = ""
                      children = [
                        { kind = "text" name = "labelChildren" rect = [ 0 0 150 16 ] text = "@Children" controllers = [ ] }
                        { kind = "number" name = "numberChildren" text = "" value = 0 }
                      ] }
                    { kind = "group" name = "lineClothed" layout = "row 6" text = ""
                      children = [
                        { kind = "text" name = "labelClothed" rect = [ 0 0 150 16 ] text = "@Clothed" controllers = [ ] }
                        { kind = "text" name = "percentClothed" text = "{0}%" controllers = [ ] }
                      ] }
                    { kind = "group" name = "lineEducated" layout = "row 6" text = ""
                      children = [
                        { kind = "text" name = "labelEducated" rect = [ 0 0 150 16 ] text = "@Educated" controllers = [ ] }
                        { kind = "text" name = "percentEducated" text = "{0}%" controllers = [ ] }
                      ] }
                    { kind = "group" name = "lineHealth" layout = "row 6" text = ""
                      children = [
                        { kind = "text" name = "labelHealth" rect = [ 0 0 150 16 ] text = "@Health" controllers = [ ] }
                        { kind = "ribbon" name = "groupHearts" layout = "row 2" text = ""
                          children = [
                            { kind = "group" name = "slot0" rect = [ 0 0 12 12 ] layout = "free" text = ""
                              children = [
                                { kind = "image" name = "empty" rect = [ 0 0 12 12 ] text = "" sprite = "HeartEmpty" }
                                { kind = "image" name = "whole" rect = [ 0 0 12 12 ] text = "" sprite = "Heart" flags = 1 }
                                { kind = "image" name = "half" rect = [ 0 0 6 12 ] text = "" sprite = "HeartHalf" flags = 1 }
                              ] }
                            { kind = "group" name = "slot1" rect = [ 0 0 12 12 ] layout = "free" text = ""
                              children = [
                                { kind = "image" name = "empty" rect = [ 0 0 12 12 ] text = "" sprite = "HeartEmpty" }
                                { kind = "image" name = "whole" rect = [ 0 0 12 12 ] text = "" sprite = "Heart" flags = 1 }
                                { kind = "image" name = "half" rect = [ 0 0 6 12 ] text = "" sprite = "HeartHalf" flags = 1 }
                              ] }
                            { kind = "group" name = "slot2" rect = [ 0 0 12 12 ] layout = "free" text = ""
                              children = [
                                { kind = "image" name = "empty" rect = [ 0 0 12 12 ] text = "" sprite = "HeartEmpty" }
                                { kind = "image" name = "whole" rect = [ 0 0 12 12 ] text = "" sprite = "Heart" flags = 1 }
                                { kind = "image" name = "half" rect = [ 0 0 6 12 ] text = "" sprite = "HeartHalf" flags = 1 }
                              ] }
                            { kind = "group" name = "slot3" rect = [ 0 0 12 12 ] layout = "free" text = ""
                              children = [
                                { kind = "image" name = "empty" rect = [ 0 0 12 12 ] text = "" sprite = "HeartEmpty" }
                                { kind = "image" name = "whole" rect = [ 0 0 12 12 ] text = "" sprite = "Heart" flags = 1 }
                                { kind = "image" name = "half" rect = [ 0 0 6 12 ] text = "" sprite = "HeartHalf" flags = 1 }
                              ] }
                            { kind = "group" name = "slot4" rect = [ 0 0 12 12 ] layout = "free" text = ""
                              children = [
                                { kind = "image" name = "empty" rect = [ 0 0 12 12 ] text = "" sprite = "HeartEmpty" }
                                { kind = "image" name = "whole" rect = [ 0 0 12 12 ] text = "" sprite = "Heart" flags = 1 }
                                { kind = "image" name = "half" rect = [ 0 0 6 12 ] text = "" sprite = "HeartHalf" flags = 1 }
                              ] }
                          ] }
                      ] }
                    { kind = "group" name = "lineHappiness" layout = "row 6" text = ""
                      children = [
                        { kind = "text" name = "labelHappiness" rect = [ 0 0 150 16 ] text = "@Happiness" controllers = [ ] }
                        { kind = "ribbon" name = "groupStars" layout = "row 2" text = ""
                          children = [
                            { kind = "group" name = "slot0" rect = [ 0 0 12 12 ] layout = "free" text = ""
                              children = [
                                { kind = "image" name = "empty" rect = [ 0 0 12 12 ] text = "" sprite = "StarEmpty" }
                                { kind = "image" name = "whole" rect = [ 0 0 12 12 ] text = "" sprite = "Star" flags = 1 }
                                { kind = "image" name = "half" rect = [ 0 0 6 12 ] text = "" sprite = "StarHalf" flags = 1 }
                              ] }
                            { kind = "group" name = "slot1" rect = [ 0 0 12 12 ] layout = "free" text = ""
                              children = [
                                { kind = "image" name = "empty" rect = [ 0 0 12 12 ] text = "" sprite = "StarEmpty" }
                                { kind = "image" name = "whole" rect = [ 0 0 12 12 ] text = "" sprite = "Star" flags = 1 }
                                { kind = "image" name = "half" rect = [ 0 0 6 12 ] text = "" sprite = "StarHalf" flags = 1 }
                              ] }
                            { kind = "group" name = "slot2" rect = [ 0 0 12 12 ] layout = "free" text = ""
                              children = [
                                { kind = "image" name = "empty" rect = [ 0 0 12 12 ] text = "" sprite = "StarEmpty" }
                                { kind = "image" name = "whole" rect = [ 0 0 12 12 ] text = "" sprite = "Star" flags = 1 }
                                { kind = "image" name = "half" rect = [ 0 0 6 12 ] text = "" sprite = "StarHalf" flags = 1 }
                              ] }
                            { kind = "group" name = "slot3" rect = [ 0 0 12 12 ] layout = "free" text = ""
                              children = [
                                { kind = "image" name = "empty" rect = [ 0 0 12 12 ] text = "" sprite = "StarEmpty" }
                                { kind = "image" name = "whole" rect = [ 0 0 12 12 ] text = "" sprite = "Star" flags = 1 }
                                { kind = "image" name = "half" rect = [ 0 0 6 12 ] text = "" sprite = "StarHalf" flags = 1 }
                              ] }
                            { kind = "group" name = "slot4" rect = [ 0 0 12 12 ] layout = "free" text = ""
                              children = [
                                { kind = "image" name = "empty" rect = [ 0 0 12 12 ] text = "" sprite = "StarEmpty" }
                                { kind = "image" name = "whole" rect = [ 0 0 12 12 ] text = "" sprite = "Star" flags = 1 }
                                { kind = "image" name = "half" rect = [ 0 0 6 12 ] text = "" sprite = "StarHalf" flags = 1 }
                              ] }
                          ] }
                      ] }
                  ] }
                { kind = "button" name = "tabTrades" rect = [ 0 0 70 18 ] text = "@TabTrades" tooltip = null }
                { kind = "group" name = "pageTrades" layout = "column 3"
                  text = ""
                  children = [
                    { kind = "group" name = "professionHeader" layout = "row 4" text = ""
                      children = [
                        { kind = "text" name = "headerProfession" rect = [ 0 0 130 16 ] text = "@HeadTrade" controllers = [ ] }
                        { kind = "text" name = "headerMembers" rect = [ 0 0 70 16 ] text = "@HeadPeople" tooltipText = "@HeadPeopleTip" controllers = [ ] }
                        { kind = "text" name = "headerPlaces" rect = [ 0 0 64 16 ] text = "@HeadJobs" tooltipText = "@HeadJobsTip" controllers = [ ] }
                        { kind = "text" name = "headerWorkPlaces" rect = [ 0 0 64 16 ] text = "@HeadBuildings" tooltipText = "@HeadBuildingsTip" controllers = [ ] }
                      ] }
                    { kind = "group" name = "professionView" layout = "row 0" text = ""
                      children = [
                        { kind = "container" name = "professionArea" rect = [ 0 0 440 200 ] layout = "column 0" text = ""
                          children = [
                            { kind = "table" name = "tableProfessions" text = "" columns = 1
                              children = [
                                { kind = "group" name = "professionRow" layout = "row 4" text = ""
                                  children = [
                                    { kind = "label" name = "labelProfession" rect = [ 0 0 130 16 ] text = "" tooltip = null }
                                    { kind = "spinner" name = "spinnerProfession" rect = [ 0 0 70 16 ] text = ""
                                      minimum = 0 maximum = 0 step = 1 value = 0 tooltip = null }
                                    { kind = "number" name = "numberPlaces" rect = [ 0 0 64 16 ] text = "" value = 0 }
                                    { kind = "number" name = "numberWorkPlaces" rect = [ 0 0 64 16 ] text = "" value = 0 }
                                    { kind = "button" name = "buttonWorkPlace" rect = [ 0 0 60 16 ] text = "@Visit" tooltip = null }
                                  ] }
                              ] }
                          ] }
                        { kind = "scroll" name = "scrollProfessions" rect = [ 0 0 12 200 ] text = "" target = "professionArea" }
                      ] }
                  ] }
                { kind = "button" name = "tabStock" rect = [ 0 0 70 18 ] text = "@TabStock" tooltip = null }
                { kind = "group" name = "pageStock" layout = "column 3"
                  text = ""
                  children = [
                    { kind = "group" name = "linePastYears" layout = "row 6" text = ""
                      children = [
                        { kind = "text" name = "labelPastYears" rect = [ 0 0 100 16 ] text = "@PastYears" controllers = [ ] }
                        { kind = "combo" name = "productionCombo" rect = [ 0 0 120 18 ] text = "" items = [ ] controllers = [ ] }
                      ] }
                    # Two header rows: the spans (this year, the chosen past years) over their
                    # used and made columns. The window writes the number of past years into both
                    # "limitPrev..." headers; the span's title shows it.
                    { kind = "group" name = "limitSpans" layout = "row 0" text = ""
                      children = [
                        { kind = "text" name = "limitSpanNone" rect = [ 0 0 130 16 ] text = "" controllers = [ ] }
                        { kind = "text" name = "limitThisYearHeader" rect = [ 0 0 100 16 ] text = "@ThisYear" controllers = [ ] }
                        { kind = "text" name = "limitPrevUsedHeader" rect = [ 0 0 152 16 ] text = "@UsedPast" controllers = [ ] }
                      ] }
                    { kind = "group" name = "limitHeaders" layout = "row 0" text = ""
                      children = [
                        { kind = "text" name = "limitCategoryHeader" rect = [ 0 0 80 16 ] text = "@Category" controllers = [ ] }
                        { kind = "text" name = "limitStockHeader" rect = [ 0 0 50 16 ] text = "@Stock" controllers = [ ] }
                        { kind = "text" name = "limitUsedHeader" rect = [ 0 0 50 16 ] text = "@Used" controllers = [ ] }
                        { kind = "text" name = "limitProducedHeader" rect = [ 0 0 50 16 ] text = "@Made" controllers = [ ] }
                        { kind = "text" name = "limitPastUsedHeader" rect = [ 0 0 76 16 ] text = "@Used" controllers = [ ] }
                        { kind = "text" name = "limitPrevProducedHeader" rect = [ 0 0 76 16 ] text = "@MadePast" controllers = [ ] }
                      ] }
                    { kind = "table" name = "limits" text = "" columns = 6
                      children = [
                        { kind = "text" name = "textCategory0" rect = [ 0 0 80 16 ] text = "@CatWood" controllers = [ ] }
                        { kind = "number" name = "numberStock0" rect = [ 0 0 50 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberUsed0" rect = [ 0 0 50 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberMade0" rect = [ 0 0 50 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberUsedPast0" rect = [ 0 0 76 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberMadePast0" rect = [ 0 0 76 16 ] text = "" value = 0 }
                        { kind = "text" name = "textCategory1" rect = [ 0 0 80 16 ] text = "@CatStone" controllers = [ ] }
                        { kind = "number" name = "numberStock1" rect = [ 0 0 50 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberUsed1" rect = [ 0 0 50 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberMade1" rect = [ 0 0 50 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberUsedPast1" rect = [ 0 0 76 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberMadePast1" rect = [ 0 0 76 16 ] text = "" value = 0 }
                        { kind = "text" name = "textCategory2" rect = [ 0 0 80 16 ] text = "@CatIron" controllers = [ ] }
                        { kind = "number" name = "numberStock2" rect = [ 0 0 50 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberUsed2" rect = [ 0 0 50 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberMade2" rect = [ 0 0 50 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberUsedPast2" rect = [ 0 0 76 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberMadePast2" rect = [ 0 0 76 16 ] text = "" value = 0 }
                        { kind = "text" name = "textCategory3" rect = [ 0 0 80 16 ] text = "@CatFirewood" controllers = [ ] }
                        { kind = "number" name = "numberStock3" rect = [ 0 0 50 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberUsed3" rect = [ 0 0 50 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberMade3" rect = [ 0 0 50 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberUsedPast3" rect = [ 0 0 76 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberMadePast3" rect = [ 0 0 76 16 ] text = "" value = 0 }
                        { kind = "text" name = "textCategory4" rect = [ 0 0 80 16 ] text = "@CatTools" controllers = [ ] }
                        { kind = "number" name = "numberStock4" rect = [ 0 0 50 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberUsed4" rect = [ 0 0 50 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberMade4" rect = [ 0 0 50 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberUsedPast4" rect = [ 0 0 76 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberMadePast4" rect = [ 0 0 76 16 ] text = "" value = 0 }
                        { kind = "text" name = "textCategory5" rect = [ 0 0 80 16 ] text = "@CatFood" controllers = [ ] }
                        { kind = "number" name = "numberStock5" rect = [ 0 0 50 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberUsed5" rect = [ 0 0 50 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberMade5" rect = [ 0 0 50 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberUsedPast5" rect = [ 0 0 76 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberMadePast5" rect = [ 0 0 76 16 ] text = "" value = 0 }
                        { kind = "text" name = "textCategory6" rect = [ 0 0 80 16 ] text = "@CatHerbs" controllers = [ ] }
                        { kind = "number" name = "numberStock6" rect = [ 0 0 50 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberUsed6" rect = [ 0 0 50 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberMade6" rect = [ 0 0 50 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberUsedPast6" rect = [ 0 0 76 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberMadePast6" rect = [ 0 0 76 16 ] text = "" value = 0 }
                        { kind = "text" name = "textCategory7" rect = [ 0 0 80 16 ] text = "@CatClothes" controllers = [ ] }
                        { kind = "number" name = "numberStock7" rect = [ 0 0 50 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberUsed7" rect = [ 0 0 50 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberMade7" rect = [ 0 0 50 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberUsedPast7" rect = [ 0 0 76 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberMadePast7" rect = [ 0 0 76 16 ] text = "" value = 0 }
                        { kind = "text" name = "textCategory8" rect = [ 0 0 80 16 ] text = "@CatAlcohol" controllers = [ ] }
                        { kind = "number" name = "numberStock8" rect = [ 0 0 50 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberUsed8" rect = [ 0 0 50 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberMade8" rect = [ 0 0 50 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberUsedPast8" rect = [ 0 0 76 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberMadePast8" rect = [ 0 0 76 16 ] text = "" value = 0 }
                        { kind = "text" name = "textCategory9" rect = [ 0 0 80 16 ] text = "@CatCoal" controllers = [ ] }
                        { kind = "number" name = "numberStock9" rect = [ 0 0 50 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberUsed9" rect = [ 0 0 50 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberMade9" rect = [ 0 0 50 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberUsedPast9" rect = [ 0 0 76 16 ] text = "" value = 0 }
                        { kind = "number" name = "numberMadePast9" rect = [ 0 0 76 16 ] text = "" value = 0 }
                      ] }
                  ] }
                { kind = "button" name = "tabGoods" rect = [ 0 0 70 18 ] text = "@TabGoods" tooltip = null }
                { kind = "group" name = "pageInventory" layout = "column 3"
                  text = ""
                  children = [
                    { kind = "group" name = "lineInventory" layout = "row 6" text = ""
                      children = [
                        { kind = "combo" name = "inventoryCombo" rect = [ 0 0 160 18 ] text = "" items = [ ] controllers = [ ] }
                        { kind = "combo" name = "sortCombo" rect = [ 0 0 120 18 ] text = "" items = [ "@ByName" "@ByAmount" ]
                          controllers = [ ] }
                      ] }
                    { kind = "table" name = "inventoryTable" text = "" columns = 3
                      children = [
                        { kind = "group" name = "inventoryCell" layout = "row 4" padding = [ 0 0 4 0 ] text = ""
                          children = [
                            { kind = "label" name = "labelGoods" rect = [ 0 0 108 16 ] text = "" tooltip = null }
                            { kind = "number" name = "numberGoods" rect = [ 0 0 40 16 ] align = "right middle" text = "" value = 0 }
                          ] }
                      ] }
                  ] }
                { kind = "button" name = "tabFarming" rect = [ 0 0 70 18 ] text = "@TabFarming" tooltip = null }
                { kind = "group" name = "pageAgriculture" layout = "column 3"
                  text = ""
                  children = [
                    { kind = "text" name = "textAgriTitle" text = "@AgriTitle" controllers = [ ] }
                    { kind = "text" name = "textAgriNote" rect = [ 0 0 460 0 ] text = "@AgriNote" color = 0xFFA0A0A0 controllers = [ ] }
                    { kind = "table" name = "agriTable" text = "" columns = 3
                      children = [
                        { kind = "label" name = "labelAgri" rect = [ 0 0 150 16 ] text = "@NotYet" color = 0xFF808080 tooltip = null }
                      ] }
                  ] }
                { kind = "button" name = "tabGraphs" rect = [ 0 0 70 18 ] text = "@TabGraphs" tooltip = null }
                { kind = "group" name = "pageGraphs" layout = "column 3"
                  text = ""
                  children = [
                    { kind = "group" name = "lineGraphChoice" layout = "row 6" text = ""
                      children = [
                        { kind = "combo" name = "timeCombo" rect = [ 0 0 120 18 ] text = "" items = [ ] controllers = [ ] }
                        { kind = "combo" name = "graphCombo" rect = [ 0 0 200 18 ] text = "" items = [ ] controllers = [ ] }
                      ] }
                    { kind = "group" name = "graphArea" layout = "row 4" text = ""
                      children = [
                        { kind = "group" name = "graphScale" layout = "column 0" text = ""
                          children = [
                            { kind = "number" name = "number0" rect = [ 0 0 48 35 ] text = "" value = 5 }
                            { kind = "number" name = "number1" rect = [ 0 0 48 35 ] text = "" value = 3 }
                            { kind = "number" name = "number2" rect = [ 0 0 48 35 ] text = "" value = 2 }
                            { kind = "number" name = "number3" rect = [ 0 0 48 35 ] text = "" value = 1 }
                            { kind = "number" name = "number4" rect = [ 0 0 48 16 ] text = "" value = 0 }
                          ] }
                        { kind = "graph" name = "graphData" rect = [ 0 0 400 156 ] text = "" color = 0xFFB0B0B0
                          divisions = 12 maximum = 5 }
                      ] }
                    { kind = "group" name = "lineGraphSpan" rect = [ 0 0 452 16 ] layout = "free" text = ""
                      children = [
                        { kind = "text" name = "textXMin" rect = [ 52 0 0 16 ] text = "" table = ref "Dialog/StringTable.rsc:graphYears"
                          controllers = [ ] }
                        { kind = "text" name = "textXMax" rect = [ 0 0 0 16 ] align = "right middle" text = "@Now" controllers = [ ] }
                      ] }
                    { kind = "group" name = "lineLegend" layout = "row 4" text = ""
                      children = [
                            { kind = "label" name = "label0" rect = [ 0 0 112 16 ] text = "" table = ref "Dialog/StringTable.rsc:graphSeries" tooltip = null }
                            { kind = "label" name = "label1" rect = [ 0 0 112 16 ] text = "" table = ref "Dialog/StringTable.rsc:graphSeries" tooltip = null }
                            { kind = "label" name = "label2" rect = [ 0 0 112 16 ] text = "" table = ref "Dialog/StringTable.rsc:graphSeries" tooltip = null }
                            { kind = "label" name = "label3" rect = [ 0 0 112 16 ] text = "" table = ref "Dialog/StringTable.rsc:graphSeries" tooltip = null }
                      ] }
                  ] }
              ] }
      ] }
}
