# The status bar across the top of the screen during a game, opened with the toolbar when the
# game starts. Row 1: town, month, year, temperature, weather (one of five images shows) and the
# population {0} adults, {1} pupils, {2} children. Row 2: the stock of the ten resource
# categories. Row 3: six citizen problems (press an icon to visit the next citizen who has it)
# and the town's health (hearts) and happiness (stars), five slots each.
Dialog {
    strings = ref "Dialog/StringTable.rsc:statusBar"
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 4 0 0 ] align = "center top" layout = "column 2"
      padding = [ 6 6 4 4 ] sprite = "White" color = 0xE0302A24
      controllers = [ { type = "StatusBarUI" config = null } ]
      children = [
        { kind = "group" name = "rowDate" layout = "row 8"
              text = ""
              children = [
                { kind = "text" name = "labelTitleParam" align = "left middle"
                  text = "{0}" tooltipText = "@TipTown"
                  controllers = [ ] }
                { kind = "text" name = "textSeason" align = "left middle"
                  text = "" tooltipText = "@TipMonth"
                  table = ref "Dialog/StringTable.rsc:statusMonths"
                  controllers = [ ] }
                { kind = "number" name = "numberYear" align = "left middle"
                  text = "" tooltipText = "@TipYear" value = 1 }
                { kind = "group" name = "groupTemperature" layout = "row 1"
                  text = "" tooltipText = "@TipTemperature"
                  children = [
                    { kind = "number" name = "numberTemperature" align = "left middle"
                      text = "" value = 0 }
                    { kind = "text" name = "textDegrees" align = "left middle"
                      text = "@Fahrenheit"
                      controllers = [ ] }
                  ] }
                { kind = "group" name = "groupWeather" layout = "free"
                  text = "" tooltipText = "@TipWeather"
                  children = [
                    { kind = "text" name = "imageRain" align = "left middle"
                      text = "@Rain" color = 0xFF8FB0E8 controllers = [ ] }
                    { kind = "text" name = "imageCloudy" align = "left middle"
                      text = "@Cloudy" color = 0xFFA0A0A0 controllers = [ ] }
                    { kind = "text" name = "imagePartlySunny" align = "left middle"
                      text = "@PartlySunny" color = 0xFFD8D090 controllers = [ ] }
                    { kind = "text" name = "imageSunny" align = "left middle"
                      text = "@Sunny" color = 0xFFF2D22E controllers = [ ] }
                    { kind = "text" name = "imageSnow" align = "left middle"
                      text = "@Snow" color = 0xFFF0F4FF controllers = [ ] }
                  ] }
                { kind = "text" name = "textPopulation" align = "left middle"
                  text = "@Population" tooltipText = "@TipPopulation"
                  controllers = [ ] }
              ] }
        { kind = "group" name = "rowStock" layout = "row 6"
              text = ""
              children = [
                { kind = "group" name = "stockWood" layout = "row 5"
                  text = "" tooltipText = "@TipWood"
                  children = [
                    { kind = "text" name = "labelWood" align = "left middle"
                      text = "@Wood"
                      controllers = [ ] }
                    { kind = "number" name = "numberWood" align = "left middle"
                      text = "" value = 0 }
                  ] }
                { kind = "group" name = "stockStone" layout = "row 5"
                  text = "" tooltipText = "@TipStone"
                  children = [
                    { kind = "text" name = "labelStone" align = "left middle"
                      text = "@Stone"
                      controllers = [ ] }
                    { kind = "number" name = "numberStone" align = "left middle"
                      text = "" value = 0 }
                  ] }
                { kind = "group" name = "stockIron" layout = "row 5"
                  text = "" tooltipText = "@TipIron"
                  children = [
                    { kind = "text" name = "labelIron" align = "left middle"
                      text = "@Iron"
                      controllers = [ ] }
                    { kind = "number" name = "numberIron" align = "left middle"
                      text = "" value = 0 }
                  ] }
                { kind = "group" name = "stockFireWood" layout = "row 5"
                  text = "" tooltipText = "@TipFireWood"
                  children = [
                    { kind = "text" name = "labelFireWood" align = "left middle"
                      text = "@FireWood"
                      controllers = [ ] }
                    { kind = "number" name = "numberFireWood" align = "left middle"
                      text = "" value = 0 }
                  ] }
                { kind = "group" name = "stockTools" layout = "row 5"
                  text = "" tooltipText = "@TipTools"
                  children = [
                    { kind = "text" name = "labelTools" align = "left middle"
                      text = "@Tools"
                      controllers = [ ] }
                    { kind = "number" name = "numberTools" align = "left middle"
                      text = "" value = 0 }
                  ] }
                { kind = "group" name = "stockFood" layout = "row 5"
                  text = "" tooltipText = "@TipFood"
                  children = [
                    { kind = "text" name = "labelFood" align = "left middle"
                      text = "@Food"
                      controllers = [ ] }
                    { kind = "number" name = "numberFood" align = "left middle"
                      text = "" value = 0 }
                  ] }
                { kind = "group" name = "stockHerbs" layout = "row 5"
                  text = "" tooltipText = "@TipHerbs"
                  children = [
                    { kind = "text" name = "labelHerbs" align = "left middle"
                      text = "@Herbs"
                      controllers = [ ] }
                    { kind = "number" name = "numberHerbs" align = "left middle"
                      text = "" value = 0 }
                  ] }
                { kind = "group" name = "stockClothes" layout = "row 5"
                  text = "" tooltipText = "@TipClothes"
                  children = [
                    { kind = "text" name = "labelClothes" align = "left middle"
                      text = "@Clothes"
                      controllers = [ ] }
                    { kind = "number" name = "numberClothes" align = "left middle"
                      text = "" value = 0 }
                  ] }
                { kind = "group" name = "stockAlcohol" layout = "row 5"
                  text = "" tooltipText = "@TipAlcohol"
                  children = [
                    { kind = "text" name = "labelAlcohol" align = "left middle"
                      text = "@Alcohol"
                      controllers = [ ] }
                    { kind = "number" name = "numberAlcohol" align = "left middle"
                      text = "" value = 0 }
                  ] }
                { kind = "group" name = "stockCoal" layout = "row 5"
                  text = "" tooltipText = "@TipCoal"
                  children = [
                    { kind = "text" name = "labelCoal" align = "left middle"
                      text = "@Coal"
                      controllers = [ ] }
                    { kind = "number" name = "numberCoal" align = "left middle"
                      text = "" value = 0 }
                  ] }
              ] }
        { kind = "group" name = "rowProblems" layout = "row 6"
              text = ""
              children = [
                { kind = "group" name = "problemHome" layout = "row 1"
                  text = "" tooltipText = "@TipHomeless"
                  children = [
                    { kind = "image" name = "imageStatusHome" rect = [ 0 0 16 16 ] align = "left middle"
                      text = "" sprite = "NoHome" }
                    { kind = "text" name = "numberStatusHome" align = "left middle"
                      text = "@Homeless"
                      controllers = [ ] }
                  ] }
                { kind = "group" name = "problemFood" layout = "row 1"
                  text = "" tooltipText = "@TipHungry"
                  children = [
                    { kind = "image" name = "imageStatusFood" rect = [ 0 0 16 16 ] align = "left middle"
                      text = "" sprite = "Starving" }
                    { kind = "text" name = "numberStatusFood" align = "left middle"
                      text = "@Hungry"
                      controllers = [ ] }
                  ] }
                { kind = "group" name = "problemCold" layout = "row 1"
                  text = "" tooltipText = "@TipCold"
                  children = [
                    { kind = "image" name = "imageStatusCold" rect = [ 0 0 16 16 ] align = "left middle"
                      text = "" sprite = "Freezing" }
                    { kind = "text" name = "numberStatusCold" align = "left middle"
                      text = "@Cold"
                      controllers = [ ] }
                  ] }
                { kind = "group" name = "problemJob" layout = "row 1"
                  text = "" tooltipText = "@TipJobless"
                  children = [
                    { kind = "image" name = "imageStatusJob" rect = [ 0 0 16 16 ] align = "left middle"
                      text = "" sprite = "NoWorkplace" }
                    { kind = "text" name = "numberStatusJob" align = "left middle"
                      text = "@Jobless"
                      controllers = [ ] }
                  ] }
                { kind = "group" name = "problemTool" layout = "row 1"
                  text = "" tooltipText = "@TipNoTools"
                  children = [
                    { kind = "image" name = "imageStatusTool" rect = [ 0 0 16 16 ] align = "left middle"
                      text = "" sprite = "NoTool" }
                    { kind = "text" name = "numberStatusTool" align = "left middle"
                      text = "@NoTools"
                      controllers = [ ] }
                  ] }
                { kind = "group" name = "problemDisease" layout = "row 1"
                  text = "" tooltipText = "@TipSick"
                  children = [
                    { kind = "image" name = "imageStatusDisease" rect = [ 0 0 16 16 ] align = "left middle"
                      text = "" sprite = "Sick" }
                    { kind = "text" name = "numberStatusDisease" align = "left middle"
                      text = "@Sick"
                      controllers = [ ] }
                  ] }
                { kind = "text" name = "labelHealth" align = "left middle"
                  text = "@Health" tooltipText = "@TipHealth"
                  controllers = [ ] }
                { kind = "ribbon" name = "groupHearts" layout = "row 2"
                  text = "" tooltipText = "@TipHealth"
                  children = [
                    { kind = "group" name = "slot0" rect = [ 0 0 12 12 ] layout = "free"
                      text = ""
                      children = [
                        { kind = "image" name = "empty" rect = [ 0 0 12 12 ]
                          text = "" sprite = "HeartEmpty" }
                        { kind = "image" name = "whole" rect = [ 0 0 12 12 ]
                          text = "" sprite = "Heart" flags = 1 }
                        { kind = "image" name = "half" rect = [ 0 0 6 12 ]
                          text = "" sprite = "HeartHalf" flags = 1 }
                      ] }
                    { kind = "group" name = "slot1" rect = [ 0 0 12 12 ] layout = "free"
                      text = ""
                      children = [
                        { kind = "image" name = "empty" rect = [ 0 0 12 12 ]
                          text = "" sprite = "HeartEmpty" }
                        { kind = "image" name = "whole" rect = [ 0 0 12 12 ]
                          text = "" sprite = "Heart" flags = 1 }
                        { kind = "image" name = "half" rect = [ 0 0 6 12 ]
                          text = "" sprite = "HeartHalf" flags = 1 }
                      ] }
                    { kind = "group" name = "slot2" rect = [ 0 0 12 12 ] layout = "free"
                      text = ""
                      children = [
                        { kind = "image" name = "empty" rect = [ 0 0 12 12 ]
                          text = "" sprite = "HeartEmpty" }
                        { kind = "image" name = "whole" rect = [ 0 0 12 12 ]
                          text = "" sprite = "Heart" flags = 1 }
                        { kind = "image" name = "half" rect = [ 0 0 6 12 ]
                          text = "" sprite = "HeartHalf" flags = 1 }
                      ] }
                    { kind = "group" name = "slot3" rect = [ 0 0 12 12 ] layout = "free"
                      text = ""
                      children = [
                        { kind = "image" name = "empty" rect = [ 0 0 12 12 ]
                          text = "" sprite = "HeartEmpty" }
                        { kind = "image" name = "whole" rect = [ 0 0 12 12 ]
                          text = "" sprite = "Heart" flags = 1 }
                        { kind = "image" name = "half" rect = [ 0 0 6 12 ]
                          text = "" sprite = "HeartHalf" flags = 1 }
                      ] }
                    { kind = "group" name = "slot4" rect = [ 0 0 12 12 ] layout = "free"
                      text = ""
                      children = [
                        { kind = "image" name = "empty" rect = [ 0 0 12 12 ]
                          text = "" sprite = "HeartEmpty" }
                        { kind = "image" name = "whole" rect = [ 0 0 12 12 ]
                          text = "" sprite = "Heart" flags = 1 }
                        { kind = "image" name = "half" rect = [ 0 0 6 12 ]
                          text = "" sprite = "HeartHalf" flags = 1 }
                      ] }
                  ] }
                { kind = "text" name = "labelHappiness" align = "left middle"
                  text = "@Happiness" tooltipText = "@TipMood"
                  controllers = [ ] }
                { kind = "ribbon" name = "groupStars" layout = "row 2"
                  text = "" tooltipText = "@TipMood"
                  children = [
                    { kind = "group" name = "slot0" rect = [ 0 0 12 12 ] layout = "free"
                      text = ""
                      children = [
                        { kind = "image" name = "empty" rect = [ 0 0 12 12 ]
                          text = "" sprite = "StarEmpty" }
                        { kind = "image" name = "whole" rect = [ 0 0 12 12 ]
                          text = "" sprite = "Star" flags = 1 }
                        { kind = "image" name = "half" rect = [ 0 0 6 12 ]
                          text = "" sprite = "StarHalf" flags = 1 }
                      ] }
                    { kind = "group" name = "slot1" rect = [ 0 0 12 12 ] layout = "free"
                      text = ""
                      children = [
                        { kind = "image" name = "empty" rect = [ 0 0 12 12 ]
                          text = "" sprite = "StarEmpty" }
                        { kind = "image" name = "whole" rect = [ 0 0 12 12 ]
                          text = "" sprite = "Star" flags = 1 }
                        { kind = "image" name = "half" rect = [ 0 0 6 12 ]
                          text = "" sprite = "StarHalf" flags = 1 }
                      ] }
                    { kind = "group" name = "slot2" rect = [ 0 0 12 12 ] layout = "free"
                      text = ""
                      children = [
                        { kind = "image" name = "empty" rect = [ 0 0 12 12 ]
                          text = "" sprite = "StarEmpty" }
                        { kind = "image" name = "whole" rect = [ 0 0 12 12 ]
                          text = "" sprite = "Star" flags = 1 }
                        { kind = "image" name = "half" rect = [ 0 0 6 12 ]
                          text = "" sprite = "StarHalf" flags = 1 }
                      ] }
                    { kind = "group" name = "slot3" rect = [ 0 0 12 12 ] layout = "free"
                      text = ""
                      children = [
                        { kind = "image" name = "empty" rect = [ 0 0 12 12 ]
                          text = "" sprite = "StarEmpty" }
                        { kind = "image" name = "whole" rect = [ 0 0 12 12 ]
                          text = "" sprite = "Star" flags = 1 }
                        { kind = "image" name = "half" rect = [ 0 0 6 12 ]
                          text = "" sprite = "StarHalf" flags = 1 }
                      ] }
                    { kind = "group" name = "slot4" rect = [ 0 0 12 12 ] layout = "free"
                      text = ""
                      children = [
                        { kind = "image" name = "empty" rect = [ 0 0 12 12 ]
                          text = "" sprite = "StarEmpty" }
                        { kind = "image" name = "whole" rect = [ 0 0 12 12 ]
                          text = "" sprite = "Star" flags = 1 }
                        { kind = "image" name = "half" rect = [ 0 0 6 12 ]
                          text = "" sprite = "StarHalf" flags = 1 }
                      ] }
                  ] }
              ] }
      ] }
}
