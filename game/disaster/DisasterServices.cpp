/*
 * Gives the disasters working answers when parts of the game are not installed. The host defaults
 * deny every question and change nothing, and the draws and session queries fall back to fixed
 * values, so disaster code can call them without testing for null.
 */
#include "game/disaster/DisasterServices.h"

#include "system/Random.h"

bool DisasterHosts::IsNaturalResource(const ComponentEntity&) { return false; }
bool DisasterHosts::IsGrowing(const ComponentEntity&) { return false; }
bool DisasterHosts::IsResourceClaimed(const ComponentEntity&) { return false; }
void DisasterHosts::KillCrop(ComponentEntity&) {}
void DisasterHosts::FellPlant(ComponentEntity&) {}
bool DisasterHosts::IsAnimal(const ComponentEntity&) { return false; }
bool DisasterHosts::IsAnimalTargeted(const ComponentEntity&) { return false; }
bool DisasterHosts::IsPasture(const ComponentEntity&) { return false; }
int32 DisasterHosts::CountPastureAnimals(const ComponentEntity&) { return 0; }
ComponentEntity* DisasterHosts::GetPastureAnimal(const ComponentEntity&, int32) { return nullptr; }
const ComponentDescription* DisasterHosts::GetPastureKind(const ComponentEntity&) { return nullptr; }
const ComponentDescription* DisasterHosts::GetPlantedKind(const ComponentEntity&) { return nullptr; }

// The installed hosts are looked up on each call, so a later SetCurrent takes effect at once. The
// shared defaults hold no state.
DisasterHosts& DisasterServices::Hosts() {
    static DisasterHosts defaults;
    DisasterHosts* installed = GetCurrent().hosts;
    return installed ? *installed : defaults;
}

// The test of n keeps an empty range from the generator. The 0 it gives is no valid index into an
// empty list, so callers check their count first.
int32 DisasterServices::Rand(int32 n) const { return random && n > 0 ? random->Rand(n) : 0; }
int32 DisasterServices::Rand(int32 low, int32 high) const { return random ? random->Rand(low, high) : low; }
int32 DisasterServices::RandTol(int32 n) const { return random ? random->RandTol(n) : 0; }
// Without a generator no chance may fire: every "chance > draw" test meets a draw of 1.
float DisasterServices::RandFloat() const { return random ? random->RandFloat() : 1.0f; }
// A tolerance draw of 0 means no deviation from the centre value.
float DisasterServices::RandFloatTol() const { return random ? random->RandFloatTol() : 0.0f; }

uint32 DisasterServices::GetDisabledDisasters() const { return session ? session->GetDisabledDisasters() : 0; }
// Zero time falls in month 0.
System::Time DisasterServices::GetTimeOfYear() const { return session ? session->GetTimeOfYear() : System::Time(); }
bool DisasterServices::IsPrecipitating() const { return session && session->IsPrecipitating(); }
void DisasterServices::PostEvent(int32 type, int32 kind, ComponentEntity* target, const System::String& text) const {
    if (session) session->PostEvent(type, kind, target, text);
}
