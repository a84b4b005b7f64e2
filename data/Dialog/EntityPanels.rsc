# The panels of the entity window, each a template the window description places into one of
# the window's slots ("slotMain", "slotSite", "slotRemoval", "slotAlternative", "slotFooter")
# with the controller that runs it.

# A citizen: who it is, what it does, and where it lives and works.
ElementDescription citizenPanel {
    kind = "group" name = "panelCitizen" layout = "column 2" text = ""
      children = [
        { kind = "group" name = "rowWho" layout = "row 4" text = ""
          children = [
            { kind = "image" name = "imageMale" rect = [ 0 0 16 16 ] text = "" sprite = "Man" }
            { kind = "image" name = "imageFemale" rect = [ 0 0 16 16 ] text = "" sprite = "Woman" }
            { kind = "text" name = "textName" rect = [ 0 0 270 16 ] text = "{0}" table = null }
          ] }
        { kind = "group" name = "rowAge" layout = "row 4" text = ""
          children = [
            { kind = "text" name = "labelAge" rect = [ 0 0 70 16 ] align = "left middle" text = "Age" color = 0xFFC8B898 table = null }
            { kind = "number" name = "numberAge" text = "" }
          ] }
        { kind = "group" name = "rowTrade" layout = "row 4" text = ""
          children = [
            { kind = "text" name = "textNameIs" rect = [ 0 0 70 16 ] align = "left middle" text = "Trade" color = 0xFFC8B898 table = null }
            { kind = "text" name = "textProfession" rect = [ 0 0 220 16 ] text = "" table = ref "Dialog/EntityText.rsc:profession" }
          ] }
        { kind = "group" name = "rowSchool" layout = "row 4" text = ""
          children = [
            { kind = "text" name = "labelSchool" rect = [ 0 0 70 16 ] align = "left middle" text = "Education" color = 0xFFC8B898 table = null }
            { kind = "text" name = "textEducatedNo" rect = [ 0 0 220 16 ] text = "Not educated" table = null }
            { kind = "text" name = "textEducatedYes" rect = [ 0 0 220 16 ] text = "Educated" table = null }
          ] }
        { kind = "group" name = "rowClothes" layout = "row 4" text = ""
          children = [
            { kind = "text" name = "labelClothes" rect = [ 0 0 70 16 ] align = "left middle" text = "Clothes" color = 0xFFC8B898 table = null }
            { kind = "text" name = "textClothing" rect = [ 0 0 220 16 ] text = "" table = ref "Dialog/EntityText.rsc:clothing" }
          ] }
        { kind = "group" name = "rowTool" layout = "row 4" text = ""
          children = [
            { kind = "text" name = "labelTool" rect = [ 0 0 70 16 ] align = "left middle" text = "Tool" color = 0xFFC8B898 table = null }
            { kind = "text" name = "textTool" rect = [ 0 0 220 16 ] text = "" table = ref "Dialog/EntityText.rsc:tool" }
          ] }
        { kind = "group" name = "rowDoing" layout = "row 4" text = ""
          children = [
            { kind = "text" name = "labelDoing" rect = [ 0 0 70 16 ] align = "left middle" text = "Doing" color = 0xFFC8B898 table = null }
            { kind = "text" name = "textAction" rect = [ 0 0 220 16 ] text = "" table = ref "Dialog/EntityText.rsc:action" }
          ] }
        { kind = "group" name = "rowHealth" layout = "row 4" text = ""
          children = [
            { kind = "text" name = "labelHealth" rect = [ 0 0 70 16 ] align = "left middle" text = "Health" color = 0xFFC8B898 tooltipText = "Health, out of five hearts: varied food and work raise it; hunger, cold, a narrow diet and idleness lower it" table = null }
            { kind = "ribbon" name = "groupHearts" layout = "row 2" text = "" tooltipText = "Health, out of five hearts: varied food and work raise it; hunger, cold, a narrow diet and idleness lower it"
              children = [
                { kind = "group" name = "heart0" rect = [ 0 0 12 12 ] layout = "free" text = ""
                  children = [
                    { kind = "image" name = "empty" rect = [ 0 0 12 12 ] text = "" sprite = "HeartEmpty" }
                    { kind = "image" name = "whole" rect = [ 0 0 12 12 ] text = "" sprite = "Heart" flags = 1 }
                    { kind = "image" name = "half" rect = [ 0 0 6 12 ] text = "" sprite = "HeartHalf" flags = 1 }
                  ] }
                { kind = "group" name = "heart1" rect = [ 0 0 12 12 ] layout = "free" text = ""
                  children = [
                    { kind = "image" name = "empty" rect = [ 0 0 12 12 ] text = "" sprite = "HeartEmpty" }
                    { kind = "image" name = "whole" rect = [ 0 0 12 12 ] text = "" sprite = "Heart" flags = 1 }
                    { kind = "image" name = "half" rect = [ 0 0 6 12 ] text = "" sprite = "HeartHalf" flags = 1 }
                  ] }
                { kind = "group" name = "heart2" rect = [ 0 0 12 12 ] layout = "free" text = ""
                  children = [
                    { kind = "image" name = "empty" rect = [ 0 0 12 12 ] text = "" sprite = "HeartEmpty" }
                    { kind = "image" name = "whole" rect = [ 0 0 12 12 ] text = "" sprite = "Heart" flags = 1 }
                    { kind = "image" name = "half" rect = [ 0 0 6 12 ] text = "" sprite = "HeartHalf" flags = 1 }
                  ] }
                { kind = "group" name = "heart3" rect = [ 0 0 12 12 ] layout = "free" text = ""
                  children = [
                    { kind = "image" name = "empty" rect = [ 0 0 12 12 ] text = "" sprite = "HeartEmpty" }
                    { kind = "image" name = "whole" rect = [ 0 0 12 12 ] text = "" sprite = "Heart" flags = 1 }
                    { kind = "image" name = "half" rect = [ 0 0 6 12 ] text = "" sprite = "HeartHalf" flags = 1 }
                  ] }
                { kind = "group" name = "heart4" rect = [ 0 0 12 12 ] layout = "free" text = ""
                  children = [
                    { kind = "image" name = "empty" rect = [ 0 0 12 12 ] text = "" sprite = "HeartEmpty" }
                    { kind = "image" name = "whole" rect = [ 0 0 12 12 ] text = "" sprite = "Heart" flags = 1 }
                    { kind = "image" name = "half" rect = [ 0 0 6 12 ] text = "" sprite = "HeartHalf" flags = 1 }
                  ] }
              ] }
          ] }
        { kind = "group" name = "rowMood" layout = "row 4" text = ""
          children = [
            { kind = "text" name = "labelMood" rect = [ 0 0 70 16 ] align = "left middle" text = "Mood" color = 0xFFC8B898 tooltipText = "Mood, out of five stars: a half star is half of one" table = null }
            { kind = "ribbon" name = "groupStars" layout = "row 2" text = "" tooltipText = "Mood, out of five stars: a half star is half of one"
              children = [
                { kind = "group" name = "star0" rect = [ 0 0 12 12 ] layout = "free" text = ""
                  children = [
                    { kind = "image" name = "empty" rect = [ 0 0 12 12 ] text = "" sprite = "StarEmpty" }
                    { kind = "image" name = "whole" rect = [ 0 0 12 12 ] text = "" sprite = "Star" flags = 1 }
                    { kind = "image" name = "half" rect = [ 0 0 6 12 ] text = "" sprite = "StarHalf" flags = 1 }
                  ] }
                { kind = "group" name = "star1" rect = [ 0 0 12 12 ] layout = "free" text = ""
                  children = [
                    { kind = "image" name = "empty" rect = [ 0 0 12 12 ] text = "" sprite = "StarEmpty" }
                    { kind = "image" name = "whole" rect = [ 0 0 12 12 ] text = "" sprite = "Star" flags = 1 }
                    { kind = "image" name = "half" rect = [ 0 0 6 12 ] text = "" sprite = "StarHalf" flags = 1 }
                  ] }
                { kind = "group" name = "star2" rect = [ 0 0 12 12 ] layout = "free" text = ""
                  children = [
                    { kind = "image" name = "empty" rect = [ 0 0 12 12 ] text = "" sprite = "StarEmpty" }
                    { kind = "image" name = "whole" rect = [ 0 0 12 12 ] text = "" sprite = "Star" flags = 1 }
                    { kind = "image" name = "half" rect = [ 0 0 6 12 ] text = "" sprite = "StarHalf" flags = 1 }
                  ] }
                { kind = "group" name = "star3" rect = [ 0 0 12 12 ] layout = "free" text = ""
                  children = [
                    { kind = "image" name = "empty" rect = [ 0 0 12 12 ] text = "" sprite = "StarEmpty" }
                    { kind = "image" name = "whole" rect = [ 0 0 12 12 ] text = "" sprite = "Star" flags = 1 }
                    { kind = "image" name = "half" rect = [ 0 0 6 12 ] text = "" sprite = "StarHalf" flags = 1 }
                  ] }
                { kind = "group" name = "star4" rect = [ 0 0 12 12 ] layout = "free" text = ""
                  children = [
                    { kind = "image" name = "empty" rect = [ 0 0 12 12 ] text = "" sprite = "StarEmpty" }
                    { kind = "image" name = "whole" rect = [ 0 0 12 12 ] text = "" sprite = "Star" flags = 1 }
                    { kind = "image" name = "half" rect = [ 0 0 6 12 ] text = "" sprite = "StarHalf" flags = 1 }
                  ] }
              ] }
          ] }
        { kind = "group" name = "rowButtons" layout = "row 4" text = ""
          children = [
            { kind = "button" name = "buttonHome" rect = [ 0 0 80 20 ] text = "Home" tooltip = null }
            { kind = "button" name = "buttonProfession" rect = [ 0 0 80 20 ] text = "Work" tooltip = null }
            { kind = "button" name = "buttonFollow" rect = [ 0 0 80 20 ] text = "Follow" tooltip = null }
          ] }
      ] }

# A workplace: its trade's workers and jobs.
ElementDescription workPlacePanel {
    kind = "group" name = "panelWork" layout = "column 2" text = ""
      children = [
        { kind = "group" name = "rowTrade" layout = "row 4" text = ""
          children = [
            { kind = "image" name = "workPlaceIcon" rect = [ 0 0 32 32 ] text = "" sprite = "Laborer" }
            { kind = "group" name = "columnCounts" layout = "column 0" text = ""
              children = [
                { kind = "label" name = "workPlaceCount" rect = [ 0 0 210 16 ] text = "Workers {0} of {1}" table = null tooltip = null }
                { kind = "text" name = "maxCount" rect = [ 0 0 210 16 ] text = "Adults in this trade: {0}" table = null }
              ] }
          ] }
        { kind = "group" name = "rowWorkers" layout = "row 4" text = ""
          children = [
            { kind = "button" name = "workerCountUp" rect = [ 0 0 60 20 ] text = "More" tooltip = null }
            { kind = "button" name = "workerCountDown" rect = [ 0 0 60 20 ] text = "Fewer" tooltip = null }
            { kind = "button" name = "workPlaceButton" rect = [ 0 0 110 20 ] text = "Next worker" tooltip = null }
          ] }
        { kind = "group" name = "rowJobs" layout = "row 4" text = ""
          children = [
            { kind = "button" name = "jobCountUp" rect = [ 0 0 90 20 ] text = "More jobs" tooltip = null }
            { kind = "button" name = "jobCountDown" rect = [ 0 0 90 20 ] text = "Fewer jobs" tooltip = null }
          ] }
      ] }

# A construction site: what is still to clear, deliver and build.
ElementDescription sitePanel {
    kind = "group" name = "panelSite" layout = "column 2" text = ""
      children = [
        { kind = "ribbon" name = "storageTable" layout = "column 1" text = ""
          children = [
            { kind = "group" name = "rowClear" layout = "row 4" text = ""
              children = [
                { kind = "text" name = "textTotal" rect = [ 0 0 250 16 ] text = "Cells cleared {0} of {1}" table = null }
              ] }
            { kind = "group" name = "rowNeed1" layout = "row 4" text = ""
              children = [
                { kind = "label" name = "labelStorage" rect = [ 0 0 150 16 ] text = "" table = ref "Dialog/EntityText.rsc:material" tooltip = null }
                { kind = "text" name = "textTotal" rect = [ 0 0 90 16 ] text = "{0} / {1}" table = null }
              ] }
            { kind = "group" name = "rowNeed2" layout = "row 4" text = ""
              children = [
                { kind = "label" name = "labelStorage" rect = [ 0 0 150 16 ] text = "" table = ref "Dialog/EntityText.rsc:material" tooltip = null }
                { kind = "text" name = "textTotal" rect = [ 0 0 90 16 ] text = "{0} / {1}" table = null }
              ] }
            { kind = "group" name = "rowNeed3" layout = "row 4" text = ""
              children = [
                { kind = "label" name = "labelStorage" rect = [ 0 0 150 16 ] text = "" table = ref "Dialog/EntityText.rsc:material" tooltip = null }
                { kind = "text" name = "textTotal" rect = [ 0 0 90 16 ] text = "{0} / {1}" table = null }
              ] }
            { kind = "group" name = "rowNeed4" layout = "row 4" text = ""
              children = [
                { kind = "label" name = "labelStorage" rect = [ 0 0 150 16 ] text = "" table = ref "Dialog/EntityText.rsc:material" tooltip = null }
                { kind = "text" name = "textTotal" rect = [ 0 0 90 16 ] text = "{0} / {1}" table = null }
              ] }
            { kind = "group" name = "rowNeed5" layout = "row 4" text = ""
              children = [
                { kind = "label" name = "labelStorage" rect = [ 0 0 150 16 ] text = "" table = ref "Dialog/EntityText.rsc:material" tooltip = null }
                { kind = "text" name = "textTotal" rect = [ 0 0 90 16 ] text = "{0} / {1}" table = null }
              ] }
          ] }
        { kind = "progress" name = "progress" rect = [ 0 0 200 16 ] text = "Progress {0}%" maximum = 1.0 }
        { kind = "check" name = "buttonPause" rect = [ 0 0 160 18 ] text = "Pause the work" tooltip = null }
        { kind = "text" name = "textNoPause" rect = [ 0 0 250 0 ] text = "No builders of its own: the town's builders put it up, going from site to site. Take builders on in the Town window's Trades page by raising Builder's People. Builders come from the laborers: with none, lower a trade you can spare there first." color = 0xFFA0A0A0 table = null }
        # The site's builders: nothing hands out the trade but this and the town hall.
        { kind = "group" name = "panelBuilders" layout = "column 2" text = ""
          controllers = [ { type = "WorkPlaceUI" config = null } ]
          children = [
            { kind = "group" name = "rowTrade" layout = "row 4" text = ""
              children = [
                { kind = "image" name = "workPlaceIcon" rect = [ 0 0 32 32 ] text = "" sprite = "Builder" }
                { kind = "group" name = "columnCounts" layout = "column 0" text = ""
                  children = [
                    { kind = "label" name = "workPlaceCount" rect = [ 0 0 210 16 ] text = "Workers {0} of {1}" table = null tooltip = null }
                    { kind = "text" name = "maxCount" rect = [ 0 0 210 16 ] text = "Adults in this trade: {0}" table = null }
                  ] }
              ] }
            { kind = "group" name = "rowWorkers" layout = "row 4" text = ""
              children = [
                { kind = "button" name = "workerCountUp" rect = [ 0 0 60 20 ] text = "More" tooltip = null }
                { kind = "button" name = "workerCountDown" rect = [ 0 0 60 20 ] text = "Fewer" tooltip = null }
                { kind = "button" name = "workPlaceButton" rect = [ 0 0 110 20 ] text = "Next worker" tooltip = null }
              ] }
            { kind = "group" name = "rowJobs" layout = "row 4" text = ""
              children = [
                { kind = "button" name = "jobCountUp" rect = [ 0 0 90 20 ] text = "More jobs" tooltip = null }
                { kind = "button" name = "jobCountDown" rect = [ 0 0 90 20 ] text = "Fewer jobs" tooltip = null }
              ] }
          ] }
      ] }

# A building being removed, replaced, burnt or left in ruins.
ElementDescription removalPanel {
    kind = "group" name = "panelRemoval" layout = "column 2" text = ""
      children = [
        { kind = "text" name = "textRemove" rect = [ 0 0 250 16 ] text = "Being taken down" table = null }
        { kind = "text" name = "textUpgrade" rect = [ 0 0 250 16 ] text = "Being replaced" table = null }
        { kind = "text" name = "textFixing" rect = [ 0 0 250 16 ] text = "Being repaired" table = null }
        { kind = "text" name = "textDamage" rect = [ 0 0 250 16 ] text = "Damaged" table = null }
        { kind = "progress" name = "progressRemove" rect = [ 0 0 200 16 ] text = "Stock left {0}%" maximum = 1.0 }
        { kind = "progress" name = "progressDestruct" rect = [ 0 0 200 16 ] text = "Taken down {0}%" maximum = 1.0 }
        { kind = "group" name = "rowRemoval" layout = "row 4" text = ""
          children = [
            { kind = "button" name = "buttonReclaim" rect = [ 0 0 80 20 ] text = "Keep it" tooltip = null }
            { kind = "button" name = "buttonRebuild" rect = [ 0 0 80 20 ] text = "Rebuild" tooltip = null }
            { kind = "button" name = "buttonDestroy" rect = [ 0 0 80 20 ] text = "Clear" tooltip = null }
          ] }
      ] }

# A house: its residents, household by household.
ElementDescription residencePanel {
    kind = "group" name = "panelResidence" layout = "column 2" text = ""
      children = [
        { kind = "group" name = "rowHeadings" layout = "row 0" padding = [ 18 0 0 0 ] text = ""
          children = [
            { kind = "text" name = "headingName" rect = [ 0 0 132 16 ] align = "left middle" text = "Name" color = 0xFFC8B898 table = null }
            { kind = "text" name = "headingAge" rect = [ 0 0 36 16 ] align = "left middle" text = "Age" color = 0xFFC8B898 table = null }
            { kind = "text" name = "headingTrade" rect = [ 0 0 110 16 ] align = "left middle" text = "Trade" color = 0xFFC8B898 table = null }
          ] }
        { kind = "table" name = "residenceTable" text = "" columns = 5
          children = [
            { kind = "group" name = "cellGo0" layout = "free" text = ""
              children = [
                { kind = "button" name = "buttonGoto" rect = [ 0 0 18 16 ] text = ">" tooltipText = "Show this resident: the camera goes to them and their own window opens" }
              ] }
            { kind = "group" name = "cellName0" layout = "free" text = ""
              children = [
                { kind = "text" name = "textName" rect = [ 0 0 116 16 ] text = "{0}" table = null }
              ] }
            { kind = "group" name = "cellSex0" layout = "row 0" text = ""
              children = [
                { kind = "image" name = "imageMale" rect = [ 0 0 16 16 ] text = "" sprite = "Man" }
                { kind = "image" name = "imageFemale" rect = [ 0 0 16 16 ] text = "" sprite = "Woman" }
              ] }
            { kind = "group" name = "cellAge0" layout = "free" text = ""
              children = [
                { kind = "text" name = "textAge" rect = [ 0 0 36 16 ] text = "{0}" table = null }
              ] }
            { kind = "group" name = "cellTrade0" layout = "free" text = ""
              children = [
                { kind = "text" name = "textProfession" rect = [ 0 0 110 16 ] text = "" table = ref "Dialog/EntityText.rsc:profession" }
              ] }
            { kind = "group" name = "cellGo1" layout = "free" text = ""
              children = [
                { kind = "button" name = "buttonGoto" rect = [ 0 0 18 16 ] text = ">" tooltipText = "Show this resident: the camera goes to them and their own window opens" }
              ] }
            { kind = "group" name = "cellName1" layout = "free" text = ""
              children = [
                { kind = "text" name = "textName" rect = [ 0 0 116 16 ] text = "{0}" table = null }
              ] }
            { kind = "group" name = "cellSex1" layout = "row 0" text = ""
              children = [
                { kind = "image" name = "imageMale" rect = [ 0 0 16 16 ] text = "" sprite = "Man" }
                { kind = "image" name = "imageFemale" rect = [ 0 0 16 16 ] text = "" sprite = "Woman" }
              ] }
            { kind = "group" name = "cellAge1" layout = "free" text = ""
              children = [
                { kind = "text" name = "textAge" rect = [ 0 0 36 16 ] text = "{0}" table = null }
              ] }
            { kind = "group" name = "cellTrade1" layout = "free" text = ""
              children = [
                { kind = "text" name = "textProfession" rect = [ 0 0 110 16 ] text = "" table = ref "Dialog/EntityText.rsc:profession" }
              ] }
            { kind = "group" name = "cellGo2" layout = "free" text = ""
              children = [
                { kind = "button" name = "buttonGoto" rect = [ 0 0 18 16 ] text = ">" tooltipText = "Show this resident: the camera goes to them and their own window opens" }
              ] }
            { kind = "group" name = "cellName2" layout = "free" text = ""
              children = [
                { kind = "text" name = "textName" rect = [ 0 0 116 16 ] text = "{0}" table = null }
              ] }
            { kind = "group" name = "cellSex2" layout = "row 0" text = ""
              children = [
                { kind = "image" name = "imageMale" rect = [ 0 0 16 16 ] text = "" sprite = "Man" }
                { kind = "image" name = "imageFemale" rect = [ 0 0 16 16 ] text = "" sprite = "Woman" }
              ] }
            { kind = "group" name = "cellAge2" layout = "free" text = ""
              children = [
                { kind = "text" name = "textAge" rect = [ 0 0 36 16 ] text = "{0}" table = null }
              ] }
            { kind = "group" name = "cellTrade2" layout = "free" text = ""
              children = [
                { kind = "text" name = "textProfession" rect = [ 0 0 110 16 ] text = "" table = ref "Dialog/EntityText.rsc:profession" }
              ] }
            { kind = "group" name = "cellGo3" layout = "free" text = ""
              children = [
                { kind = "button" name = "buttonGoto" rect = [ 0 0 18 16 ] text = ">" tooltipText = "Show this resident: the camera goes to them and their own window opens" }
              ] }
            { kind = "group" name = "cellName3" layout = "free" text = ""
              children = [
                { kind = "text" name = "textName" rect = [ 0 0 116 16 ] text = "{0}" table = null }
              ] }
            { kind = "group" name = "cellSex3" layout = "row 0" text = ""
              children = [
                { kind = "image" name = "imageMale" rect = [ 0 0 16 16 ] text = "" sprite = "Man" }
                { kind = "image" name = "imageFemale" rect = [ 0 0 16 16 ] text = "" sprite = "Woman" }
              ] }
            { kind = "group" name = "cellAge3" layout = "free" text = ""
              children = [
                { kind = "text" name = "textAge" rect = [ 0 0 36 16 ] text = "{0}" table = null }
              ] }
            { kind = "group" name = "cellTrade3" layout = "free" text = ""
              children = [
                { kind = "text" name = "textProfession" rect = [ 0 0 110 16 ] text = "" table = ref "Dialog/EntityText.rsc:profession" }
              ] }
            { kind = "group" name = "cellGo4" layout = "free" text = ""
              children = [
                { kind = "button" name = "buttonGoto" rect = [ 0 0 18 16 ] text = ">" tooltipText = "Show this resident: the camera goes to them and their own window opens" }
              ] }
            { kind = "group" name = "cellName4" layout = "free" text = ""
              children = [
                { kind = "text" name = "textName" rect = [ 0 0 116 16 ] text = "{0}" table = null }
              ] }
            { kind = "group" name = "cellSex4" layout = "row 0" text = ""
              children = [
                { kind = "image" name = "imageMale" rect = [ 0 0 16 16 ] text = "" sprite = "Man" }
                { kind = "image" name = "imageFemale" rect = [ 0 0 16 16 ] text = "" sprite = "Woman" }
              ] }
            { kind = "group" name = "cellAge4" layout = "free" text = ""
              children = [
                { kind = "text" name = "textAge" rect = [ 0 0 36 16 ] text = "{0}" table = null }
              ] }
            { kind = "group" name = "cellTrade4" layout = "free" text = ""
              children = [
                { kind = "text" name = "textProfession" rect = [ 0 0 110 16 ] text = "" table = ref "Dialog/EntityText.rsc:profession" }
              ] }
            { kind = "group" name = "cellGo5" layout = "free" text = ""
              children = [
                { kind = "button" name = "buttonGoto" rect = [ 0 0 18 16 ] text = ">" tooltipText = "Show this resident: the camera goes to them and their own window opens" }
              ] }
            { kind = "group" name = "cellName5" layout = "free" text = ""
              children = [
                { kind = "text" name = "textName" rect = [ 0 0 116 16 ] text = "{0}" table = null }
              ] }
            { kind = "group" name = "cellSex5" layout = "row 0" text = ""
              children = [
                { kind = "image" name = "imageMale" rect = [ 0 0 16 16 ] text = "" sprite = "Man" }
                { kind = "image" name = "imageFemale" rect = [ 0 0 16 16 ] text = "" sprite = "Woman" }
              ] }
            { kind = "group" name = "cellAge5" layout = "free" text = ""
              children = [
                { kind = "text" name = "textAge" rect = [ 0 0 36 16 ] text = "{0}" table = null }
              ] }
            { kind = "group" name = "cellTrade5" layout = "free" text = ""
              children = [
                { kind = "text" name = "textProfession" rect = [ 0 0 110 16 ] text = "" table = ref "Dialog/EntityText.rsc:profession" }
              ] }
          ] }
      ] }

# A building's stock, sorted by name; each count stands at the right of its box, clear of the
# longest name.
ElementDescription storagePanel {
    kind = "group" name = "panelStorage" layout = "column 2" text = ""
      children = [
        { kind = "table" name = "storageTable" text = "" columns = 2
          children = [
            { kind = "group" name = "cellGoods" layout = "row 2" padding = [ 0 0 6 0 ] text = ""
              children = [
                { kind = "label" name = "labelStorage" rect = [ 0 0 108 16 ] text = "" table = null tooltip = null }
                { kind = "number" name = "numberCount" rect = [ 0 0 36 16 ] align = "right middle" text = "" }
              ] }
          ] }
      ] }

# How full a building's storage is.
ElementDescription storageCapacityPanel {
    kind = "group" name = "panelCapacity" layout = "column 2" text = ""
      children = [
        { kind = "progress" name = "progressCapacity" rect = [ 0 0 200 16 ] text = "Full {0}%" maximum = 1.0 }
      ] }

# What a producer made this year and last, each count at the right of its box.
ElementDescription productionPanel {
    kind = "group" name = "panelProduction" layout = "column 2" text = ""
      children = [
        { kind = "group" name = "production" layout = "row 6" text = ""
          children = [
            { kind = "group" name = "thisYear" layout = "column 1" text = ""
              children = [
                { kind = "text" name = "thisYearTitle" rect = [ 0 0 120 16 ] text = "This year" table = null }
                { kind = "group" name = "thisYearRow0" layout = "row 2" text = ""
                  children = [
                    { kind = "label" name = "labelStorage" rect = [ 0 0 112 16 ] text = "" table = null tooltip = null }
                    { kind = "number" name = "numberCount" rect = [ 0 0 30 16 ] align = "right middle" text = "" }
                  ] }
                { kind = "group" name = "thisYearRow1" layout = "row 2" text = ""
                  children = [
                    { kind = "label" name = "labelStorage" rect = [ 0 0 112 16 ] text = "" table = null tooltip = null }
                    { kind = "number" name = "numberCount" rect = [ 0 0 30 16 ] align = "right middle" text = "" }
                  ] }
                { kind = "group" name = "thisYearRow2" layout = "row 2" text = ""
                  children = [
                    { kind = "label" name = "labelStorage" rect = [ 0 0 112 16 ] text = "" table = null tooltip = null }
                    { kind = "number" name = "numberCount" rect = [ 0 0 30 16 ] align = "right middle" text = "" }
                  ] }
                { kind = "group" name = "thisYearRow3" layout = "row 2" text = ""
                  children = [
                    { kind = "label" name = "labelStorage" rect = [ 0 0 112 16 ] text = "" table = null tooltip = null }
                    { kind = "number" name = "numberCount" rect = [ 0 0 30 16 ] align = "right middle" text = "" }
                  ] }
              ] }
            { kind = "group" name = "lastYear" layout = "column 1" text = ""
              children = [
                { kind = "text" name = "lastYearTitle" rect = [ 0 0 120 16 ] text = "Last year" table = null }
                { kind = "group" name = "lastYearRow0" layout = "row 2" text = ""
                  children = [
                    { kind = "label" name = "labelStorage" rect = [ 0 0 112 16 ] text = "" table = null tooltip = null }
                    { kind = "number" name = "numberCount" rect = [ 0 0 30 16 ] align = "right middle" text = "" }
                  ] }
                { kind = "group" name = "lastYearRow1" layout = "row 2" text = ""
                  children = [
                    { kind = "label" name = "labelStorage" rect = [ 0 0 112 16 ] text = "" table = null tooltip = null }
                    { kind = "number" name = "numberCount" rect = [ 0 0 30 16 ] align = "right middle" text = "" }
                  ] }
                { kind = "group" name = "lastYearRow2" layout = "row 2" text = ""
                  children = [
                    { kind = "label" name = "labelStorage" rect = [ 0 0 112 16 ] text = "" table = null tooltip = null }
                    { kind = "number" name = "numberCount" rect = [ 0 0 30 16 ] align = "right middle" text = "" }
                  ] }
                { kind = "group" name = "lastYearRow3" layout = "row 2" text = ""
                  children = [
                    { kind = "label" name = "labelStorage" rect = [ 0 0 112 16 ] text = "" table = null tooltip = null }
                    { kind = "number" name = "numberCount" rect = [ 0 0 30 16 ] align = "right middle" text = "" }
                  ] }
              ] }
          ] }
      ] }

# The recipe a workshop makes, and what is left of its output.
ElementDescription recipePanel {
    kind = "group" name = "panelRecipe" layout = "column 2" text = ""
      children = [
        { kind = "combo" name = "comboProduct" rect = [ 0 0 200 20 ] text = "" items = [ ] }
        { kind = "progress" name = "progressRemaining" rect = [ 0 0 200 16 ] text = "Working life left {0}%" maximum = 1.0 }
      ] }

# A field's crop, under a line that asks for one, and how far it has grown.
ElementDescription cropPanel {
    kind = "group" name = "panelCrop" layout = "column 2" text = ""
      children = [
        { kind = "text" name = "textChoose" rect = [ 0 0 300 16 ] align = "left middle" text = "Choose the crop to sow" table = null }
        { kind = "combo" name = "selectResource" rect = [ 0 0 200 20 ] text = "" items = [ ] }
        { kind = "progress" name = "yield" rect = [ 0 0 200 16 ] text = "Grown {0}%" maximum = 1.0 }
      ] }

# An orchard's trees and how ripe their fruit is.
ElementDescription orchardPanel {
    kind = "group" name = "panelOrchard" layout = "column 2" text = ""
      children = [
        { kind = "text" name = "textChoose" rect = [ 0 0 300 16 ] align = "left middle" text = "Choose the fruit trees to grow" table = null }
        { kind = "combo" name = "selectResource" rect = [ 0 0 200 20 ] text = "" items = [ ] }
        { kind = "progress" name = "yield" rect = [ 0 0 200 16 ] text = "Ripe {0}%" maximum = 1.0 }
      ] }

# A pasture's animals and how many it should keep.
ElementDescription pasturePanel {
    kind = "group" name = "panelPasture" layout = "column 2" text = ""
      children = [
        { kind = "text" name = "textChoose" rect = [ 0 0 300 16 ] align = "left middle" text = "Choose the animals to keep" table = null }
        { kind = "combo" name = "selectResource" rect = [ 0 0 200 20 ] text = "" items = [ ] }
        { kind = "slider" name = "slider" rect = [ 0 0 200 18 ] text = "Animals {0}, wanted {1}" minimum = 0.0 maximum = 100.0 value = 0.0 tooltip = null }
      ] }

# How many attend a school or service.
ElementDescription attendancePanel {
    kind = "group" name = "panelAttendance" layout = "column 2" text = ""
      children = [
        { kind = "progress" name = "progressAttendance" rect = [ 0 0 200 16 ] text = "Attending {0}" maximum = 15.0 }
      ] }

# How many graves are taken.
ElementDescription cemeteryPanel {
    kind = "group" name = "panelCemetery" layout = "column 2" text = ""
      children = [
        { kind = "progress" name = "progressGraves" rect = [ 0 0 200 16 ] text = "Graves {0} of {1}" maximum = 1.0 }
      ] }

# Newcomers waiting to be let in.
ElementDescription immigrationPanel {
    kind = "group" name = "panelImmigration" layout = "column 2" text = ""
      children = [
        { kind = "text" name = "textNone" rect = [ 0 0 250 16 ] text = "Nobody is waiting." table = null }
        { kind = "text" name = "textNomad" rect = [ 0 0 250 0 ] text = "{0} newcomers ask to settle in {1}." table = null }
        { kind = "group" name = "rowAnswer" layout = "row 4" text = ""
          children = [
            { kind = "button" name = "buttonAllow" rect = [ 0 0 100 20 ] text = "Let them in" tooltip = null }
            { kind = "button" name = "buttonDeny" rect = [ 0 0 100 20 ] text = "Send them on" tooltip = null }
          ] }
      ] }

# A building's warnings, one line each by status bit: 0 its site paused, 1 its work stopped, 2 what
# it makes stands in the town's stores up to the town's limit for it (firewood 200, logs 200, food
# 5000...; no store need be full), 3 short of materials, 4 without workers, 5 marked for removal, 6
# and 7 a home's larder without food or firewood.
ElementDescription statusPanel {
    kind = "group" name = "panelStatus" layout = "column 2" text = ""
      children = [
        { kind = "ribbon" name = "icons" layout = "column 2" text = ""
          children = [
            { kind = "label" name = "icon0" rect = [ 0 0 300 16 ] text = "Building paused" sprite = "SitePaused" table = null tooltip = null }
            { kind = "label" name = "icon1" rect = [ 0 0 300 16 ] text = "Work stopped" sprite = "Pause" table = null tooltip = null }
            { kind = "label" name = "icon2" rect = [ 0 0 300 16 ] text = "Stock at the town's limit" sprite = "Full" table = null tooltip = null }
            { kind = "label" name = "icon3" rect = [ 0 0 300 16 ] text = "Waiting for materials" sprite = "NoMaterials" table = null tooltip = null }
            { kind = "label" name = "icon4" rect = [ 0 0 300 16 ] text = "No workers" sprite = "NoWorkers" table = null tooltip = null }
            { kind = "label" name = "icon5" rect = [ 0 0 300 16 ] text = "To be taken down" sprite = "Demolish" table = null tooltip = null }
            { kind = "label" name = "icon6" rect = [ 0 0 300 16 ] text = "No food in the larder" sprite = "Food" table = null tooltip = null }
            { kind = "label" name = "icon7" rect = [ 0 0 300 16 ] text = "No firewood in store" sprite = "Firewood" table = null tooltip = null }
          ] }
      ] }

# A crop field's warnings: as a building's, but its work stands still until a crop is chosen.
ElementDescription cropStatusPanel {
    kind = "group" name = "panelStatus" layout = "column 2" text = ""
      children = [
        { kind = "ribbon" name = "icons" layout = "column 2" text = ""
          children = [
            { kind = "label" name = "icon0" rect = [ 0 0 300 16 ] text = "Building paused" sprite = "SitePaused" table = null tooltip = null }
            { kind = "label" name = "icon1" rect = [ 0 0 300 16 ] text = "No crop chosen yet" sprite = "CropField" table = null tooltip = null }
            { kind = "label" name = "icon2" rect = [ 0 0 300 16 ] text = "Stock at the town's limit" sprite = "Full" table = null tooltip = null }
            { kind = "label" name = "icon3" rect = [ 0 0 300 16 ] text = "Waiting for materials" sprite = "NoMaterials" table = null tooltip = null }
            { kind = "label" name = "icon4" rect = [ 0 0 300 16 ] text = "No workers" sprite = "NoWorkers" table = null tooltip = null }
            { kind = "label" name = "icon5" rect = [ 0 0 300 16 ] text = "To be taken down" sprite = "Demolish" table = null tooltip = null }
            { kind = "label" name = "icon6" rect = [ 0 0 300 16 ] text = "No food in the larder" sprite = "Food" table = null tooltip = null }
            { kind = "label" name = "icon7" rect = [ 0 0 300 16 ] text = "No firewood in store" sprite = "Firewood" table = null tooltip = null }
          ] }
      ] }

# An orchard's warnings: its work stands still until its trees are chosen.
ElementDescription orchardStatusPanel {
    kind = "group" name = "panelStatus" layout = "column 2" text = ""
      children = [
        { kind = "ribbon" name = "icons" layout = "column 2" text = ""
          children = [
            { kind = "label" name = "icon0" rect = [ 0 0 300 16 ] text = "Building paused" sprite = "SitePaused" table = null tooltip = null }
            { kind = "label" name = "icon1" rect = [ 0 0 300 16 ] text = "No fruit trees chosen yet" sprite = "Orchard" table = null tooltip = null }
            { kind = "label" name = "icon2" rect = [ 0 0 300 16 ] text = "Stock at the town's limit" sprite = "Full" table = null tooltip = null }
            { kind = "label" name = "icon3" rect = [ 0 0 300 16 ] text = "Waiting for materials" sprite = "NoMaterials" table = null tooltip = null }
            { kind = "label" name = "icon4" rect = [ 0 0 300 16 ] text = "No workers" sprite = "NoWorkers" table = null tooltip = null }
            { kind = "label" name = "icon5" rect = [ 0 0 300 16 ] text = "To be taken down" sprite = "Demolish" table = null tooltip = null }
            { kind = "label" name = "icon6" rect = [ 0 0 300 16 ] text = "No food in the larder" sprite = "Food" table = null tooltip = null }
            { kind = "label" name = "icon7" rect = [ 0 0 300 16 ] text = "No firewood in store" sprite = "Firewood" table = null tooltip = null }
          ] }
      ] }

# A pasture's warnings: its work stands still until its animals are chosen.
ElementDescription pastureStatusPanel {
    kind = "group" name = "panelStatus" layout = "column 2" text = ""
      children = [
        { kind = "ribbon" name = "icons" layout = "column 2" text = ""
          children = [
            { kind = "label" name = "icon0" rect = [ 0 0 300 16 ] text = "Building paused" sprite = "SitePaused" table = null tooltip = null }
            { kind = "label" name = "icon1" rect = [ 0 0 300 16 ] text = "No animals chosen yet" sprite = "Pasture" table = null tooltip = null }
            { kind = "label" name = "icon2" rect = [ 0 0 300 16 ] text = "Stock at the town's limit" sprite = "Full" table = null tooltip = null }
            { kind = "label" name = "icon3" rect = [ 0 0 300 16 ] text = "Waiting for materials" sprite = "NoMaterials" table = null tooltip = null }
            { kind = "label" name = "icon4" rect = [ 0 0 300 16 ] text = "No workers" sprite = "NoWorkers" table = null tooltip = null }
            { kind = "label" name = "icon5" rect = [ 0 0 300 16 ] text = "To be taken down" sprite = "Demolish" table = null tooltip = null }
            { kind = "label" name = "icon6" rect = [ 0 0 300 16 ] text = "No food in the larder" sprite = "Food" table = null tooltip = null }
            { kind = "label" name = "icon7" rect = [ 0 0 300 16 ] text = "No firewood in store" sprite = "Firewood" table = null tooltip = null }
          ] }
      ] }

# A citizen's warnings, by status bit, named as the status bar counts them: 0 no home, 1 hungry,
# 2 cold, 3 no work, 4 no tool, 5 sick.
ElementDescription citizenStatusPanel {
    kind = "group" name = "panelStatus" layout = "column 2" text = ""
      children = [
        { kind = "ribbon" name = "icons" layout = "column 2" text = ""
          children = [
            { kind = "label" name = "icon0" rect = [ 0 0 300 16 ] text = "Homeless" sprite = "NoHome" table = null tooltip = null }
            { kind = "label" name = "icon1" rect = [ 0 0 300 16 ] text = "Hungry" sprite = "Starving" table = null tooltip = null }
            { kind = "label" name = "icon2" rect = [ 0 0 300 16 ] text = "Cold" sprite = "Freezing" table = null tooltip = null }
            { kind = "label" name = "icon3" rect = [ 0 0 300 16 ] text = "Jobless" sprite = "NoWorkplace" table = null tooltip = null }
            { kind = "label" name = "icon4" rect = [ 0 0 300 16 ] text = "No tools" sprite = "NoTool" table = null tooltip = null }
            { kind = "label" name = "icon5" rect = [ 0 0 300 16 ] text = "Sick" sprite = "Sick" table = null tooltip = null }
          ] }
      ] }

# Switches a finished building's window to its other view.
ElementDescription pageTogglePanel {
    kind = "check" name = "checkPageToggle" rect = [ 0 0 120 18 ] text = "Other view" tooltip = null }

# Sows the field now.
ElementDescription switchSowPanel {
    kind = "button" name = "buttonSow" rect = [ 0 0 120 20 ] text = "Sow now" tooltip = null }

# Harvests now.
ElementDescription switchHarvestPanel {
    kind = "button" name = "buttonHarvest" rect = [ 0 0 120 20 ] text = "Harvest now" tooltip = null }

# Whether the forester plants young trees.
ElementDescription switchPlantingPanel {
    kind = "check" name = "checkPlanting" rect = [ 0 0 160 18 ] text = "Plant trees" tooltip = null }

# Whether the forester fells grown trees.
ElementDescription switchCuttingPanel {
    kind = "check" name = "checkCutting" rect = [ 0 0 160 18 ] text = "Fell trees" tooltip = null }

# Whether workers carry the output to storage themselves.
ElementDescription tradeOpenPanel {
    kind = "button" name = "buttonOpenTrade" rect = [ 0 0 160 20 ] text = "Trade with merchants" tooltip = null }

ElementDescription switchPickupPanel {
    kind = "check" name = "checkPickup" rect = [ 0 0 160 18 ] text = "Carry to storage" tooltip = null }

