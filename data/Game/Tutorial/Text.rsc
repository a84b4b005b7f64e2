# The texts of the tutorial's steps.
StringTable {
    entries = [
        { key = "WelcomePre" text = "Welcome to Ferrow. Five families have come to this river meadow to make a home. These lessons show you how to look after them." }
        { key = "WelcomePost" text = "Move the view with these keys, then press Go on." }
        { key = "SpeedPre" text = "Time passes as fast as you let it. The game is running at normal speed." }
        { key = "SpeedPost" text = "Press the faster button on the toolbar to run the game at twice normal speed." }
        { key = "BuildPre" text = "The town will need timber for years to come. Build a forester's lodge on the ground marked in yellow." }
        { key = "BuildPost" text = "Only the lodge can be placed during this lesson." }
        { key = "StaffPre" text = "Nothing gets built without builders. Open the forester's lodge and send two builders to it." }
        { key = "StaffPost" text = "Press More in the site's window once for each builder." }
        { key = "RoadPre" text = "People walk faster on roads. Lay a road from the cottage to the lodge: the arrows mark them both." }
        { key = "RoadPost" text = "Drag from a yellow cell beside the cottage to a yellow cell beside the lodge, or click at each end." }
        { key = "RoadNotAtBuilding" text = "This road does not reach the lodge's side." }
        { key = "RoadNotAtHome" text = "This road does not reach the cottage's side." }
        { key = "TradePre" text = "Merchants come up the river to the trading post. Click the post, then Trade with merchants, and keep ten logs there for them." }
        { key = "TradePost" text = "On the Stock page, raise Logs to ten." }
        { key = "FarewellPre" text = "That is all you need to begin. These lessons' town is not kept: the next game is Ferrow Commons." }
        { key = "FarewellPost" text = "Press Go on to play it: Ferrow a season later, made ready for you with people and stores of its own. Grow it to thirty people." }
    ]
}
