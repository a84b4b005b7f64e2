# The help pages: entry 0 is the topic's link key, 1 its title, 2 its page. A [link=key] on a
# page opens the topic of that key; its words are coloured so that they read as a link (the
# markup is in data/README.md).
StringTable basics {
    entries = [
        { key = "Link" text = "basics" }
        { key = "Title" text = "Basics" }
        { key = "Page" text = "Your settlers start with a few homes and somewhere to store their goods. Build more homes as families grow, and the work places that bring in [link=food][color=F0C060]food[/color][/link] and [link=firewood][color=F0C060]firewood[/color][/link]. Citizens without a trade are laborers: they haul goods, clear the land, carry materials to [link=building][color=F0C060]building sites[/color][/link] and fight fires. Builders put the buildings up: the town window's Trades page says how many citizens are builders." }
    ]
}

StringTable food {
    entries = [
        { key = "Link" text = "food" }
        { key = "Title" text = "Food" }
        { key = "Page" text = "Every citizen, child or adult, eats about twelve units of food a year, one a month. Fields, orchards, pastures, hunters, fishers and gatherers bring it in; storehouses and markets hand it out. Every town knows every crop and one fruit tree from its first day, and the farm animal of the small herd it starts with (a River trade town knows all three); a merchant at a trading post sells the others: the drover farm animals, the nurseryman fruit trees." }
    ]
}

StringTable firewood {
    entries = [
        { key = "Link" text = "firewood" }
        { key = "Title" text = "Firewood" }
        { key = "Page" text = "A lived-in home burns firewood, or coal, whenever it is colder than 60 F: a cottage about a unit a month, seven or eight in a mild year; a stone house a little less. A woodcutter splits logs into firewood; a forester plants trees and fells them for logs. Out of doors a coat halves the cold, and a wool coat halves it again." }
    ]
}

StringTable building {
    entries = [
        { key = "Link" text = "building" }
        { key = "Title" text = "Building" }
        { key = "Page" text = "Place a building and laborers carry its logs, stone and iron to the site, clearing any trees and plants in its way; a rock refuses a building, so place it clear of rocks. Then builders put it up. A workshop's site takes on builders of its own: press More in the site's window once for each builder, Fewer to let one go. Homes, stores and other sites without builders of their own are put up by the town's builders, who go from site to site: take them on in the Town window's Trades page by typing a number in the builders' People box. Builders, like every trade, come from the laborers: when every grown-up has a trade, lower the People of a trade you can spare first (those let go become laborers), then raise the builders'. A site's own builders also work on other sites while theirs waits. Logs, stone and iron are kept in stockyards, which you drag out like a field, from 6 x 6 to 8 x 8 cells. Citizens walk half again as fast on a dirt road and twice as fast on a paved one." }
    ]
}

StringTable health {
    entries = [
        { key = "Link" text = "health" }
        { key = "Title" text = "Health" }
        { key = "Page" text = "Sick citizens pass their disease to those around them. A healthy citizen falls ill less often: a varied [link=food][color=F0C060]diet[/color][/link] and work keep health up, hunger and [link=firewood][color=F0C060]cold[/color][/link] wear it down. A healer's house takes in the sick while a healer works there: a citizen with a place there gets over the disease sooner and is three times less likely to die of it. Citizens in poor health fetch herbs from the stores and take them at a healer's house, which mends their health." }
    ]
}

StringTable seasons {
    entries = [
        { key = "Link" text = "seasons" }
        { key = "Title" text = "Seasons" }
        { key = "Page" text = "Fields are sown from January to March, on a day of 33 F (1 C) or warmer, and their crops die in frost: a field laid out after March waits for next spring unless you press Sow now in its window. Stock [link=food][color=F0C060]food[/color][/link] and [link=firewood][color=F0C060]firewood[/color][/link] before winter. Tornadoes come with rain, never with snow." }
    ]
}
