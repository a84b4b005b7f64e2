// Content values the town could not live with, each in a copy of the game's own content: a period
// so short its catch-up loop never ends, a chance so likely it fires every step, a wildlife grid
// larger on the largest map than a save holds, a time longer than a saved timer keeps. rsccheck
// and the game both refuse each, naming the file, the field's line and the field, rather than
// hang or play a town that can never be saved. What the game refuses before it starts or plays,
// rsccheck refuses too.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ContentFolder.h"
#include "game/session/RunGame.h"
#include "system/Application.h"

namespace {

class ContentLimit : public ContentFolder {
protected:
    ContentLimit() : ContentFolder("steading_content_limit") {}

    // The game on the copied content: its exit code, its error and what it wrote on stderr.
    static std::pair<int, std::string> Play(int32 scenario = -1) {
        RunOptions options;
        options.headless = true;
        if (scenario >= 0) {
            options.scenario = scenario;
        } else {
            options.newGame = true;
            options.seed = 1;
        }
        options.months = 1;
        options.timed = true;
        RunReport report;
        ::testing::internal::CaptureStderr();
        const int code = RunGame(nullptr, options, &report);
        System::Application::ResetQuit();
        const std::string all = ::testing::internal::GetCapturedStderr();
        return {code, report.error + "\n" + all};
    }

    static std::string ReadText(const std::string& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // "file:line:" of what follows before in the file's first "before + value" (lines from 1).
    static std::string Place(const std::string& data, const std::string& file, const std::string& before,
                             const std::string& value = std::string()) {
        const std::string text = ReadText(data + "/" + file);
        const size_t at = text.find(before + value);
        if (at == std::string::npos) return file + ":?";
        const auto end = text.begin() + long(at + before.size());
        return file + ":" + std::to_string(1 + std::count(text.begin(), end, '\n')) + ":";
    }
    // The line of out that holds what, empty when none does.
    static std::string LineWith(const std::string& out, const std::string& what) {
        const size_t at = out.find(what);
        if (at == std::string::npos) return std::string();
        const size_t start = out.rfind('\n', at);
        const size_t from = start == std::string::npos ? 0 : start + 1;
        return out.substr(from, out.find('\n', at) - from);
    }
    // rsccheck and the game both refuse the copied content, naming the field on the line place names.
    static void ExpectRefusedNaming(const std::string& data, const std::string& place, const std::string& field) {
        const auto [checkCode, checked] = RscCheck(data);
        EXPECT_EQ(checkCode, 1) << checked;
        EXPECT_NE(LineWith(checked, place).find(field), std::string::npos) << place << "\n" << checked;
        const auto [code, said] = Play();
        EXPECT_EQ(code, 1) << said;
        EXPECT_NE(LineWith(said, place).find(field), std::string::npos) << place << "\n" << said;
    }
};

}  // namespace

// Every time, period and rate the content gives the town, a value too small and one too large:
// each is refused on its own line by rsccheck and by the game, as the content it is. A period
// (what a clock steps by, what a chance is spread over) is at least a game second; every one is
// at most a thousand game years, what a saved clock keeps.
TEST_F(ContentLimit, ValuesTheTownCannotKeepAreRefusedNamingFileAndField) {
    struct Case {
        const char* file;
        const char* before;   // the text before the value
        const char* value;    // the content's own value
        const char* field;    // named in the refusal
        const char* tiny;
        const char* huge;
    };
    const Case cases[] = {
        {"Template/Citizen.rsc", "healthTick = ", "6", "healthTick", "0.0000001", "1e9"},
        {"Template/Citizen.rsc", "clothingWear = 24\n", "", "happinessTick", "    happinessTick = 1e-12\n",
         "    happinessTick = 1e12\n"},
        {"Template/Citizen.rsc", "clothingWear = ", "24", "clothingWear", "-1", "1e12"},
        {"Template/Citizen.rsc", "homeErrandCooldown = ", "0.25", "homeErrandCooldown", "-1", "1e12"},
        {"Template/Citizen.rsc", "pregnancy = ", "540", "pregnancy", "-1", "1e12"},
        {"Template/Citizen.rsc", "restAfterBirth = ", "1440", "restAfterBirth", "-1", "1e12"},
        {"Template/Citizen.rsc", "restAfterBirthSpread = ", "2880", "restAfterBirthSpread", "-1", "3.6e6"},
        {"Template/Citizen.rsc", "longestSchooling = ", "1", "longestSchooling", "-1", "1e12"},
        {"Template/Citizen.rsc", "infectionHealthy = { rate = ", "4", "infectionHealthy", "1e-12", "1e12"},
        {"Template/Building/Cottage.rsc", "warmthPerFuel = ", "300", "warmthPerFuel", "1e-12", "1e12"},
        {"Template/Nature/Pine.rsc", "workTime = ", "5.0", "workTime", "-1", "1e12"},
        {"Template/Building/Woodcutter.rsc", "workTime = ", "40", "workTime", "-1", "2147483647"},
        {"Template/Animal/DeerHerd.rsc", "restBase = ", "2", "restBase", "-1", "1e12"},
        {"Template/Animal/DeerHerd.rsc", "restSpread = ", "3", "restSpread", "-1", "1e12"},
        {"Template/Animal/DeerHerd.rsc", "growthPeriod = ", "6", "growthPeriod", "1e-12", "1e12"},
        {"Template/Animal/Hen.rsc", "breedingPeriod = ", "0.15", "breedingPeriod", "-1", "1e12"},
        {"Template/Animal/Hen.rsc", "productionMonths = ", "2.0", "productionMonths", "1e-12", "1e12"},
        {"Template/Disaster/Fire.rsc", "spreadMonths = ", "0.5", "spreadMonths", "1e-12", "1e12"},
        {"Template/Disaster/Fire.rsc", "burnMonths = ", "2", "burnMonths", "-1", "1e12"},
        {"Template/Disaster/Fire.rsc", "ignitionRate = { rate = ", "60", "ignitionRate", "1e-12", "1e12"},
        {"Template/Tornado.rsc", "strikePeriod = ", "1800000", "strikePeriod", "-1", "100000000000000000"},
        {"Game/Climate/Temperate.rsc", "tornadoChance = { rate = ", "20.0", "tornadoChance", "1e-12", "1e12"},
        {"Game/Profession/Profession.rsc", "accidentRate = { rate = ", "60.0", "accidentRate", "1e-12", "1e12"},
        {"Game/Disease/Pox.rsc", "spreadInterval = ", "2.0", "spreadInterval", "1e-12", "1e12"},
        {"Template/Disaster/Murrain.rsc", "outbreakYears = ", "15", "outbreakYears", "1e-12", "1e12"},
        {"Template/Disaster/Murrain.rsc", "checkMonths = ", "1", "checkMonths", "1e-9", "1e12"},
        {"Template/Disaster/Murrain.rsc", "durationMonths = ", "4", "durationMonths", "1e-12", "1e12"},
        {"Template/Disaster/Blight.rsc", "killMonths = ", "0.5", "killMonths", "1e-9", "1e12"},
        {"Template/Nature/Oak.rsc", "growthMonths = ", "96.0", "growthMonths", "1e-9", "1e12"},
        {"Template/Nature/Pine.rsc", "seedingMonths = ", "12", "seedingMonths", "-1", "2147483647"},
        {"Template/Nature/PlumTree.rsc", "ripeningMonths = ", "3.0", "ripeningMonths", "1e-12", "1e12"},
        {"Template/Building/HuntersLodge.rsc", "huntingTime = ", "1.25", "huntingTime", "-1", "1e12"},
        {"Template/Town/Camp.rsc", "arrivalInterval = ", "12", "arrivalInterval", "-1", "1e12"},
        {"Template/Building/TradingPost.rsc", "baseInterval = ", "6.0", "baseInterval", "1e-12", "1e12"},
        {"Template/Building/Grave.rsc", "lifetimeMonths = ", "60", "lifetimeMonths", "-1", "1e12"},
        {"Template/Building/Grave.rsc", "lifetimeSpreadMonths = ", "12", "lifetimeSpreadMonths", "-1", "1e12"},
        {"Game/Scenario/Goals.rsc", "duration = ", "2", "duration", "-1", "2000000"},
    };
    const std::string data = CopyContent();
    for (const Case& c : cases) {
        for (const char* value : {c.tiny, c.huge}) {
            SCOPED_TRACE(std::string(c.file) + ": " + c.field + " = " + value);
            const std::string file = data + "/" + c.file;
            const std::string original = ReadText(file);
            const std::string from = std::string(c.before) + c.value;
            Replace(file, from, std::string(c.before) + value);
            // The field's own line: the line of the value, or of the record that holds it.
            const std::string place = Place(data, c.file, c.before, value);
            const std::string field = std::string("field '") + c.field + "'";

            ExpectRefusedNaming(data, place, field);
            std::ofstream(file, std::ios::trunc) << original;
        }
    }
}

// Refusals of other values name the file, the field's line and the field as those above do.
TEST_F(ContentLimit, RefusedValuesNameTheirFileLineAndField) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* field;
    };
    const Case cases[] = {
        {"Template/Building/Cottage.rsc", "householdCount = 1", "householdCount = 100", "householdCount"},
        {"Template/Goods/Logs.rsc", "maxWorkers = 1", "maxWorkers = -1", "maxWorkers"},
        {"Template/Nature/IronOutcrop.rsc", "cellType = 10", "cellType = 99", "cellType"},
        {"Template/Building/Chapel.rsc", "visitRadius = 3", "visitRadius = -1", "visitRadius"},
        {"Template/Town/Camp.rsc", "firstArrivalMonth = 2", "firstArrivalMonth = 12", "firstArrivalMonth"},
        {"Template/Trade/Boat.rsc", "radius = 1.2", "radius = -1", "radius"},
        {"Template/Trade/Boat.rsc", "headingBlend = 0.05", "headingBlend = 2", "headingBlend"},
        {"Template/Disaster/Murrain.rsc", "spreadRange = 8", "spreadRange = -1", "spreadRange"},
    };
    const std::string data = CopyContent();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.to);
        const std::string file = data + "/" + c.file;
        const std::string original = ReadText(file);
        Replace(file, c.from, c.to);
        const std::string place = Place(data, c.file, c.to);
        const std::string field = std::string("field '") + c.field + "'";

        ExpectRefusedNaming(data, place, field);
        std::ofstream(file, std::ios::trunc) << original;
    }
}

// What the game refuses before it starts or in play, rsccheck refuses: an empty game list, a
// scenario list that names itself, a goods pile without its jobs (nobody would carry it away).
TEST_F(ContentLimit, WhatTheGameRefusesRscCheckRefuses) {
    struct Case {
        const char* name;
        const char* file;
        const char* from;   // empty: the file is emptied
        const char* to;
        const char* checked;   // in rsccheck's refusal
        const char* said;      // in the game's
        int32 scenario;        // started with --scenario, else --new
    };
    const Case cases[] = {
        {"an empty game list", "Game/Game.rsc", "", "", "Game/Game.rsc", "Game/Game.rsc", -1},
        {"a scenario list that names itself", "Game/Scenario/ScenarioList.rsc", "ref \"Game/Scenario/Scenarios.rsc:crossroads\"",
         "ref \"Game/Scenario/ScenarioList.rsc\"", "Game/Scenario/ScenarioList.rsc: field 'resources': entry 1 ",
         "entry 1 of the scenario list is not a Scenario", 1},
        // The game meets the pile in its first month and its run fails.
        {"a goods pile without its jobs", "Template/Goods/Logs.rsc", "ref \"Template/Goods/Logs.rsc:jobs\"", "null",
         "Template/Goods/Logs.rsc: field 'descriptions'", "pile without a work component: nobody will carry it away (Template/Goods/Logs.rsc)", -1},
    };
    const std::string data = CopyContent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = data + "/" + c.file;
        const std::string original = ReadText(file);
        if (*c.from) Replace(file, c.from, c.to);
        else std::ofstream(file, std::ios::trunc).flush();

        const auto [checkCode, checked] = RscCheck(data);
        EXPECT_EQ(checkCode, 1) << checked;
        EXPECT_NE(checked.find(c.checked), std::string::npos) << checked;
        const auto [code, said] = Play(c.scenario);
        EXPECT_NE(code, 0) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        std::ofstream(file, std::ios::trunc) << original;
    }
}
