# The developer panel: opened at the start of a developer run (STEADING_DEVELOPER=1).
Dialog {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 620 0 ] align = "left middle" layout = "column 3" text = "" sprite = "White" color = 0xE0202830 controllers = [ { type = "DebugUI" config = null } ]
      children = [
        { kind = "group" name = "rowButtons0" layout = "row 3" text = ""
          children = [
            { kind = "button" name = "buttonWood" rect = [ 0 0 72 20 ] text = "Logs" tooltip = null }
            { kind = "button" name = "buttonStone" rect = [ 0 0 72 20 ] text = "Stone" tooltip = null }
            { kind = "button" name = "buttonIron" rect = [ 0 0 72 20 ] text = "Iron" tooltip = null }
            { kind = "button" name = "buttonFuel" rect = [ 0 0 72 20 ] text = "Fuel" tooltip = null }
            { kind = "button" name = "buttonCoal" rect = [ 0 0 72 20 ] text = "Coal" tooltip = null }
            { kind = "button" name = "buttonTool" rect = [ 0 0 72 20 ] text = "Tools" tooltip = null }
            { kind = "button" name = "buttonFood" rect = [ 0 0 72 20 ] text = "Food" tooltip = null }
            { kind = "button" name = "buttonHealth" rect = [ 0 0 72 20 ] text = "Herbs" tooltip = null }
          ] }
        { kind = "group" name = "rowButtons8" layout = "row 3" text = ""
          children = [
            { kind = "button" name = "buttonClothes" rect = [ 0 0 72 20 ] text = "Clothes" tooltip = null }
            { kind = "button" name = "buttonTextile" rect = [ 0 0 72 20 ] text = "Cloth" tooltip = null }
            { kind = "button" name = "buttonAlcohol" rect = [ 0 0 72 20 ] text = "Drink" tooltip = null }
            { kind = "button" name = "buttonCrop" rect = [ 0 0 72 20 ] text = "Crops" tooltip = null }
            { kind = "button" name = "buttonOrchard" rect = [ 0 0 72 20 ] text = "Trees" tooltip = null }
            { kind = "button" name = "buttonAnimals" rect = [ 0 0 72 20 ] text = "Animals" tooltip = null }
            { kind = "button" name = "buttonVisible" rect = [ 0 0 72 20 ] text = "All goods" tooltip = null }
            { kind = "button" name = "buttonLivestock" rect = [ 0 0 72 20 ] text = "Fill pastures" tooltip = null }
          ] }
        { kind = "group" name = "rowButtons16" layout = "row 3" text = ""
          children = [
            { kind = "button" name = "buttonCitizen" rect = [ 0 0 72 20 ] text = "Citizens" tooltip = null }
            { kind = "button" name = "diseaseButton" rect = [ 0 0 72 20 ] text = "Disease" tooltip = null }
            { kind = "button" name = "fireButton" rect = [ 0 0 72 20 ] text = "Fire" tooltip = null }
            { kind = "button" name = "tornadoButton" rect = [ 0 0 72 20 ] text = "Tornado" tooltip = null }
            { kind = "button" name = "cropDiseaseButton" rect = [ 0 0 72 20 ] text = "Blight" tooltip = null }
            { kind = "button" name = "buttonSave" rect = [ 0 0 72 20 ] text = "Save" tooltip = null }
            { kind = "button" name = "buttonMenuScene" rect = [ 0 0 72 20 ] text = "Scene" tooltip = null }
          ] }
        { kind = "group" name = "rowChecks0" layout = "row 3" text = ""
          children = [
            { kind = "check" name = "zeroCostCheck" rect = [ 0 0 110 18 ] text = "Free building" tooltip = null }
            { kind = "check" name = "noHungerCheck" rect = [ 0 0 110 18 ] text = "No hunger" tooltip = null }
            { kind = "check" name = "noColdCheck" rect = [ 0 0 110 18 ] text = "No cold" tooltip = null }
            { kind = "check" name = "noHealthCheck" rect = [ 0 0 110 18 ] text = "No ill health" tooltip = null }
            { kind = "check" name = "noSickCheck" rect = [ 0 0 110 18 ] text = "No sickness" tooltip = null }
          ] }
        { kind = "group" name = "rowChecks5" layout = "row 3" text = ""
          children = [
            { kind = "check" name = "noCropDiseaseCheck" rect = [ 0 0 110 18 ] text = "No blight" tooltip = null }
            { kind = "check" name = "noFireCheck" rect = [ 0 0 110 18 ] text = "No fire" tooltip = null }
            { kind = "check" name = "noTornadoCheck" rect = [ 0 0 110 18 ] text = "No tornado" tooltip = null }
            { kind = "check" name = "educatedCheck" rect = [ 0 0 110 18 ] text = "All schooled" tooltip = null }
          ] }
        { kind = "group" name = "rowDay" layout = "row 4" text = ""
          children = [
            { kind = "slider" name = "sliderDay" rect = [ 0 0 240 18 ] text = "" minimum = 0.0 maximum = 359.0 value = 0.0 tooltip = null
              children = [
                { kind = "text" name = "textMonth" rect = [ 0 0 80 16 ] text = "" table = ref "Dialog/EntityText.rsc:months" }
              ] }
            { kind = "image" name = "imageColorSun" rect = [ 0 0 16 16 ] text = "" sprite = "White" }
            { kind = "image" name = "imageColorAmb" rect = [ 0 0 16 16 ] text = "" sprite = "White" }
            { kind = "image" name = "imageColorFog" rect = [ 0 0 16 16 ] text = "" sprite = "White" }
          ] }
        { kind = "group" name = "rowLight0" layout = "row 3" text = ""
          children = [
            { kind = "slider" name = "valueSunR" rect = [ 0 0 120 16 ] text = "SunR {0}" minimum = 0.0 maximum = 255.0 value = 0.0 tooltip = null }
            { kind = "slider" name = "valueSunG" rect = [ 0 0 120 16 ] text = "SunG {0}" minimum = 0.0 maximum = 255.0 value = 0.0 tooltip = null }
            { kind = "slider" name = "valueSunB" rect = [ 0 0 120 16 ] text = "SunB {0}" minimum = 0.0 maximum = 255.0 value = 0.0 tooltip = null }
            { kind = "slider" name = "valueSunH" rect = [ 0 0 120 16 ] text = "SunH {0}" minimum = -180.0 maximum = 180.0 value = -180.0 tooltip = null }
            { kind = "slider" name = "valueSunP" rect = [ 0 0 120 16 ] text = "SunP {0}" minimum = 0.0 maximum = 90.0 value = 0.0 tooltip = null }
          ] }
        { kind = "group" name = "rowLight5" layout = "row 3" text = ""
          children = [
            { kind = "slider" name = "valueAmbR" rect = [ 0 0 120 16 ] text = "AmbR {0}" minimum = 0.0 maximum = 255.0 value = 0.0 tooltip = null }
            { kind = "slider" name = "valueAmbG" rect = [ 0 0 120 16 ] text = "AmbG {0}" minimum = 0.0 maximum = 255.0 value = 0.0 tooltip = null }
            { kind = "slider" name = "valueAmbB" rect = [ 0 0 120 16 ] text = "AmbB {0}" minimum = 0.0 maximum = 255.0 value = 0.0 tooltip = null }
            { kind = "slider" name = "valueFogR" rect = [ 0 0 120 16 ] text = "FogR {0}" minimum = 0.0 maximum = 255.0 value = 0.0 tooltip = null }
            { kind = "slider" name = "valueFogG" rect = [ 0 0 120 16 ] text = "FogG {0}" minimum = 0.0 maximum = 255.0 value = 0.0 tooltip = null }
          ] }
        { kind = "group" name = "rowLight10" layout = "row 3" text = ""
          children = [
            { kind = "slider" name = "valueFogB" rect = [ 0 0 120 16 ] text = "FogB {0}" minimum = 0.0 maximum = 255.0 value = 0.0 tooltip = null }
            { kind = "slider" name = "valueFogN" rect = [ 0 0 120 16 ] text = "FogN {0}" minimum = -50.0 maximum = 500.0 value = -50.0 tooltip = null }
            { kind = "slider" name = "valueFogF" rect = [ 0 0 120 16 ] text = "FogF {0}" minimum = -50.0 maximum = 500.0 value = -50.0 tooltip = null }
            { kind = "slider" name = "valueFogM" rect = [ 0 0 120 16 ] text = "FogM {0}" minimum = 0.0 maximum = 255.0 value = 0.0 tooltip = null }
          ] }
        { kind = "group" name = "rowCombos" layout = "row 4" text = ""
          children = [
            { kind = "combo" name = "diseaseCombo" rect = [ 0 0 140 20 ] text = "" items = [ ] }
            { kind = "combo" name = "drawCombo" rect = [ 0 0 140 20 ] text = "" items = [ ] }
            { kind = "combo" name = "comboWeather" rect = [ 0 0 140 20 ] text = "" items = [ ] }
          ] }
        { kind = "group" name = "rowStats" layout = "row 6" text = ""
          children = [
            { kind = "number" name = "numberFrameMS" rect = [ 0 0 60 16 ] text = "" }
            { kind = "number" name = "numberTotalMS" rect = [ 0 0 60 16 ] text = "" }
            { kind = "number" name = "numberFPS" rect = [ 0 0 60 16 ] text = "" }
            { kind = "number" name = "numberDrawCalls" rect = [ 0 0 60 16 ] text = "" }
            { kind = "number" name = "numberTriangles" rect = [ 0 0 60 16 ] text = "" }
            { kind = "number" name = "numberVertices" rect = [ 0 0 60 16 ] text = "" }
            { kind = "number" name = "numberBatches" rect = [ 0 0 60 16 ] text = "" }
          ] }
      ] }
}
