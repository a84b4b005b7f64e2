/*
 * Keeps the playing effects in a list sorted by id, works out how loud and on which side each is
 * heard, and passes that to backend voices. Starting an effect, changing its emitters and pausing
 * its channel all lead to Mix, which starts the voice the first time a backend is there and
 * updates it afterwards. Update moves the clocks on, drops finished one-shots and mixes the rest,
 * so a changed listener is heard from the next mix. Serialize replaces the list and mixes what it
 * restored, which starts those voices again.
 */
#include "audio/Scene.h"

#include <algorithm>
#include <cmath>

#include "audio/Configuration.h"
#include "audio/SoundEffect.h"
#include "io/Serializer.h"
#include "object/ExternalPtr.h"
#include "platform/Backend.h"

namespace Audio {

namespace {

// The scene's own generator starts from a fixed seed: sounds vary, runs still repeat.
constexpr uint64 SceneSeed = 0x5D1A7E5CA11ull;

float Distance(const Math::Vector3& a, const Math::Vector3& b) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

Scene::Scene() : m_random(SceneSeed) {}

Scene::Scene(uint32 voiceBit) : m_random(SceneSeed), m_voiceBit(voiceBit) {}

Scene::~Scene() { StopAll(); }

// Types outside 1 to 4 share channel 0, so the result can index m_paused unchecked: 2 stays 2, 7
// becomes 0.
int32 Scene::Channel(int32 type) { return type > 0 && type < ChannelCount ? type : 0; }

// A binary search, so m_effects must stay sorted by id. The pointer is good only until an effect
// is inserted or erased.
Scene::Effect* Scene::Find(uint32 id) {
    if (id == NoEffect) return nullptr;
    auto it = std::lower_bound(m_effects.begin(), m_effects.end(), id,
                               [](const Effect& e, uint32 key) { return e.id < key; });
    return it != m_effects.end() && it->id == id ? &*it : nullptr;
}

const Scene::Effect* Scene::Find(uint32 id) const { return const_cast<Scene*>(this)->Find(id); }

uint32 Scene::Start(const SoundEffect* sound, int32 type, System::Time time, bool is3D, const Math::Vector3& position,
                    bool saved) {
    if (!sound) return NoEffect;
    uint32 id = 0;
    if (saved) {
        // Ids count up; after a wrap (or a damaged save's counter) skip the two reserved values
        // and the ids still playing.
        id = m_nextId;
        while (id == NoEffect || id == CallersNoEffect || Find(id)) id = id == CallersNoEffect ? 1 : id + 1;
        // After id 0xFFFFFFFE the counter holds 0xFFFFFFFF, which the loop above steps over to 1
        // at the next start.
        m_nextId = id + 1;
    } else {
        id = m_nextUnsavedId;
        while (Find(id)) id = id >= LastUnsavedEffect ? FirstUnsavedEffect : id + 1;
        // Unsaved ids go round within their own range: 0x7FFFFFFF is followed by 0x40000000.
        m_nextUnsavedId = id >= LastUnsavedEffect ? FirstUnsavedEffect : id + 1;
    }
    Effect effect;
    effect.id = id;
    effect.type = type;
    effect.sound = sound;
    effect.is3D = is3D;
    effect.saved = saved;
    effect.time = time;
    effect.position = position;
    // The generator is saved: an unsaved sound plays at its own pitch rather than draw from it.
    float variation = saved ? sound->GetPitchVariation() : 0.0f;
    // A sound without variation draws nothing, so it leaves the generator where it was. The pitch
    // is settled here once and reused by every later mix.
    effect.pitch = variation > 0.0f ? 1.0f + variation * m_random.RandFloatTol() : 1.0f;
    // A new id need not be the highest: saved id 12 goes in before an unsaved 0x40000000 that is
    // already playing.
    auto at = std::lower_bound(m_effects.begin(), m_effects.end(), id,
                               [](const Effect& e, uint32 key) { return e.id < key; });
    // Mix must get the copy inside the list, because it records there that the voice has started.
    Effect& placed = *m_effects.insert(at, effect);
    Mix(placed);
    return placed.id;
}

uint32 Scene::PlayEffect(const SoundEffect* effect, int32 type, System::Time time) {
    return Start(effect, type, time, false, Math::Vector3());
}

uint32 Scene::PlayUnsavedEffect(const SoundEffect* effect, int32 type, System::Time time) {
    return Start(effect, type, time, false, Math::Vector3(), false);
}

uint32 Scene::PlayEffect3D(const SoundEffect* effect, int32 type, System::Time time, const Math::Vector3& position) {
    return Start(effect, type, time, true, position);
}

uint32 Scene::FindEffect3D(const SoundEffect* effect) const {
    if (!effect) return NoEffect;
    for (const Effect& e : m_effects)
        if (e.is3D && e.sound == effect) return e.id;
    return NoEffect;
}

uint32 Scene::FindEffectOfType(int32 type) const {
    for (const Effect& e : m_effects)
        if (e.type == type) return e.id;
    return NoEffect;
}

bool Scene::IsEffectPlaying(uint32 id) const { return Find(id) != nullptr; }

void Scene::StopVoice(Effect& effect) {
    // The flag guards against stopping a voice that was never started. Callers drop the effect
    // right afterwards, since another Mix would start its voice again.
    if (!effect.voiceStarted) return;
    if (Platform::Backend* backend = Platform::Backend::Get()) backend->StopVoice(Voice(effect.id));
    effect.voiceStarted = false;
}

void Scene::StopEffect(uint32 id) {
    Effect* effect = Find(id);
    if (!effect) return;
    StopVoice(*effect);
    // The pointer becomes an index for erase, and after this line it no longer refers to the
    // stopped effect.
    m_effects.erase(m_effects.begin() + (effect - m_effects.data()));
}

void Scene::StopAll() {
    for (Effect& e : m_effects) StopVoice(e);
    m_effects.clear();
}

void Scene::AddEmitter(uint32 id, const Math::Vector3& position, float volume) {
    Effect* effect = Find(id);
    if (!effect) return;
    // On a 2D effect the emitter is stored and counted, but Mix ignores it.
    effect->emitters.push_back(Emitter{position, volume});
    Mix(*effect);
}

void Scene::MoveEmitter(uint32 id, const Math::Vector3& from, const Math::Vector3& to) {
    Effect* effect = Find(id);
    if (!effect) return;
    // Of several emitters at the same position, only the one added first moves.
    for (Emitter& e : effect->emitters)
        if (e.position == from) {
            e.position = to;
            Mix(*effect);
            return;
        }
}

void Scene::SetEmitterVolume(uint32 id, const Math::Vector3& position, float volume) {
    Effect* effect = Find(id);
    if (!effect) return;
    for (Emitter& e : effect->emitters)
        if (e.position == position) {
            e.volume = volume;
            Mix(*effect);
            return;
        }
}

void Scene::RemoveEmitter(uint32 id, const Math::Vector3& position) {
    Effect* effect = Find(id);
    if (!effect) return;
    auto& list = effect->emitters;
    auto it = std::find_if(list.begin(), list.end(), [&](const Emitter& e) { return e.position == position; });
    if (it == list.end()) return;
    list.erase(it);
    Mix(*effect);
}

int32 Scene::GetEmitterCount(uint32 id) const {
    const Effect* effect = Find(id);
    return effect ? static_cast<int32>(effect->emitters.size()) : 0;
}

void Scene::Pause(int32 channel, bool paused) {
    if (channel < 0 || channel >= ChannelCount || m_paused[channel] == paused) return;
    m_paused[channel] = paused;
    // Mixing here passes the pause to the voices at once instead of at the next Update.
    for (Effect& e : m_effects)
        if (Channel(e.type) == channel) Mix(e);
}

bool Scene::IsPaused(int32 channel) const { return channel >= 0 && channel < ChannelCount && m_paused[channel]; }

void Scene::Mix(Effect& effect) {
    float gain = 1.0f;
    float pan = 0.0f;
    if (effect.is3D) {
        // Each source fades with its distance from the listener; together they never exceed
        // the sound's full volume. The pan is the sources' side, weighted by how loud each is.
        float panSum = 0.0f;
        auto fade = [&](const Math::Vector3& at, float volume) {
            float d = Distance(at, m_listener);
            // An emitter of volume 0.8 at distance 15 gives 0.8 * (1 - 15 / 60) = 0.6; from
            // distance 60 on it gives 0.
            float g = volume * std::max(0.0f, 1.0f - d / HearingDistance);
            // A source at the listener has no direction, and dividing by its distance could divide
            // by zero. It adds loudness but no side, which draws the pan to the centre.
            if (d > 1e-4f) {
                Math::Vector3 to = at - m_listener;
                float side = (to.x * m_listenerRight.x + to.y * m_listenerRight.y + to.z * m_listenerRight.z) / d;
                panSum += g * side;
            }
            return g;
        };
        if (effect.emitters.empty()) {
            gain = fade(effect.position, 1.0f);
        } else {
            gain = 0.0f;
            for (const Emitter& e : effect.emitters) gain += fade(e.position, e.volume);
        }
        // Worked out before gain is capped, since panSum belongs to the uncapped sum. Gains of 0.6
        // fully right and 0.2 fully left give (0.6 - 0.2) / 0.8 = 0.5.
        pan = gain > 1e-6f ? std::clamp(panSum / gain, -1.0f, 1.0f) : 0.0f;
        gain = std::min(gain, 1.0f);
    }
    const Configuration* config = Configuration::Get();
    float channel = config ? config->GetChannelVolume(effect.type) : 1.0f;
    effect.volume = effect.sound ? effect.sound->GetVolume() * channel * gain : 0.0f;
    effect.pan = pan;

    Platform::Backend* backend = Platform::Backend::Get();
    // Volume and pan are already stored, so their getters answer without a backend too.
    // voiceStarted stays false, and the first mix that finds a backend starts the voice.
    if (!backend || !effect.sound) return;
    Platform::VoiceState state;
    state.volume = effect.volume;
    state.pan = effect.pan;
    state.pitch = effect.pitch;
    state.paused = m_paused[Channel(effect.type)];
    if (!effect.voiceStarted) {
        // Starting at effect.time lets a sound begun partway, or restored from a save, go on from
        // its place.
        backend->StartVoice(Voice(effect.id), *effect.sound, effect.sound->IsLooping(), effect.time.AsSecondsDouble(), state);
        effect.voiceStarted = true;
    } else {
        backend->UpdateVoice(Voice(effect.id), state);
    }
}

void Scene::Update(System::Time dt, System::Time, System::Random&, const Math::Vector3& listener, float listenerDistance) {
    m_listener = listener;
    m_listenerDistance = listenerDistance;
    Update(dt);
}

void Scene::SetListenerRight(const Math::Vector3& right) {
    float length = std::sqrt(right.x * right.x + right.y * right.y + right.z * right.z);
    // A NaN length passes the first comparison as false, so it takes the isfinite test to keep it
    // out of the pan.
    if (length < 1e-6f || !std::isfinite(length)) return;
    m_listenerRight = Math::Vector3(right.x / length, right.y / length, right.z / length);
}

void Scene::Update(System::Time dt) {
    for (size_t i = 0; i < m_effects.size();) {
        Effect& e = m_effects[i];
        // The clock of a looping sound is not wrapped and runs on past the sound's duration.
        if (!m_paused[Channel(e.type)]) e.time += dt;
        // An effect restored without its sound ends here at the next update; Mix never started a
        // voice for it.
        bool ended = !e.sound || (!e.sound->IsLooping() && e.time >= e.sound->GetDuration());
        if (ended) {
            StopVoice(e);
            m_effects.erase(m_effects.begin() + static_cast<std::ptrdiff_t>(i));
            // The next effect has moved into slot i, so i must not advance.
            continue;
        }
        Mix(e);
        ++i;
    }
}

// 1: the scene's generator, so pitches after a load go on as in the unbroken game.
constexpr int32 AudioSceneVersion = 1;
constexpr int32 AudioSceneRandomSince = 1;

bool Scene::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, AudioSceneVersion);
    if (s.IsDependencyPass()) {
        // This pass only reports the sounds that saved effects refer to, through a local pointer,
        // and returns before the scene's state is touched.
        for (Effect& e : m_effects) {
            if (!e.saved) continue;
            SoundEffect* sound = const_cast<SoundEffect*>(e.sound);
            Object::ExternalPtr<SoundEffect>::Serialize(s, sound, "sound");
        }
        return true;
    }
    // Reading overwrites these fields before it is known whether the whole block is readable, so
    // the old values are kept for the failure path.
    const uint32 oldNextId = m_nextId;
    const System::Random oldRandom = m_random;
    // The voices must stop while the list still holds their ids. Unsaved effects end here too.
    if (s.IsReading()) StopAll();
    s.Serialize(m_nextId, "nextId");
    // A version 0 block holds no generator, so the current one carries on.
    if (s.GetVersion() >= AudioSceneRandomSince) m_random.Serialize(s, "random");
    for (bool& paused : m_paused) s.Serialize(paused, "paused");
    // Written: the saved effects alone. Read: the list the block holds.
    std::vector<Effect*> listed;
    for (Effect& e : m_effects)
        if (e.saved) listed.push_back(&e);
    int32 count = static_cast<int32>(listed.size());
    s.SerializeCount(count, "effects", 16);
    if (s.IsReading()) {
        m_effects.resize(count);
        // The pointers are taken after the resize, which may move the effects. The new entries
        // have the default saved = true, so the next save includes them.
        listed.clear();
        for (Effect& e : m_effects) listed.push_back(&e);
    }
    for (Effect* each : listed) {
        Effect& e = *each;
        s.Serialize(e.id, "id");
        s.Serialize(e.type, "type");
        s.Serialize(e.is3D, "is3D");
        SoundEffect* sound = const_cast<SoundEffect*>(e.sound);
        if (s.IsReading()) sound = nullptr;
        Object::ExternalPtr<SoundEffect>::Serialize(s, sound, "sound");
        e.sound = sound;
        e.time.Serialize(s, "time");
        e.position.Serialize(s, "position");
        s.Serialize(e.pitch, "pitch");
        int32 emitters = static_cast<int32>(e.emitters.size());
        s.SerializeCount(emitters, "emitters", 16);
        if (s.IsReading()) e.emitters.resize(emitters);
        for (Emitter& em : e.emitters) {
            em.position.Serialize(s, "position");
            s.Serialize(em.volume, "volume");
        }
    }
    if (s.IsReading()) {
        if (s.HasFailed()) {
            // Nothing of a damaged save is trusted; ids go on from where this scene was.
            m_effects.clear();
            m_nextId = oldNextId;
            m_random = oldRandom;
            for (bool& paused : m_paused) paused = false;
            return false;
        }
        // Ids must stay ordered and unique for lookups; a damaged list keeps what is sound.
        std::stable_sort(m_effects.begin(), m_effects.end(), [](const Effect& a, const Effect& b) { return a.id < b.id; });
        // unique compares neighbours only, hence the sort before it; being stable, that sort keeps
        // the first listed of two effects with the same id.
        m_effects.erase(std::unique(m_effects.begin(), m_effects.end(),
                                    [](const Effect& a, const Effect& b) { return a.id == b.id; }),
                        m_effects.end());
        std::erase_if(m_effects, [](const Effect& e) { return e.id == NoEffect || e.id == CallersNoEffect; });
        for (Effect& e : m_effects) {
            // Keeps new ids above the restored ones: a restored id 41 with a counter of 10 makes
            // the counter 42.
            if (e.id >= m_nextId) m_nextId = e.id + 1;
            e.voiceStarted = false;
            // The listener is not in the block, so this mix places the sounds around the scene's
            // current one.
            Mix(e);
        }
    }
    return !s.HasFailed();
}

const SoundEffect* Scene::GetEffectSound(uint32 id) const {
    const Effect* e = Find(id);
    return e ? e->sound : nullptr;
}

System::Time Scene::GetEffectTime(uint32 id) const {
    const Effect* e = Find(id);
    return e ? e->time : System::Time();
}

// An unknown id gives 0, as a silent effect does; IsEffectPlaying tells the two apart.
float Scene::GetEffectVolume(uint32 id) const {
    const Effect* e = Find(id);
    return e ? e->volume : 0.0f;
}

float Scene::GetEffectPan(uint32 id) const {
    const Effect* e = Find(id);
    return e ? e->pan : 0.0f;
}

}  // namespace Audio
