/*
 * Connects one running game to the disaster code. WireDisasters keeps one bundle per GameLoop in a
 * static map: an adapter that answers session questions from the loop, the host calls, and a
 * DisasterServices record pointing at both and at the loop's own objects. Installing fills that
 * record and makes it current; uninstalling withdraws and destroys it. The adapter holds a plain
 * reference to its loop, so the bundle must be taken down before the loop is gone.
 */
#include "game/session/GameLoopDisaster.h"

#include <cctype>
#include <map>
#include <memory>
#include <string>

#include "game/disaster/DisasterServices.h"
#include "game/disaster/HostCalls.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/session/EventLog.h"
#include "game/session/GameLoop.h"
#include "game/terrain/Environment.h"
#include "game/tools/Toolbar.h"
#include "ui/StringTable.h"

namespace {

// The weather outcome under which rain or snow falls.
constexpr int32 PrecipitationOutcome = 0;

class DisasterCalls : public DisasterSession {
public:
    explicit DisasterCalls(GameLoop& loop) : m_loop(loop) {}
    uint32 GetDisabledDisasters() override { return m_loop.GetFlags(); }
    System::Time GetTimeOfYear() override { return m_loop.GetTimeOfYear(); }
    // A loop without an environment counts as dry.
    bool IsPrecipitating() override {
        const Environment* environment = m_loop.GetEnvironment();
        return environment && environment->GetWeatherOutcome() == PrecipitationOutcome;
    }
    void PostEvent(int32 type, int32 kind, ComponentEntity* target, const System::String& text) override {
        EventLog* log = m_loop.GetEventLog();
        // Without a log the event is dropped.
        if (!log) return;
        if (text.IsEmpty()) log->Post(type, kind, target);
        else log->PostWithText(type, kind, target, text);
    }
    // The name the toolbar gives the building; a template without one (or without the text) is
    // named by its file name in words ("WheatField.rsc" gives "wheat field").
    System::String GetDisplayName(const ComponentEntity& entity) override {
        const ComponentDescription* templ = entity.GetTemplate();
        if (!templ) return System::String();
        if (const auto* toolbar = templ->FindDescription<ToolbarDescription>(); toolbar && toolbar->stringTable)
            if (const System::String* name = toolbar->stringTable->FindText(toolbar->nameKey.c_str()))
                return *name;
        // The colon suffix is cut first, so a slash or dot inside it cannot affect the later cuts:
        // "a/TownHall.rsc:x.y" becomes "a/TownHall.rsc", then "TownHall.rsc", then "TownHall".
        std::string path = templ->GetPath().str();
        if (const size_t colon = path.find(':'); colon != std::string::npos) path.resize(colon);
        if (const size_t slash = path.find_last_of('/'); slash != std::string::npos) path.erase(0, slash + 1);
        if (const size_t dot = path.find('.'); dot != std::string::npos) path.resize(dot);
        std::string words;
        for (char c : path) {
            // Each capital but a leading one starts a word, so "TownHall" gives "town hall" and a
            // run such as "ABTest" gives "a b test".
            if (std::isupper(static_cast<unsigned char>(c)) && !words.empty()) words += ' ';
            words += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return System::String(words.c_str());
    }

private:
    GameLoop& m_loop;
};

struct DisasterWiring {
    explicit DisasterWiring(GameLoop& loop) : session(loop) {}
    DisasterCalls session;
    HostCalls hosts;
    // Declared last, so it is destroyed before the session and hosts it points to.
    DisasterServices services;
};

std::map<const GameLoop*, std::unique_ptr<DisasterWiring>>& Wirings() {
    static std::map<const GameLoop*, std::unique_ptr<DisasterWiring>> wirings;
    return wirings;
}

}  // namespace

void WireDisasters(GameLoop& loop, bool install) {
    auto& wirings = Wirings();
    auto found = wirings.find(&loop);
    if (!install) {
        if (found == wirings.end()) return;
        // Cleared before the erase frees the record, and only when it is this loop's, so another
        // loop's installed services stay current.
        if (&DisasterServices::GetCurrent() == &found->second->services) DisasterServices::SetCurrent(nullptr);
        wirings.erase(found);
        return;
    }
    // A repeated install reuses the bundle and refreshes the pointers below.
    if (found == wirings.end()) found = wirings.emplace(&loop, std::make_unique<DisasterWiring>(loop)).first;
    DisasterWiring& wiring = *found->second;
    DisasterServices& services = wiring.services;
    services.map = loop.GetMap();
    services.registry = loop.GetTownRegistry();
    services.entities = loop.GetEntityManager();
    services.work = loop.GetWorkManager();
    services.spatial = loop.GetSpatialTree();
    // The saved game generator, not the presentation one, so that disaster draws replay from the
    // seed.
    services.random = &loop.GetGameRandom();
    services.session = &wiring.session;
    services.hosts = &wiring.hosts;
    DisasterServices::SetCurrent(&services);
}
