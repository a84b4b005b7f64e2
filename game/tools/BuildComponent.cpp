/*
 * Takes a building site from waiting for materials to the finished building, as a state machine.
 * EnterSite makes room in the storage and offers the gathering work, WaitForMaterials watches the
 * storage, StartConstruction offers the building work, and ShowProgress turns the units counted by
 * OnWorkEvent into model stages. ConsumeMaterials empties the storage on the way to the complete
 * state. The needs and the total work are scaled by multiplier, so it must be set before they are
 * asked for. stageModels and stagePickers run in parallel, with null where a part lacks the
 * component.
 */
#include "game/tools/BuildComponent.h"

#include <algorithm>

#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/StateMachine.h"
#include "game/entity/StateMachineComponent.h"
#include "game/entity/presentation/DecalComponent.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/entity/presentation/PickingComponent.h"
#include "game/entity/presentation/StatusIconComponent.h"
#include "game/tools/ClearAreaComponent.h"
#include "game/tools/ToolsLimits.h"
#include "game/town/MultiObjectComponent.h"
#include "game/town/TownRegistry.h"
#include "game/work/BuildStructure.h"
#include "game/work/GatherRawMaterials.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkLimits.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/work/WorkServices.h"
#include "io/Serializer.h"

OBJECT_REGISTER(BuildComponent, "ControllerComponent");
OBJECT_REGISTER(BuildDescription, "Description");
STATE_TABLE_REGISTER(BuildComponent);

namespace {

// Without a session the answer is false, so materials and work are then needed as usual.
bool ZeroCost() {
    WorkSession* session = WorkServices::GetCurrent().session;
    return session && (session->GetFlags() & ToolsLimits::FlagZeroCost);
}

// A fence or bridge stands for as many cells as its tool counted, not for its piece entities
// (a two-cell piece is two cells of work and goods).
int32 PieceCount(const ComponentEntity* e) {
    // The count is at least 1. A multiplier of 0 would make the needs and the work vanish, and the
    // site would finish at once.
    const auto* multi = e ? e->GetComponent<MultiObjectComponent>() : nullptr;
    return multi ? std::max(multi->segmentCount, 1) : 1;
}

}  // namespace

int32 BuildDescription::GetFileVersion() const { return ToolsLimits::BuildDescriptionFileVersion; }

Object::Type BuildDescription::GetComponentType() const { return BuildComponent::GetStaticType(); }

bool BuildDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    int32 count = static_cast<int32>(requirements.size());
    if (!s.BeginArray(count, "requirements", 4)) return false;
    if (count > ToolsLimits::MaxShownRequirements) {
        s.Fail(System::String::Format("requirements: %i materials, the placement panel shows at most %i", count,
                                      ToolsLimits::MaxShownRequirements));
        return false;
    }
    // The loop below runs over the vector itself, so on reading it must have its full length
    // first.
    if (s.IsReading()) requirements.assign(static_cast<size_t>(count), {});
    for (Requirement& r : requirements) {
        s.BeginRecord("requirement");
        s.Serialize(r.count, "count");
        r.item.Serialize(s, "item");
        s.EndRecord();
        // A negative count would always be met, even by an empty storage. Zero is allowed.
        if (s.IsReading() && !s.HasFailed() && r.count < 0) s.Fail("a requirement's count is negative");
    }
    s.EndArray();
    s.Serialize(work, "work");
    s.Serialize(multiPartNote, "multiPartNote");
    // Negative work would put the total below the starting progress, and the building would be
    // done at the first update. Zero is allowed and does the same on purpose of the data.
    if (s.IsReading() && !s.HasFailed() && work < 0) s.Fail("work is negative");
    return !s.HasFailed();
}

// A transition belongs to the state added just before it, so the order of these calls is the table
// itself.
bool BuildComponent::SetupStates() {
    using T = StateTable<BuildComponent>;
    T::AddState(WorkLimits::StateSite, T::Enter(EnterSite), nullptr, nullptr, T::Update(WaitForMaterials));
    T::AddTransition(WorkLimits::StateUnderConstruction);
    T::AddTransition(WorkLimits::StateRemoval);
    T::AddState(WorkLimits::StateUnderConstruction, T::Enter(StartConstruction), T::Exit(EndConstruction), nullptr, T::Update(ShowProgress));
    // ConsumeMaterials hangs on this transition alone: a site removed while under construction
    // keeps its goods in the storage, though EndConstruction runs on either way out.
    T::AddTransition(WorkLimits::StateComplete, ConsumeMaterials);
    T::AddTransition(WorkLimits::StateRemoval);
    T::AddState(WorkLimits::StateComplete);
    T::AddTransition(WorkLimits::StateRemoval);
    return true;
}

BuildComponent::BuildComponent() : m_node(this) { SetHooks(EntityLimits::Hook::Create | EntityLimits::Hook::AddToWorld | EntityLimits::Hook::RemoveFromWorld); }

StorageComponent* BuildComponent::GetStorage() const {
    const ComponentEntity* owner = GetOwner();
    return owner ? owner->GetComponent<StorageComponent>() : nullptr;
}

// A description with work 10 on a six-cell bridge gives 60. Without a description the total is 0,
// and ShowProgress completes the building at its first update.
int32 BuildComponent::GetTotalWork() const {
    const BuildDescription* d = GetBuildDescription();
    return (d ? d->work : 0) * multiplier;
}

// The argument is an index into the description's requirements; one out of range needs nothing. A
// count of 2 on a six-cell bridge gives 12.
int32 BuildComponent::GetNeeded(int32 requirement) const {
    const BuildDescription* d = GetBuildDescription();
    if (!d || requirement < 0 || requirement >= static_cast<int32>(d->requirements.size())) return 0;
    return d->requirements[static_cast<size_t>(requirement)].count * multiplier;
}

bool BuildComponent::IsWorkPlaceDisabled() const {
    const ComponentEntity* owner = GetOwner();
    const auto* place = owner ? owner->GetComponent<WorkPlaceComponent>() : nullptr;
    return place && !place->enabled;
}

// Without a description there is nothing to wait for. A missing storage counts as empty, so only
// requirements of zero are then met.
bool BuildComponent::HasMaterials() const {
    const BuildDescription* d = GetBuildDescription();
    if (!d) return true;
    const StorageComponent* storage = GetStorage();
    for (size_t i = 0; i < d->requirements.size(); ++i) {
        const int32 available = storage ? storage->GetAvailable(d->requirements[i].item.Get()) : 0;
        if (available < GetNeeded(static_cast<int32>(i))) return false;
    }
    return true;
}

void BuildComponent::OnAddToWorld() {
    // In a zero-cost session StartConstruction sets up the stages itself. SetupModelStages appends
    // to the lists, so calling it from both places would enter the models twice.
    if (!ZeroCost()) SetupModelStages();
    // A site that began waiting for its materials as it joined the world did so before its
    // storage set itself up as the finished building's: take the room back for the materials.
    const ComponentEntity* owner = GetOwner();
    const auto* machine = owner ? owner->GetComponent<StateMachineComponent>() : nullptr;
    if (machine && machine->GetMachine().GetState() == WorkLimits::StateSite && !HasMaterials() && !ZeroCost())
        MakeRoomForMaterials();
}

void BuildComponent::OnRemoveFromWorld() {
    // A site can leave the world while it still waits for materials, and then EndConstruction
    // never runs to strike it from the registry.
    if (TownRegistry* town = WorkServices::GetCurrent().registry) town->RemoveConstructionSite(this);
}

// Returns an empty string when the links are in order, otherwise a message for the first stage
// that points at a foreign entity. Null entries pass, as parts may lack a model or a picker.
System::String BuildComponent::LinkParts() {
    // The stages show the site's own model and its parts' models, nothing that could go alone.
    const ComponentEntity* owner = GetOwner();
    const auto* multi = owner ? owner->GetComponent<MultiObjectComponent>() : nullptr;
    const auto ownOrPart = [&](const Component* c) {
        if (!c || c->GetOwner() == owner) return true;
        return multi && multi->HasPart(c->GetOwner());
    };
    for (size_t i = 0; i < stageModels.size(); ++i) {
        if (!ownOrPart(stageModels[i]))
            return System::String::Format("model: building site stage %i shows another entity's model", static_cast<int32>(i));
        if (i < stagePickers.size() && !ownOrPart(stagePickers[i]))
            return System::String::Format("picker: building site stage %i is picked as another entity", static_cast<int32>(i));
    }
    return {};
}

void BuildComponent::OnWorkEvent(int32 message, ComponentEntity*, int32, int32) {
    // One message is one unit of work. Only the counter changes here; ShowProgress sees it at its
    // next update.
    if (message == ToolsLimits::MessageWorkUnit) ++progress;
}

// Collects the models that show the construction, the site's own first and then those of its
// parts, and puts them at mesh -1. The own model is left out when it has no mesh variants.
void BuildComponent::SetupModelStages() {
    ComponentEntity* owner = GetOwner();
    if (!owner) return;
    if (auto* model = owner->GetComponent<ModelComponent>(); model && model->GetMeshVariantCount() > 0) {
        stageModels.push_back(model);
        stagePickers.push_back(owner->GetComponent<PickingComponent>());
    }
    if (const auto* multi = owner->GetComponent<MultiObjectComponent>())
        for (ComponentEntity* part : multi->parts) {
            if (!part) continue;
            // Both entries are pushed even when null, or the index of a model would no longer find
            // its picker.
            stageModels.push_back(part->GetComponent<ModelComponent>());
            stagePickers.push_back(part->GetComponent<PickingComponent>());
        }
    for (size_t i = 0; i < stageModels.size(); ++i) {
        ModelComponent* model = stageModels[i];
        if (!model) continue;
        // A model already at -1 needs no new mesh, but its owner is still sent the event.
        if (model->meshIndex != -1) model->SetMesh(-1, true);
        else if (model->GetOwner()) model->GetOwner()->BroadcastEvent(ToolsLimits::EventMeshChanged);
        if (PickingComponent* picker = stagePickers[i]) picker->Attach();
    }
    // EnterSite sets this too, from the same count, so it does not matter which of the two runs
    // first.
    multiplier = PieceCount(owner);
}

// The picker is attached again after the mesh has been dealt with, also when the index stayed the
// same. A stage without a model is skipped.
void BuildComponent::SetStageMesh(size_t stage, int32 mesh) {
    ModelComponent* model = stageModels[stage];
    if (!model) return;
    if (model->meshIndex == mesh) {
        if (model->GetOwner()) model->GetOwner()->BroadcastEvent(ToolsLimits::EventMeshChanged);
    } else {
        model->SetMesh(mesh, true);
    }
    if (PickingComponent* picker = stage < stagePickers.size() ? stagePickers[stage] : nullptr) picker->Attach();
}

// With last set, a model of five meshes goes to index 4, the finished look; otherwise it goes to
// index 0.
void BuildComponent::ShowAllStages(bool last) {
    for (size_t i = 0; i < stageModels.size(); ++i)
        if (ModelComponent* model = stageModels[i]) SetStageMesh(i, last ? model->GetCurrentMeshCount() - 1 : 0);
}

// The storage takes the materials. What it already holds stays (a site that comes back from a
// cancelled removal keeps its delivered goods) and counts as delivered. Other goods it holds (piles
// taken in from its ground) keep their own room beside the materials', or they would leave too
// little for the materials and the site would wait for ever.
void BuildComponent::MakeRoomForMaterials() {
    StorageComponent* storage = GetStorage();
    if (!storage) return;
    const BuildDescription* d = GetBuildDescription();
    auto isMaterial = [d](const ComponentDescription* item) {
        return d && std::any_of(d->requirements.begin(), d->requirements.end(),
                                [item](const BuildDescription::Requirement& r) { return r.item.Get() == item; });
    };
    // A building that comes stocked (a home's first larder) is stocked only when the town starts
    // with it: a site the player lays out holds nothing but what is carried to it.
    if (const auto* own = storage->GetDescriptionAs<StorageDescription>(); own && own->fillOnAdd)
        for (const StorageDescription::InitialGoods& g : own->initialGoods) {
            const ComponentDescription* item = g.itemType.Get();
            // Initial goods that are also a material stay and count as delivered. The amount is
            // capped at what is there: of 10 initial units with 4 available, 4 are removed.
            if (item && !isMaterial(item)) storage->Remove(item, std::min(g.amount, storage->GetAvailable(item)));
        }
    // Sums the room in space, not units: 20 units of a material at 2 spaces each and 5 other units
    // at 1 space give 45. Goods without a raw material description take 1 space per unit and add
    // no flag.
    int32 flags = 0, capacity = 0;
    if (d)
        for (size_t i = 0; i < d->requirements.size(); ++i) {
            const RawMaterialDescription* goods = GetGoods(d->requirements[i].item.Get());
            flags |= goods ? goods->flags : 0;
            capacity += GetNeeded(static_cast<int32>(i)) * (goods ? goods->spacePerUnit : 1);
        }
    for (const StorageEntry& entry : storage->GetEntries())
        if (!isMaterial(entry.itemType)) {
            const RawMaterialDescription* goods = GetGoods(entry.itemType);
            capacity += entry.count * (goods ? goods->spacePerUnit : 1);
        }
    // Only the flags of the materials are accepted. The other goods were given room for what is
    // already there, but add no flag of their own.
    storage->SetAcceptedFlags(flags);
    // The capacity never drops below what the storage holds: with 45 worked out and 50 in use it
    // becomes 50.
    storage->SetCapacity(std::max(capacity, storage->GetUsedSpace()));
}

bool BuildComponent::EnterSite(BuildComponent& c, StateMachine& m) {
    ComponentEntity* owner = c.GetOwner();
    const WorkServices& services = WorkServices::GetCurrent();
    // Must come before HasMaterials and MakeRoomForMaterials, which both reach the needs through
    // GetNeeded and so through the multiplier.
    c.multiplier = PieceCount(owner);
    if (auto* clear = owner ? owner->GetComponent<ClearAreaComponent>() : nullptr) clear->PrepareGround();
    if (services.registry) services.registry->AddConstructionSite(&c);
    // A site that starts here, not in the clearing state, still employs builders until it stands.
    if (auto* place = owner ? owner->GetComponent<WorkPlaceComponent>() : nullptr;
        place && services.construction && place->profession != services.construction)
        place->EnterConstruction();
    // The room is made before the gathering is offered, so that the storage accepts what the
    // workers bring. A site that has its materials already, or needs none, moves straight on.
    if (!c.HasMaterials() && !ZeroCost()) {
        c.MakeRoomForMaterials();
        auto* work = owner ? owner->GetComponent<WorkComponent>() : nullptr;
        if (work) work->OfferWork(WorkLimits::MaskSiteConstruction, true, std::make_unique<GatherRawMaterials>(owner));
    } else {
        m.RequestState(WorkLimits::StateUnderConstruction);
    }
    return true;
}

bool BuildComponent::WaitForMaterials(BuildComponent& c, StateMachine& m, const System::Time&) {
    if (!c.HasMaterials()) return true;
    // Withdraw the gathering before asking for the next state, because StartConstruction offers
    // the building work on the same component.
    if (auto* work = c.GetOwner() ? c.GetOwner()->GetComponent<WorkComponent>() : nullptr) work->WithdrawWork();
    m.RequestState(WorkLimits::StateUnderConstruction);
    return true;
}

bool BuildComponent::StartConstruction(BuildComponent& c, StateMachine& m) {
    ComponentEntity* owner = c.GetOwner();
    // A site's ground mark may be faint while it waits; building paints it in full.
    if (auto* decal = owner ? owner->GetComponent<DecalComponent>() : nullptr) decal->SetAlpha(1.0f);
    // OnAddToWorld skipped the stages in this case, so they are set up here. That must come first:
    // it also sets the multiplier for GetTotalWork and fills the lists for ShowAllStages. No work
    // is offered.
    if (ZeroCost()) {
        c.SetupModelStages();
        c.progress = c.GetTotalWork();
        c.ShowAllStages(true);
        m.RequestState(WorkLimits::StateComplete);
        return true;
    }
    // The models start at their first mesh. The progress is not reset, so units already counted
    // still stand when this state is entered again.
    c.ShowAllStages(false);
    if (auto* work = owner ? owner->GetComponent<WorkComponent>() : nullptr)
        work->OfferWork(WorkLimits::MaskSiteConstruction, true, std::make_unique<BuildStructure>(owner, false));
    return true;
}

bool BuildComponent::ShowProgress(BuildComponent& c, StateMachine& m, const System::Time&) {
    const int32 total = c.GetTotalWork();
    // The total is above the progress here, so with progress counting up from 0 the division below
    // is never by zero.
    if (c.progress < total) {
        for (size_t i = 0; i < c.stageModels.size(); ++i) {
            ModelComponent* model = c.stageModels[i];
            if (!model) continue;
            const int32 meshes = model->GetCurrentMeshCount();
            const float x = static_cast<float>(c.progress) / static_cast<float>(total) * static_cast<float>(meshes);
            int32 d = static_cast<int32>(x);
            // The last mesh is the finished look and is held back until the work is done. With 5
            // meshes and a total of 60, progress 30 gives 2.5 and so mesh 2, while progress 50
            // gives 4.17, which is mesh 4 and is put back to 3. A model with a single mesh gets -1
            // until the end.
            if (d == meshes - 1) d = meshes - 2;
            // Change the mesh only when the stage changes, or the pickers would be attached again
            // at every update.
            if (d != model->meshIndex) c.SetStageMesh(i, d);
        }
        return true;
    }
    // Zero work also ends up here at the first update. The work is withdrawn and the finished
    // meshes are shown before the complete state is requested.
    if (auto* work = c.GetOwner() ? c.GetOwner()->GetComponent<WorkComponent>() : nullptr) work->WithdrawWork();
    c.ShowAllStages(true);
    m.RequestState(WorkLimits::StateComplete);
    return true;
}

// Runs when construction ends for either reason, completion or removal, so anything meant for a
// finished building alone belongs in ConsumeMaterials.
bool BuildComponent::EndConstruction(BuildComponent& c, StateMachine&) {
    ComponentEntity* owner = c.GetOwner();
    if (owner) owner->BroadcastEvent(ToolsLimits::EventConstructionEnded);
    if (TownRegistry* town = WorkServices::GetCurrent().registry) town->RemoveConstructionSite(&c);
    if (auto* icon = owner ? owner->GetComponent<StatusIconComponent>() : nullptr)
        icon->SetStatus(ToolsLimits::IconSitePaused, false);
    return true;
}

void BuildComponent::ConsumeMaterials(BuildComponent& c, StateMachine&, int32, int32) {
    StorageComponent* storage = c.GetStorage();
    if (!storage) return;
    const auto* own = storage->GetDescriptionAs<StorageDescription>();
    const BuildDescription* d = c.GetBuildDescription();
    auto isMaterial = [d](const ComponentDescription* item) {
        return d && std::any_of(d->requirements.begin(), d->requirements.end(),
                                [item](const BuildDescription::Requirement& r) { return r.item.Get() == item; });
    };
    // The materials are used up. Goods the site took in from piles on its ground that the finished
    // building stores in its own right are its first stock, not rubble.
    std::vector<StorageEntry> kept;
    TownRegistry* town = WorkServices::GetCurrent().registry;
    for (const StorageEntry& entry : storage->GetEntries()) {
        // To be kept, goods must not be a material and must share a flag with what the description
        // accepts. Without a storage description nothing is kept.
        if (own && !isMaterial(entry.itemType) && (GetGoodsFlags(entry.itemType) & own->acceptedFlags)) {
            kept.push_back(entry);
            continue;
        }
        // Counts what is about to be cleared, so goods that are neither material nor kept are
        // counted as used too, if they have a resource category.
        if (town && GetResourceCategory(entry.itemType) >= 0) town->CountUsed(entry.itemType, entry.count);
    }
    // The order matters: the kept entries are copies taken before the clearing, and Configure
    // replaces the narrow flags and capacity set by MakeRoomForMaterials before those goods are
    // added again.
    storage->Clear();
    // Its room as the description gives it, scaled by the footprint where it asks for that.
    if (own) storage->Configure(*own);
    for (const StorageEntry& entry : kept) storage->Add(entry.itemType, entry.count);
}

void BuildComponent::Persist(IO::Stream& stream) {
    ControllerComponent::Persist(stream);
    IO::Serializer s(stream, ToolsLimits::BuildVersion);
    s.Serialize(progress, "progress");
    s.Serialize(multiplier, "multiplier");
    s.Serialize(reserved, "reserved");
    int32 count = static_cast<int32>(stageModels.size());
    // The limit holds for writing as well as reading. A failure already reported by the serializer
    // is not overwritten with the count.
    if (!s.SerializeCount(count, "stages") || count > ToolsLimits::MaxSavedStages) {
        if (!s.HasFailed()) s.Fail(System::String::Format("stages: %i", count));
        return;
    }
    // The loop below fills the entries in place, so the list needs its saved length first.
    if (s.IsReading()) stageModels.assign(static_cast<size_t>(count), nullptr);
    for (ModelComponent*& model : stageModels) Object::InternalBasePtr::SerializeAs(s, model, "model");
    count = static_cast<int32>(stagePickers.size());
    if (!s.SerializeCount(count, "pickers") || count > ToolsLimits::MaxSavedStages) {
        if (!s.HasFailed()) s.Fail(System::String::Format("pickers: %i", count));
        return;
    }
    if (s.IsReading()) stagePickers.assign(static_cast<size_t>(count), nullptr);
    for (PickingComponent*& picker : stagePickers) Object::InternalBasePtr::SerializeAs(s, picker, "picker");
    // The lists run in parallel.
    if (s.IsReading()) stagePickers.resize(stageModels.size(), nullptr);
    // As in PieceCount, the multiplier may not fall below 1, or a loaded site would need neither
    // goods nor work.
    if (s.IsReading() && multiplier < 1) multiplier = 1;
}
