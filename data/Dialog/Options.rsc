# The options: video, sound, controls and the game's own settings, one tab each.
Dialog {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 600 0 ] align = "center" layout = "column 8"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "tab" name = "tabOptions"
          children = [
            { kind = "button" name = "tabVideo" rect = [ 0 0 100 26 ]
                  text = "Video"
                  tooltip = null }
            { kind = "group" name = "pageVideo" layout = "column 6" padding = [ 8 8 8 8 ]
              children = [
                { kind = "group" layout = "row 8"
                  children = [
                    { kind = "text" rect = [ 0 0 160 0 ] align = "left middle"
                      text = "Renderer"
                      controllers = [ ] }
                    { kind = "combo" name = "comboRenderer" rect = [ 0 0 340 24 ] }
                  ] }
                { kind = "group" layout = "row 8"
                  children = [
                    { kind = "text" rect = [ 0 0 160 0 ] align = "left middle"
                      text = "Adapter"
                      controllers = [ ] }
                    { kind = "combo" name = "comboAdapter" rect = [ 0 0 340 24 ] }
                  ] }
                { kind = "group" layout = "row 8"
                  children = [
                    { kind = "text" rect = [ 0 0 160 0 ] align = "left middle"
                      text = "Resolution"
                      controllers = [ ] }
                    { kind = "combo" name = "comboResolution" rect = [ 0 0 340 24 ] }
                  ] }
                { kind = "group" layout = "row 8"
                  children = [
                    { kind = "text" rect = [ 0 0 160 0 ] align = "left middle"
                      text = "Refresh rate"
                      controllers = [ ] }
                    { kind = "combo" name = "comboRefresh" rect = [ 0 0 340 24 ] }
                  ] }
                { kind = "group" layout = "row 8"
                  children = [
                    { kind = "text" rect = [ 0 0 160 0 ] align = "left middle"
                      text = "Smoothing"
                      controllers = [ ] }
                    { kind = "combo" name = "comboAntialias" rect = [ 0 0 340 24 ]
                      tooltipText = "Smoothing takes effect when the game next starts." }
                  ] }
                { kind = "group" layout = "row 8"
                  children = [
                    { kind = "text" rect = [ 0 0 160 0 ] align = "left middle"
                      text = "Texture filter"
                      controllers = [ ] }
                    { kind = "combo" name = "comboFilter" rect = [ 0 0 340 24 ] }
                  ] }
                { kind = "group" layout = "row 8"
                  children = [
                    { kind = "text" rect = [ 0 0 160 0 ] align = "left middle"
                      text = "Shadow detail"
                      controllers = [ ] }
                    { kind = "combo" name = "comboShadowResolution" rect = [ 0 0 340 24 ]
                      tooltipText = "No shadows are drawn yet: this setting changes nothing."
                      items = [ "Low" "Medium" "High" ] }
                  ] }
                { kind = "group" layout = "row 8"
                  children = [
                    { kind = "text" rect = [ 0 0 160 0 ] align = "left middle"
                      text = "Shadow quality"
                      controllers = [ ] }
                    { kind = "combo" name = "comboShadowQuality" rect = [ 0 0 340 24 ]
                      tooltipText = "No shadows are drawn yet: this setting changes nothing."
                      items = [ "Off" "Simple" "Soft" ] }
                  ] }
                { kind = "group" layout = "row 8"
                  children = [
                    { kind = "text" rect = [ 0 0 160 0 ] align = "left middle"
                      text = "Water reflections"
                      controllers = [ ] }
                    { kind = "combo" name = "comboReflectionQuality" rect = [ 0 0 340 24 ]
                      tooltipText = "Water shows no reflections yet: this setting changes nothing."
                      items = [ "Off" "Land only" "Everything" ] }
                  ] }
                { kind = "group" layout = "row 8"
                  children = [
                    { kind = "text" rect = [ 0 0 160 0 ] align = "left middle"
                      text = "Screen"
                      controllers = [ ] }
                    { kind = "check" name = "checkFullscreen" rect = [ 0 0 240 24 ]
                      text = "Full screen"
                      tooltip = null }
                  ] }
                { kind = "group" layout = "row 8"
                  children = [
                    { kind = "text" rect = [ 0 0 160 0 ] align = "left middle"
                      text = "Frames"
                      controllers = [ ] }
                    { kind = "check" name = "checkVSync" rect = [ 0 0 240 24 ]
                      text = "Wait for the display"
                      tooltip = null }
                  ] }
              ] }
            { kind = "button" name = "tabAudio" rect = [ 0 0 100 26 ]
                  text = "Sound"
                  tooltip = null }
            { kind = "group" name = "pageAudio" layout = "column 6" padding = [ 8 8 8 8 ]
              children = [
                { kind = "group" layout = "row 8"
                  children = [
                    { kind = "text" rect = [ 0 0 160 0 ] align = "left middle"
                      text = "Interface"
                      controllers = [ ] }
                    { kind = "slider" name = "sliderUI" rect = [ 0 0 240 20 ]
                      text = "{0}%" minimum = 0 maximum = 100 value = 100
                      tooltip = null }
                  ] }
                { kind = "group" layout = "row 8"
                  children = [
                    { kind = "text" rect = [ 0 0 160 0 ] align = "left middle"
                      text = "Music"
                      controllers = [ ] }
                    { kind = "slider" name = "sliderMusic" rect = [ 0 0 240 20 ]
                      text = "{0}%" minimum = 0 maximum = 100 value = 100
                      tooltip = null }
                  ] }
                { kind = "group" layout = "row 8"
                  children = [
                    { kind = "text" rect = [ 0 0 160 0 ] align = "left middle"
                      text = "Surroundings"
                      controllers = [ ] }
                    { kind = "slider" name = "sliderAmbient" rect = [ 0 0 240 20 ]
                      text = "{0}%" minimum = 0 maximum = 100 value = 100
                      tooltip = null }
                  ] }
                { kind = "group" layout = "row 8"
                  children = [
                    { kind = "text" rect = [ 0 0 160 0 ] align = "left middle"
                      text = "Effects"
                      controllers = [ ] }
                    { kind = "slider" name = "sliderEffect" rect = [ 0 0 240 20 ]
                      text = "{0}%" minimum = 0 maximum = 100 value = 100
                      tooltip = null }
                  ] }
              ] }
            { kind = "button" name = "tabControls" rect = [ 0 0 100 26 ]
                  text = "Controls"
                  tooltip = null }
            { kind = "group" name = "pageControls" layout = "column 6" padding = [ 8 8 8 8 ]
              children = [
                { kind = "group" layout = "row 8"
                  children = [
                    { kind = "text" rect = [ 0 0 160 0 ] align = "left middle"
                      text = "Pointer"
                      controllers = [ ] }
                    { kind = "check" name = "checkMouseClip" rect = [ 0 0 240 24 ]
                      text = "Kept in the window"
                      tooltip = null }
                  ] }
                { kind = "group" layout = "row 8"
                  children = [
                    { kind = "text" rect = [ 0 0 160 0 ] align = "left middle"
                      text = ""
                      controllers = [ ] }
                    { kind = "check" name = "checkSoftwareMouse" rect = [ 0 0 240 24 ]
                      text = "Drawn by the game"
                      tooltip = null }
                  ] }
                { kind = "group" layout = "row 0"
                  children = [
                    { kind = "container" name = "inputArea" rect = [ 0 0 520 300 ] layout = "column 0"
                      children = [
                        { kind = "table" name = "inputList" layout = "free 2" columns = 3
                          children = [
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "group" rect = [ 0 0 200 22 ]
                          children = [ { kind = "text" name = "textInputName" align = "left middle" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                        { kind = "button" rect = [ 0 0 150 22 ]
                          text = ""
                          tooltip = null
                          children = [ { kind = "text" name = "textInputKey" align = "center" text = "" controllers = [ ] } ] }
                          ] }
                      ] }
                    { kind = "scroll" name = "scrollInput" rect = [ 0 0 12 300 ] target = "inputArea" }
                  ] }
              ] }
            { kind = "button" name = "tabGame" rect = [ 0 0 100 26 ]
                  text = "Game"
                  tooltip = null }
            { kind = "group" name = "pageGame" layout = "column 6" padding = [ 8 8 8 8 ]
              children = [
                { kind = "group" layout = "row 8"
                  children = [
                    { kind = "text" rect = [ 0 0 160 0 ] align = "left middle"
                      text = "Interface size"
                      controllers = [ ] }
                    { kind = "slider" name = "sliderUIScale" rect = [ 0 0 240 20 ]
                      text = "{0}%" minimum = 75 maximum = 150 value = 100
                      tooltip = null }
                  ] }
                { kind = "group" layout = "row 8"
                  children = [
                    { kind = "text" rect = [ 0 0 160 0 ] align = "left middle"
                      text = "Autosave"
                      controllers = [ ] }
                    { kind = "combo" name = "comboAutosave" rect = [ 0 0 240 24 ] }
                  ] }
                { kind = "group" layout = "row 8"
                  children = [
                    { kind = "text" rect = [ 0 0 160 0 ] align = "left middle"
                      text = "Status icons"
                      controllers = [ ] }
                    { kind = "check" name = "checkStatusIcon" rect = [ 0 0 240 24 ]
                      text = "Show status icons"
                      tooltip = null }
                  ] }
                { kind = "group" layout = "row 8"
                  children = [
                    { kind = "text" rect = [ 0 0 160 0 ] align = "left middle"
                      text = "Icon opacity"
                      controllers = [ ] }
                    { kind = "slider" name = "sliderStatusIcon" rect = [ 0 0 240 20 ]
                      text = "{0}%" minimum = 0 maximum = 100 value = 100
                      tooltip = null }
                  ] }
                { kind = "group" layout = "row 8"
                  children = [
                    { kind = "text" rect = [ 0 0 160 0 ] align = "left middle"
                      text = "Icon size"
                      controllers = [ ] }
                    { kind = "slider" name = "sliderStatusIconScale" rect = [ 0 0 240 20 ]
                      text = "{0}%" minimum = 25 maximum = 200 value = 100
                      tooltip = null }
                  ] }
                { kind = "group" layout = "row 8"
                  children = [
                    { kind = "text" rect = [ 0 0 160 0 ] align = "left middle"
                      text = "Camera"
                      controllers = [ ] }
                    { kind = "check" name = "checkEdgeScroll" rect = [ 0 0 240 24 ]
                      text = "Scroll at the screen edge"
                      tooltip = null }
                  ] }
                { kind = "group" layout = "row 8"
                  children = [
                    { kind = "text" rect = [ 0 0 160 0 ] align = "left middle"
                      text = "Temperature"
                      controllers = [ ] }
                    { kind = "check" name = "checkShowCelsius" rect = [ 0 0 240 24 ]
                      text = "Degrees Celsius"
                      tooltip = null }
                  ] }
                { kind = "group" layout = "row 8"
                  children = [
                    { kind = "text" rect = [ 0 0 160 0 ] align = "left middle"
                      text = "Weather"
                      controllers = [ ] }
                    { kind = "check" name = "checkShowWeather" rect = [ 0 0 240 24 ]
                      text = "Show rain and snow"
                      tooltip = null }
                  ] }
                { kind = "group" layout = "row 8"
                  children = [
                    { kind = "text" rect = [ 0 0 160 0 ] align = "left middle"
                      text = "Alarms"
                      controllers = [ ] }
                    { kind = "check" name = "checkAutoslow" rect = [ 0 0 240 24 ]
                      text = "Slow the game down"
                      tooltip = null }
                  ] }
                { kind = "group" layout = "row 8"
                  children = [
                    { kind = "text" rect = [ 0 0 160 0 ] align = "left middle"
                      text = "Window"
                      controllers = [ ] }
                    { kind = "check" name = "checkAutopause" rect = [ 0 0 240 24 ]
                      text = "Pause when it loses focus"
                      tooltip = null }
                  ] }
              ] }
          ] }
        { kind = "group" align = "right top" layout = "row 8"
          children = [
            { kind = "button" name = "buttonOk" rect = [ 0 0 110 30 ] text = "OK" tooltip = null }
            { kind = "button" name = "buttonApply" rect = [ 0 0 110 30 ] text = "Apply" tooltip = null }
            { kind = "button" name = "buttonCancel" rect = [ 0 0 110 30 ] text = "Cancel" hotkey = 8 tooltip = null }
          ] }
      ] }
}

# The prompt for a new key: {0} names the input. Any key or mouse button pressed and let go
# here becomes its key; "Unbind" leaves the slot empty.
Dialog inputBind {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 380 0 ] align = "center" layout = "column 10"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "textMessage" rect = [ 0 0 348 0 ] align = "center top"
              text = "Press the new key for {0}."
              controllers = [ ] }
        { kind = "group" align = "center top" layout = "row 8"
          children = [
            { kind = "button" name = "buttonYes" rect = [ 0 0 110 30 ] text = "Unbind" tooltip = null }
            { kind = "button" name = "buttonCancel" rect = [ 0 0 110 30 ] text = "Cancel" tooltip = null }
          ] }
      ] }
}

# A key another input has: {0} the key, {1} the input that has it, {2} the one to get it.
Dialog inputBound {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 420 0 ] align = "center" layout = "column 10"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "textMessage" rect = [ 0 0 388 0 ] align = "center top"
              text = "{0} is the key of {1}. Give it to {2} instead?"
              controllers = [ ] }
        { kind = "group" align = "center top" layout = "row 8"
          children = [
            { kind = "button" name = "buttonYes" rect = [ 0 0 110 30 ] text = "Yes" tooltip = null }
            { kind = "button" name = "buttonNo" rect = [ 0 0 110 30 ] text = "No" hotkey = 8 tooltip = null }
          ] }
      ] }
}

# After OK or Apply with another smoothing: the drawing surface is made when the game starts.
Dialog restartNeeded {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 420 0 ] align = "center" layout = "column 10"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "textMessage" rect = [ 0 0 388 0 ] align = "center top"
              text = "The new smoothing takes effect when the game next starts. Everything else is in effect now."
              controllers = [ ] }
        { kind = "group" align = "center top" layout = "row 8"
          children = [
            { kind = "button" name = "buttonOk" rect = [ 0 0 110 30 ] text = "OK" hotkey = 8 tooltip = null }
          ] }
      ] }
}

# The display would not take the chosen video settings: the ones before stay.
Dialog videoRefused {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 420 0 ] align = "center" layout = "column 10"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "textMessage" rect = [ 0 0 388 0 ] align = "center top"
              text = "The display would not take these video settings, so the ones before are kept."
              controllers = [ ] }
        { kind = "group" align = "center top" layout = "row 8"
          children = [
            { kind = "button" name = "buttonOk" rect = [ 0 0 110 30 ] text = "OK" hotkey = 8 tooltip = null }
          ] }
      ] }
}
