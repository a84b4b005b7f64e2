# Texts of the developer panel (Dialog/Debug.rsc). A slider's label shows its value as {0}.
StringTable {
    entries = [
        { key = "Logs" text = "Logs" } { key = "Stone" text = "Stone" } { key = "Iron" text = "Iron" }
        { key = "Fuel" text = "Fuel" } { key = "Coal" text = "Coal" } { key = "Tools" text = "Tools" }
        { key = "Food" text = "Food" } { key = "Herbs" text = "Herbs" } { key = "Clothes" text = "Clothes" }
        { key = "Cloth" text = "Cloth" } { key = "Drink" text = "Drink" } { key = "Crops" text = "Crops" }
        { key = "Trees" text = "Trees" } { key = "Animals" text = "Animals" } { key = "AllGoods" text = "All goods" }
        { key = "FillPastures" text = "Fill pastures" } { key = "Citizens" text = "Citizens" }
        { key = "Disease" text = "Disease" } { key = "Fire" text = "Fire" } { key = "Tornado" text = "Tornado" }
        { key = "Blight" text = "Blight" } { key = "Save" text = "Save" } { key = "Scene" text = "Scene" }
        { key = "FreeBuilding" text = "Free building" } { key = "NoHunger" text = "No hunger" }
        { key = "NoCold" text = "No cold" } { key = "NoIllHealth" text = "No ill health" }
        { key = "NoSickness" text = "No sickness" } { key = "NoBlight" text = "No blight" }
        { key = "NoFire" text = "No fire" } { key = "NoTornado" text = "No tornado" }
        { key = "AllSchooled" text = "All schooled" }
        { key = "Month" text = "Month" }
        { key = "SunLight" text = "Sun light" } { key = "SunAngle" text = "Sun angle" }
        { key = "Ambient" text = "Ambient" } { key = "FogColour" text = "Fog colour" } { key = "FogDepth" text = "Fog depth" }
        { key = "Red" text = "R {0}" } { key = "Green" text = "G {0}" } { key = "Blue" text = "B {0}" }
        { key = "Heading" text = "Heading {0}" } { key = "Pitch" text = "Pitch {0}" }
        { key = "Near" text = "Near {0}" } { key = "Far" text = "Far {0}" } { key = "Strength" text = "Strength {0}" }
        { key = "Sickness" text = "Sickness" } { key = "Wildlife" text = "Wildlife" } { key = "Weather" text = "Weather" }
        { key = "UpdateMs" text = "Updates ms" } { key = "FrameMs" text = "Frame ms" } { key = "Fps" text = "FPS" }
        { key = "DrawCalls" text = "Draw calls" } { key = "Batches" text = "Batches" }
        { key = "Triangles" text = "Triangles" } { key = "Vertices" text = "Vertices" }
    ]
}
