# The developer panel: opened at the start of a developer run (STEADING_DEVELOPER=1). Goods,
# unlocks, citizens and disasters on demand; the developer switches; the month's lighting (each
# slider's value in the label at its left, the month's name at the right of its slider); the
# weather; and the last frames' figures, each with its label.
Dialog {
    strings = ref "Dialog/DebugText.rsc"
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 630 0 ] align = "left middle" layout = "column 3" text = "" sprite = "White" color = 0xE0202830 controllers = [ { type = "DebugUI" config = null } ]
      children = [
        { kind = "group" name = "rowButtons0" layout = "row 3" text = ""
          children = [
            { kind = "button" name = "buttonWood" rect = [ 0 0 72 20 ] text = "@Logs" tooltip = null }
            { kind = "button" name = "buttonStone" rect = [ 0 0 72 20 ] text = "@Stone" tooltip = null }
            { kind = "button" name = "buttonIron" rect = [ 0 0 72 20 ] text = "@Iron" tooltip = null }
            { kind = "button" name = "buttonFuel" rect = [ 0 0 72 20 ] text = "@Fuel" tooltip = null }
            { kind = "button" name = "buttonCoal" rect = [ 0 0 72 20 ] text = "@Coal" tooltip = null }
            { kind = "button" name = "buttonTool" rect = [ 0 0 72 20 ] text = "@Tools" tooltip = null }
            { kind = "button" name = "buttonFood" rect = [ 0 0 72 20 ] text = "@Food" tooltip = null }
            { kind = "button" name = "buttonHealth" rect = [ 0 0 72 20 ] text = "@Herbs" tooltip = null }
          ] }
        { kind = "group" name = "rowButtons8" layout = "row 3" text = ""
          children = [
            { kind = "button" name = "buttonClothes" rect = [ 0 0 72 20 ] text = "@Clothes" tooltip = null }
            { kind = "button" name = "buttonTextile" rect = [ 0 0 72 20 ] text = "@Cloth" tooltip = null }
            { kind = "button" name = "buttonAlcohol" rect = [ 0 0 72 20 ] text = "@Drink" tooltip = null }
            { kind = "button" name = "buttonCrop" rect = [ 0 0 72 20 ] text = "@Crops" tooltip = null }
            { kind = "button" name = "buttonOrchard" rect = [ 0 0 72 20 ] text = "@Trees" tooltip = null }
            { kind = "button" name = "buttonAnimals" rect = [ 0 0 72 20 ] text = "@Animals" tooltip = null }
            { kind = "button" name = "buttonVisible" rect = [ 0 0 72 20 ] text = "@AllGoods" tooltip = null }
            { kind = "button" name = "buttonLivestock" rect = [ 0 0 96 20 ] text = "@FillPastures" tooltip = null }
          ] }
        { kind = "group" name = "rowButtons16" layout = "row 3" text = ""
          children = [
            { kind = "button" name = "buttonCitizen" rect = [ 0 0 72 20 ] text = "@Citizens" tooltip = null }
            { kind = "button" name = "diseaseButton" rect = [ 0 0 72 20 ] text = "@Disease" tooltip = null }
            { kind = "button" name = "fireButton" rect = [ 0 0 72 20 ] text = "@Fire" tooltip = null }
            { kind = "button" name = "tornadoButton" rect = [ 0 0 72 20 ] text = "@Tornado" tooltip = null }
            { kind = "button" name = "cropDiseaseButton" rect = [ 0 0 72 20 ] text = "@Blight" tooltip = null }
            { kind = "button" name = "buttonSave" rect = [ 0 0 72 20 ] text = "@Save" tooltip = null }
            { kind = "button" name = "buttonMenuScene" rect = [ 0 0 72 20 ] text = "@Scene" tooltip = null }
          ] }
        { kind = "group" name = "rowChecks0" layout = "row 3" text = ""
          children = [
            { kind = "check" name = "zeroCostCheck" rect = [ 0 0 110 18 ] text = "@FreeBuilding" tooltip = null }
            { kind = "check" name = "noHungerCheck" rect = [ 0 0 110 18 ] text = "@NoHunger" tooltip = null }
            { kind = "check" name = "noColdCheck" rect = [ 0 0 110 18 ] text = "@NoCold" tooltip = null }
            { kind = "check" name = "noHealthCheck" rect = [ 0 0 110 18 ] text = "@NoIllHealth" tooltip = null }
            { kind = "check" name = "noSickCheck" rect = [ 0 0 110 18 ] text = "@NoSickness" tooltip = null }
          ] }
        { kind = "group" name = "rowChecks5" layout = "row 3" text = ""
          children = [
            { kind = "check" name = "noCropDiseaseCheck" rect = [ 0 0 110 18 ] text = "@NoBlight" tooltip = null }
            { kind = "check" name = "noFireCheck" rect = [ 0 0 110 18 ] text = "@NoFire" tooltip = null }
            { kind = "check" name = "noTornadoCheck" rect = [ 0 0 110 18 ] text = "@NoTornado" tooltip = null }
            { kind = "check" name = "educatedCheck" rect = [ 0 0 110 18 ] text = "@AllSchooled" tooltip = null }
          ] }
        { kind = "group" name = "rowDay" layout = "row 4" text = ""
          children = [
            { kind = "text" name = "labelDay" rect = [ 0 0 80 16 ] align = "left middle" text = "@Month" }
            { kind = "slider" name = "sliderDay" rect = [ 0 0 300 16 ] align = "left middle" text = "" minimum = 0.0 maximum = 359.0 value = 0.0 tooltip = null
              children = [
                { kind = "text" name = "textMonth" rect = [ 306 0 100 16 ] align = "left middle" text = "" table = ref "Dialog/EntityText.rsc:months" }
              ] }
          ] }
        { kind = "group" name = "rowSun" layout = "row 4" text = ""
          children = [
            { kind = "text" name = "labelSunLight" rect = [ 0 0 80 16 ] align = "left middle" text = "@SunLight" }
            { kind = "text" name = "textSunR" rect = [ 0 0 44 16 ] align = "left middle" text = "@Red" }
            { kind = "slider" name = "valueSunR" rect = [ 0 0 104 16 ] align = "left middle" text = "" minimum = 0.0 maximum = 255.0 value = 0.0 tooltip = null }
            { kind = "text" name = "textSunG" rect = [ 0 0 44 16 ] align = "left middle" text = "@Green" }
            { kind = "slider" name = "valueSunG" rect = [ 0 0 104 16 ] align = "left middle" text = "" minimum = 0.0 maximum = 255.0 value = 0.0 tooltip = null }
            { kind = "text" name = "textSunB" rect = [ 0 0 44 16 ] align = "left middle" text = "@Blue" }
            { kind = "slider" name = "valueSunB" rect = [ 0 0 104 16 ] align = "left middle" text = "" minimum = 0.0 maximum = 255.0 value = 0.0 tooltip = null }
            { kind = "image" name = "imageColorSun" rect = [ 0 0 16 16 ] align = "left middle" text = "" sprite = "White" }
          ] }
        { kind = "group" name = "rowSunAngle" layout = "row 4" text = ""
          children = [
            { kind = "text" name = "labelSunAngle" rect = [ 0 0 80 16 ] align = "left middle" text = "@SunAngle" }
            { kind = "text" name = "textSunH" rect = [ 0 0 88 16 ] align = "left middle" text = "@Heading" }
            { kind = "slider" name = "valueSunH" rect = [ 0 0 140 16 ] align = "left middle" text = "" minimum = -180.0 maximum = 180.0 value = -180.0 tooltip = null }
            { kind = "text" name = "textSunP" rect = [ 0 0 64 16 ] align = "left middle" text = "@Pitch" }
            { kind = "slider" name = "valueSunP" rect = [ 0 0 140 16 ] align = "left middle" text = "" minimum = 0.0 maximum = 90.0 value = 0.0 tooltip = null }
          ] }
        { kind = "group" name = "rowAmbient" layout = "row 4" text = ""
          children = [
            { kind = "text" name = "labelAmbient" rect = [ 0 0 80 16 ] align = "left middle" text = "@Ambient" }
            { kind = "text" name = "textAmbR" rect = [ 0 0 44 16 ] align = "left middle" text = "@Red" }
            { kind = "slider" name = "valueAmbR" rect = [ 0 0 104 16 ] align = "left middle" text = "" minimum = 0.0 maximum = 255.0 value = 0.0 tooltip = null }
            { kind = "text" name = "textAmbG" rect = [ 0 0 44 16 ] align = "left middle" text = "@Green" }
            { kind = "slider" name = "valueAmbG" rect = [ 0 0 104 16 ] align = "left middle" text = "" minimum = 0.0 maximum = 255.0 value = 0.0 tooltip = null }
            { kind = "text" name = "textAmbB" rect = [ 0 0 44 16 ] align = "left middle" text = "@Blue" }
            { kind = "slider" name = "valueAmbB" rect = [ 0 0 104 16 ] align = "left middle" text = "" minimum = 0.0 maximum = 255.0 value = 0.0 tooltip = null }
            { kind = "image" name = "imageColorAmb" rect = [ 0 0 16 16 ] align = "left middle" text = "" sprite = "White" }
          ] }
        { kind = "group" name = "rowFog" layout = "row 4" text = ""
          children = [
            { kind = "text" name = "labelFogColour" rect = [ 0 0 80 16 ] align = "left middle" text = "@FogColour" }
            { kind = "text" name = "textFogR" rect = [ 0 0 44 16 ] align = "left middle" text = "@Red" }
            { kind = "slider" name = "valueFogR" rect = [ 0 0 104 16 ] align = "left middle" text = "" minimum = 0.0 maximum = 255.0 value = 0.0 tooltip = null }
            { kind = "text" name = "textFogG" rect = [ 0 0 44 16 ] align = "left middle" text = "@Green" }
            { kind = "slider" name = "valueFogG" rect = [ 0 0 104 16 ] align = "left middle" text = "" minimum = 0.0 maximum = 255.0 value = 0.0 tooltip = null }
            { kind = "text" name = "textFogB" rect = [ 0 0 44 16 ] align = "left middle" text = "@Blue" }
            { kind = "slider" name = "valueFogB" rect = [ 0 0 104 16 ] align = "left middle" text = "" minimum = 0.0 maximum = 255.0 value = 0.0 tooltip = null }
            { kind = "image" name = "imageColorFog" rect = [ 0 0 16 16 ] align = "left middle" text = "" sprite = "White" }
          ] }
        { kind = "group" name = "rowFogDepth" layout = "row 4" text = ""
          children = [
            { kind = "text" name = "labelFogDepth" rect = [ 0 0 80 16 ] align = "left middle" text = "@FogDepth" }
            { kind = "text" name = "textFogN" rect = [ 0 0 64 16 ] align = "left middle" text = "@Near" }
            { kind = "slider" name = "valueFogN" rect = [ 0 0 96 16 ] align = "left middle" text = "" minimum = -50.0 maximum = 500.0 value = -50.0 tooltip = null }
            { kind = "text" name = "textFogF" rect = [ 0 0 56 16 ] align = "left middle" text = "@Far" }
            { kind = "slider" name = "valueFogF" rect = [ 0 0 96 16 ] align = "left middle" text = "" minimum = -50.0 maximum = 500.0 value = -50.0 tooltip = null }
            { kind = "text" name = "textFogM" rect = [ 0 0 104 16 ] align = "left middle" text = "@Strength" }
            { kind = "slider" name = "valueFogM" rect = [ 0 0 88 16 ] align = "left middle" text = "" minimum = 0.0 maximum = 255.0 value = 0.0 tooltip = null }
          ] }
        { kind = "group" name = "rowCombos" layout = "row 4" text = ""
          children = [
            { kind = "text" name = "labelDisease" rect = [ 0 0 60 16 ] align = "left middle" text = "@Sickness" }
            { kind = "combo" name = "diseaseCombo" rect = [ 0 0 128 20 ] text = "" items = [ ] }
            { kind = "text" name = "labelDraw" rect = [ 0 0 60 16 ] align = "left middle" text = "@Wildlife" }
            { kind = "combo" name = "drawCombo" rect = [ 0 0 128 20 ] text = "" items = [ ] }
            { kind = "text" name = "labelWeather" rect = [ 0 0 60 16 ] align = "left middle" text = "@Weather" }
            { kind = "combo" name = "comboWeather" rect = [ 0 0 128 20 ] text = "" items = [ ] }
          ] }
        { kind = "group" name = "rowTimes" layout = "row 4" text = ""
          children = [
            { kind = "text" name = "labelFrameMS" rect = [ 0 0 88 16 ] align = "left middle" text = "@UpdateMs" }
            { kind = "number" name = "numberFrameMS" rect = [ 0 0 48 16 ] align = "left middle" text = "" }
            { kind = "text" name = "labelTotalMS" rect = [ 0 0 72 16 ] align = "left middle" text = "@FrameMs" }
            { kind = "number" name = "numberTotalMS" rect = [ 0 0 48 16 ] align = "left middle" text = "" }
            { kind = "text" name = "labelFPS" rect = [ 0 0 32 16 ] align = "left middle" text = "@Fps" }
            { kind = "number" name = "numberFPS" rect = [ 0 0 48 16 ] align = "left middle" text = "" }
          ] }
        { kind = "group" name = "rowDrawn" layout = "row 4" text = ""
          children = [
            { kind = "text" name = "labelDrawCalls" rect = [ 0 0 88 16 ] align = "left middle" text = "@DrawCalls" }
            { kind = "number" name = "numberDrawCalls" rect = [ 0 0 48 16 ] align = "left middle" text = "" }
            { kind = "text" name = "labelBatches" rect = [ 0 0 72 16 ] align = "left middle" text = "@Batches" }
            { kind = "number" name = "numberBatches" rect = [ 0 0 48 16 ] align = "left middle" text = "" }
            { kind = "text" name = "labelTriangles" rect = [ 0 0 64 16 ] align = "left middle" text = "@Triangles" }
            { kind = "number" name = "numberTriangles" rect = [ 0 0 64 16 ] align = "left middle" text = "" }
            { kind = "text" name = "labelVertices" rect = [ 0 0 60 16 ] align = "left middle" text = "@Vertices" }
            { kind = "number" name = "numberVertices" rect = [ 0 0 64 16 ] align = "left middle" text = "" }
          ] }
      ] }
}
