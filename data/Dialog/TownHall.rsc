# The town hall window, opened from the toolbar: "Town" (the town at a glance) and "Trades" (how
# many citizens follow each trade; type a number to hand out or take back work, press the button to
# visit the trade's work places in turn). "tableProfessions" gets a copy of its first row per trade.
Dialog {
    strings = ref "Dialog/StringTable.rsc:townHall"
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 420 0 ] align = "center" layout = "column 4"
      padding = [ 6 6 6 6 ]
      controllers = [ { type = "TownHallUI" config = null } ]
      children = [
        { kind = "tab" name = "tabs"
              text = "" active = 0
              children = [
                { kind = "button" name = "tabTown" rect = [ 0 0 90 18 ] text = "@TabTown" tooltip = null }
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
                                { kind = "image" name = "whole" rect = [ 0 0 12 12 ] text = "" sprite = "White" flags = 1 color = 0xFFE04848 }
                                { kind = "image" name = "half" rect = [ 0 0 6 12 ] text = "" sprite = "White" flags = 1 color = 0xFFE04848 }
                              ] }
                            { kind = "group" name = "slot1" rect = [ 0 0 12 12 ] layout = "free" text = ""
                              children = [
                                { kind = "image" name = "whole" rect = [ 0 0 12 12 ] text = "" sprite = "White" flags = 1 color = 0xFFE04848 }
                                { kind = "image" name = "half" rect = [ 0 0 6 12 ] text = "" sprite = "White" flags = 1 color = 0xFFE04848 }
                              ] }
                            { kind = "group" name = "slot2" rect = [ 0 0 12 12 ] layout = "free" text = ""
                              children = [
                                { kind = "image" name = "whole" rect = [ 0 0 12 12 ] text = "" sprite = "White" flags = 1 color = 0xFFE04848 }
                                { kind = "image" name = "half" rect = [ 0 0 6 12 ] text = "" sprite = "White" flags = 1 color = 0xFFE04848 }
                              ] }
                            { kind = "group" name = "slot3" rect = [ 0 0 12 12 ] layout = "free" text = ""
                              children = [
                                { kind = "image" name = "whole" rect = [ 0 0 12 12 ] text = "" sprite = "White" flags = 1 color = 0xFFE04848 }
                                { kind = "image" name = "half" rect = [ 0 0 6 12 ] text = "" sprite = "White" flags = 1 color = 0xFFE04848 }
                              ] }
                            { kind = "group" name = "slot4" rect = [ 0 0 12 12 ] layout = "free" text = ""
                              children = [
                                { kind = "image" name = "whole" rect = [ 0 0 12 12 ] text = "" sprite = "White" flags = 1 color = 0xFFE04848 }
                                { kind = "image" name = "half" rect = [ 0 0 6 12 ] text = "" sprite = "White" flags = 1 color = 0xFFE04848 }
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
                                { kind = "image" name = "whole" rect = [ 0 0 12 12 ] text = "" sprite = "White" flags = 1 color = 0xFFF2D22E }
                                { kind = "image" name = "half" rect = [ 0 0 6 12 ] text = "" sprite = "White" flags = 1 color = 0xFFF2D22E }
                              ] }
                            { kind = "group" name = "slot1" rect = [ 0 0 12 12 ] layout = "free" text = ""
                              children = [
                                { kind = "image" name = "whole" rect = [ 0 0 12 12 ] text = "" sprite = "White" flags = 1 color = 0xFFF2D22E }
                                { kind = "image" name = "half" rect = [ 0 0 6 12 ] text = "" sprite = "White" flags = 1 color = 0xFFF2D22E }
                              ] }
                            { kind = "group" name = "slot2" rect = [ 0 0 12 12 ] layout = "free" text = ""
                              children = [
                                { kind = "image" name = "whole" rect = [ 0 0 12 12 ] text = "" sprite = "White" flags = 1 color = 0xFFF2D22E }
                                { kind = "image" name = "half" rect = [ 0 0 6 12 ] text = "" sprite = "White" flags = 1 color = 0xFFF2D22E }
                              ] }
                            { kind = "group" name = "slot3" rect = [ 0 0 12 12 ] layout = "free" text = ""
                              children = [
                                { kind = "image" name = "whole" rect = [ 0 0 12 12 ] text = "" sprite = "White" flags = 1 color = 0xFFF2D22E }
                                { kind = "image" name = "half" rect = [ 0 0 6 12 ] text = "" sprite = "White" flags = 1 color = 0xFFF2D22E }
                              ] }
                            { kind = "group" name = "slot4" rect = [ 0 0 12 12 ] layout = "free" text = ""
                              children = [
                                { kind = "image" name = "whole" rect = [ 0 0 12 12 ] text = "" sprite = "White" flags = 1 color = 0xFFF2D22E }
                                { kind = "image" name = "half" rect = [ 0 0 6 12 ] text = "" sprite = "White" flags = 1 color = 0xFFF2D22E }
                              ] }
                          ] }
                      ] }
                  ] }
                { kind = "button" name = "tabTrades" rect = [ 0 0 90 18 ] text = "@TabTrades" tooltip = null }
                { kind = "group" name = "pageTrades" layout = "column 3"
                  text = ""
                  children = [
                    { kind = "table" name = "tableProfessions" text = "" columns = 1
                      children = [
                        { kind = "group" name = "professionRow" layout = "row 4" text = ""
                          children = [
                            { kind = "label" name = "labelProfession" rect = [ 0 0 130 16 ] text = "" tooltip = null }
                            { kind = "spinner" name = "spinnerProfession" rect = [ 0 0 70 16 ] text = ""
                              minimum = 0 maximum = 0 step = 1 value = 0 tooltip = null }
                            { kind = "number" name = "numberPlaces" rect = [ 0 0 40 16 ] text = "" value = 0 }
                            { kind = "number" name = "numberWorkPlaces" rect = [ 0 0 40 16 ] text = "" value = 0 }
                            { kind = "button" name = "buttonWorkPlace" rect = [ 0 0 60 16 ] text = "@Visit" tooltip = null }
                          ] }
                      ] }
                  ] }
              ] }
        { kind = "button" name = "buttonClose" rect = [ 0 0 80 20 ] align = "right top"
              text = "@Close"
              hotkey = 8
              tooltip = null }
      ] }
}
