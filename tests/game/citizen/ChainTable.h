/*
 * Turns the queued actions of a stack into plain strings, so a test can compare a whole chain with
 * expected text. The test first fills a Names with the objects it cares about, then passes it to
 * Of, which walks the stack and calls Describe on each action. Describe picks the wording by the
 * action's runtime type and leaves the formatting of numbers, points, goods lists and headings to
 * the small helpers. Nothing here changes the stack or the actions. The exact spacing and wording
 * are what callers see, so altering a helper changes each row that uses it.
 */
#pragma once
// Reads an ActionStack back as a table: one line per group in the order the groups run (top
// first), each member of a group joined with " + ". A line names the action and what the chain
// fixed for it: animations, durations, targets, tools, goods and messages. Entities and goods are
// named by the test; anything unnamed shows as "?", none as "-".
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/citizen/ActionStack.h"
#include "game/citizen/actions/MaterialActions.h"
#include "game/citizen/actions/MoveTo.h"
#include "game/citizen/actions/NatureActions.h"
#include "game/citizen/actions/WorkActions.h"
#include "game/economy/RawMaterialDescription.h"
#include "object/TypeInfo.h"

namespace ChainTable {

// Maps object addresses to labels without owning the objects. Lookup compares addresses, so an
// object must be added through a pointer with the same address as the one its action returns; a
// cast to another base can shift it.
class Names {
public:
    // Adding the same address again replaces its label.
    void Add(const void* thing, std::string name) { m_names[thing] = std::move(name); }
    std::string Of(const void* thing) const {
        if (!thing) return "-";
        auto it = m_names.find(thing);
        return it != m_names.end() ? it->second : "?";
    }
    // Null means no particular goods and reads "all", unlike the "-" from Of. A label given by the
    // test wins over the goods' own key, and "?" is left for an item that has neither.
    std::string Goods(const ComponentDescription* item) const {
        if (!item) return "all";
        auto it = m_names.find(item);
        if (it != m_names.end()) return it->second;
        const RawMaterialDescription* g = GetGoods(item);
        return g ? std::string(g->key.str()) : "?";
    }

private:
    std::map<const void*, std::string> m_names;
};

// Values within 0.0001 of a whole number print without decimals, which hides floating point noise:
// 2.00003 gives "2", while 0.333 gives "0.33". Whole values go through int, so they must fit in
// its range.
inline std::string Number(double v) {
    char buffer[32];
    if (std::fabs(v - std::round(v)) < 1e-4) std::snprintf(buffer, sizeof buffer, "%d", int(std::lround(v)));
    else std::snprintf(buffer, sizeof buffer, "%.2f", v);
    return buffer;
}

// A heading outside -180 to 180 reads "keep"; both limits still print as numbers, so 180 gives
// "180" and 181 gives "keep".
inline std::string Heading(float h) { return h < -180.0f || h > 180.0f ? "keep" : Number(h); }

// Only x and y are shown, so two points that differ just in z read the same.
inline std::string Point(const Math::Vector3& p) { return "(" + Number(p.x) + "," + Number(p.y) + ")"; }

// Entries keep their order and are split by a comma without a space, as in "A 2,B 0.50". An empty
// list gives an empty string.
inline std::string List(const std::vector<GoodsAmount>& list, const Names& names) {
    std::string s;
    for (const GoodsAmount& g : list) s += (s.empty() ? "" : ",") + names.Goods(g.itemType) + " " + Number(g.amount);
    return s;
}

inline std::string TypeName(Object::Type type) {
    const Object::BaseTypeInfo* info = Object::Factory::GetTypeInfo(type);
    return info ? info->name : "none";
}

// The first matching branch returns, so order matters for an action that could match more than
// one. The action must not be null, since the fallback at the end dereferences it.
inline std::string Describe(const Action* a, const Names& names) {
    if (auto* m = Object::Cast<MoveTo>(static_cast<const Object::Base*>(a))) {
        char mask[16];
        // Hexadecimal without a prefix: a mask of 10 reads "A".
        std::snprintf(mask, sizeof mask, "%X", m->GetCellMask());
        std::string s = "MoveTo " + Point(m->GetTarget()) + " walk " + Number(m->GetWalkAnimation()) + " mask " + mask;
        // The default speed is 1 plus a small spread; only a chosen speed is shown.
        if (m->GetSpeedFactor() > 1.5f) s += " speed " + Number(m->GetSpeedFactor());
        return s;
    }
    if (auto* w = Object::Cast<PerformWork>(static_cast<const Object::Base*>(a))) {
        std::string s = "Work " + Heading(w->GetYaw()) + " anim " + Number(w->GetAnimation()) + " " +
                        Number(w->GetDuration().AsSecondsDouble()) + "s";
        if (w->UsesTool()) s += " wear";
        // A tag of -1 is left out of the row; 0 is still shown.
        if (w->GetTag() != -1) s += " tag " + Number(w->GetTag());
        return s;
    }
    if (auto* p = Object::Cast<PlayAnimation>(static_cast<const Object::Base*>(a)))
        return "Idle " + names.Of(p->GetTarget()) + " anim " + Number(p->GetAnimation()) + " " +
               Number(p->GetDuration().AsSecondsDouble()) + "s";
    if (auto* t = Object::Cast<ShowTool>(static_cast<const Object::Base*>(a))) return "Tool " + Number(t->GetTool());
    if (auto* t = Object::Cast<CompleteTask>(static_cast<const Object::Base*>(a)))
        return "Task " + Number(t->GetJobId()) + " " + names.Of(t->GetTarget()) + " " + Number(t->GetFlags());
    if (auto* r = Object::Cast<CompleteRoad>(static_cast<const Object::Base*>(a)))
        return "Road " + Number(r->GetCell()) + " type " + Number(r->GetNewType());
    if (auto* m = Object::Cast<SendComponentMessage>(static_cast<const Object::Base*>(a))) {
        std::string s = "Message " + names.Of(m->GetTarget()) + " " + TypeName(m->GetComponentType()) + " " +
                        Number(m->GetMessage());
        // Sender and argument appear only when set, so an argument of 0 reads the same as none.
        if (m->GetSender()) s += " from " + names.Of(m->GetSender());
        if (m->GetArgument()) s += " arg " + Number(m->GetArgument());
        return s;
    }
    if (auto* p = Object::Cast<PickupRawMaterial>(static_cast<const Object::Base*>(a)))
        return "Lift " + names.Of(p->GetPile());
    if (auto* p = Object::Cast<PickupStoredRawMaterial>(static_cast<const Object::Base*>(a)))
        return "Take " + List(p->GetList(), names) + " from " + names.Of(p->GetSource()) +
               (p->IsPartial() ? " partial" : "");
    // A null target reads "ground" here instead of the usual "-".
    if (auto* d = Object::Cast<DropOffRawMaterial>(static_cast<const Object::Base*>(a)))
        return "Deliver " + names.Goods(d->GetItemType()) + " " + Number(d->GetAmount()) + " to " +
               (d->GetTarget() ? names.Of(d->GetTarget()) : "ground") + (d->LooksElsewhere() ? " elsewhere" : "");
    if (auto* c = Object::Cast<ConsumeRawMaterial>(static_cast<const Object::Base*>(a)))
        return "Use " + List(c->GetList(), names) + " of " + names.Of(c->GetHolder()) + (c->IsReserved() ? " reserved" : "");
    if (auto* c = Object::Cast<CreateRawMaterial>(static_cast<const Object::Base*>(a)))
        return "Make " + names.Goods(c->GetItemType()) + " x" + Number(c->GetMultiplier()) + " cell " +
               Number(c->GetCell()) + " limit " + Number(c->GetSpaceLimit()) + " at " + names.Of(c->GetWorkplace()) +
               (c->IsSearching() ? " search" : "");
    if (auto* n = Object::Cast<AnimateNaturalResource>(static_cast<const Object::Base*>(a)))
        return "Animate " + names.Of(n->GetResource()) + " anim " + Number(n->GetAnimation()) + (n->Waits() ? " wait" : "");
    if (auto* n = Object::Cast<RemoveNaturalResource>(static_cast<const Object::Base*>(a)))
        return "Remove " + names.Of(n->GetResource()) + (n->IsAutoPickup() ? " auto" : "");
    if (auto* n = Object::Cast<CreateNaturalResource>(static_cast<const Object::Base*>(a)))
        return "Plant " + names.Of(n->GetTemplate()) + " at " + names.Of(n->GetSite()) + " cell " + Number(n->GetCell());
    if (auto* n = Object::Cast<HuntAnimal>(static_cast<const Object::Base*>(a))) return "Hunt " + names.Of(n->GetHuntingSpot());
    if (auto* n = Object::Cast<RemoveAnimal>(static_cast<const Object::Base*>(a))) return "Slaughter " + names.Of(n->GetAnimal());
    // An action with no branch above still gets its type name, so it stays visible in the row but
    // without its details.
    return a->TypeName();
}

// The groups in running order (top first).
inline std::vector<std::string> Of(const ActionStack& stack, const Names& names) {
    std::vector<std::string> rows;
    // The top group has the highest index, so counting down gives running order: with three
    // groups, entries 2, 1, 0 become rows 0, 1, 2.
    for (int32 i = stack.GetCount() - 1; i >= 0; --i) {
        std::string row;
        // Members of a group are linked through GetNext. A null entry would give an empty row,
        // which keeps one row per group.
        for (const Action* a = stack.GetEntry(i); a; a = a->GetNext())
            row += (row.empty() ? "" : " + ") + Describe(a, names);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace ChainTable
