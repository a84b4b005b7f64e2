# Names of the merchants who call at a trading post and of its standing orders.
StringTable {
    entries = [
        { key = "Provisioner" text = "Provisioner" }
        { key = "Ironmonger" text = "Ironmonger" }
        { key = "Clothier" text = "Clothier" }
        { key = "Drover" text = "Drover" }
        { key = "Nurseryman" text = "Nurseryman" }
        { key = "Food" text = "Food" }
        { key = "Firewood" text = "Firewood" }
        { key = "Tools" text = "Tools" }
        { key = "Iron" text = "Iron" }
        { key = "Clothes" text = "Clothes" }
        { key = "Herbs" text = "Herbs" }
        { key = "Drink" text = "Drink" }
        { key = "Sheep" text = "Sheep" }
        { key = "Cattle" text = "Cattle" }
        { key = "Hens" text = "Hens" }
        { key = "AppleTrees" text = "Apple saplings" }
        { key = "PearTrees" text = "Pear saplings" }
        { key = "PlumTrees" text = "Plum saplings" }
    ]
}
