/*
 * Prints each content problem to stderr once and keeps its text for later reading. The set of
 * pairs seen and the list of reports live in one static state and are cleared together.
 */
#include "game/town/ContentReport.h"

#include <cstdio>
#include <set>
#include <utility>

#include "game/entity/ComponentEntity.h"

namespace {
struct State {
    std::set<std::pair<uint64, std::string>> seen;
    std::vector<std::string> reports;
};
State& GetState() {
    static State state;
    return state;
}
}  // namespace

bool ContentReport::Once(const ComponentEntity* entity, const char* what) {
    const ComponentDescription* templ = entity ? entity->GetTemplate() : nullptr;
    // Entities without a template share key 0, so a text is reported once for all of them.
    const uint64 key = templ ? templ->GetOrderSerial() : 0;
    State& state = GetState();
    if (!state.seen.insert({key, what}).second) return false;
    std::string text = std::string("content: ") + what;
    if (templ) text += std::string(" (") + templ->GetPath().c_str() + ")";
    std::fprintf(stderr, "%s\n", text.c_str());
    state.reports.push_back(text);
    return true;
}

const std::vector<std::string>& ContentReport::GetReports() { return GetState().reports; }

void ContentReport::Clear() {
    GetState().seen.clear();
    GetState().reports.clear();
}
