/*
 * Keeps a table of named inputs indexed by id and answers queries by asking the device about each
 * bound slot. Inputs are registered first, with their defaults; Load then replaces the slots of
 * those the store names and settles clashes for the rest. Lookups go through GetEntry, so an
 * unknown id reads as nothing and changes nothing. Text and store share one value format, and
 * LoadFromText parses both.
 */
#include "input/KeyMap.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "input/Device.h"
#include "input/KeyCodes.h"
#include "io/Persistence.h"

namespace Input {

namespace {

// The gate for bindings from registration, SetInput and text. Mouse axes pass as well as buttons,
// and gamepad codes 0 to 63 are kept although the device reads them as nothing.
bool ValidBinding(int32 device, int32 code) {
    if (device == DeviceKeyboard) return code >= 0 && code < KeyCount;
    if (device == DeviceMouse) return code >= 0 && code < MouseCodeCount;
    if (device == DeviceGamepad) return code >= 0 && code < 64;
    return false;
}

// GetName returns a reference, so an unknown id needs a string that outlives the call.
const System::String g_empty;

}  // namespace

// The table may have gaps, so being in range is not enough. The pointer lasts only until
// RegisterInput grows the table or ClearAll empties it.
const KeyMap::Entry* KeyMap::GetEntry(int32 id) const {
    if (id < 0 || id >= static_cast<int32>(m_entries.size()) || !m_entries[id].registered) return nullptr;
    return &m_entries[id];
}

KeyMap::Entry* KeyMap::GetEntry(int32 id) {
    return const_cast<Entry*>(static_cast<const KeyMap*>(this)->GetEntry(id));
}

void KeyMap::ClearAll() { m_entries.clear(); }

bool KeyMap::RegisterInput(int32 id, int32 device, int32 code, const System::String& name, bool flag) {
    if (id < 0 || id >= MaxInputs) return false;
    // Ids may come in any order: id 5 in an empty map makes six entries, with 0 to 4 left
    // unregistered.
    if (id >= static_cast<int32>(m_entries.size())) m_entries.resize(id + 1);
    Entry& e = m_entries[id];
    // Registering an id again wipes both slots, so a player's bindings survive only if Load runs
    // afterwards.
    e = Entry();
    e.registered = true;
    e.button = flag;
    e.name = name;
    // An impossible default leaves the input registered but unbound, and the call still succeeds.
    if (ValidBinding(device, code)) e.slots[0] = Binding{device, code};
    return true;
}

bool KeyMap::IsRegistered(int32 id) const { return GetEntry(id) != nullptr; }

// A linear search for the exact name; if two inputs share one, the lowest id wins.
int32 KeyMap::FindId(const System::String& name) const {
    for (int32 id = 0; id < static_cast<int32>(m_entries.size()); ++id)
        if (m_entries[id].registered && m_entries[id].name == name) return id;
    return -1;
}

const System::String& KeyMap::GetName(int32 id) const {
    const Entry* e = GetEntry(id);
    return e ? e->name : g_empty;
}

bool KeyMap::IsButton(int32 id) const {
    const Entry* e = GetEntry(id);
    return e && e->button;
}

bool KeyMap::Pressed(int32 map, int32 id) const {
    const Entry* e = GetEntry(id);
    if (map != 0 || !e || !m_device) return false;
    // Either slot is enough. Device -1 marks an empty slot.
    for (const Binding& b : e->slots)
        if (b.device >= 0 && m_device->Pressed(b.device, 0, b.code)) return true;
    return false;
}

// Looks at the whole device, so it can be true for a key that no input is bound to.
bool KeyMap::AnyPressed() const { return m_device && m_device->AnyPressed(); }

bool KeyMap::Released(int32 map, int32 id) const {
    const Entry* e = GetEntry(id);
    if (map != 0 || !e || !m_device) return false;
    for (const Binding& b : e->slots)
        if (b.device >= 0 && m_device->Released(b.device, 0, b.code)) return true;
    return false;
}

float KeyMap::GetValue(int32 map, int32 id) const {
    const Entry* e = GetEntry(id);
    if (map != 0 || !e || !m_device) return 0.0f;
    // Two bindings of one input: the one that says something wins (the first when both do).
    for (const Binding& b : e->slots) {
        if (b.device < 0) continue;
        float v = m_device->GetValue(b.device, 0, b.code);
        if (v != 0.0f) return v;
    }
    return 0.0f;
}

int32 KeyMap::GetDeviceForId(int32 id, int32 slot) const {
    const Entry* e = GetEntry(id);
    if (!e || slot < 0 || slot >= SlotCount) return -1;
    return e->slots[slot].device;
}

int32 KeyMap::GetInputForId(int32 id, int32 slot) const {
    const Entry* e = GetEntry(id);
    if (!e || slot < 0 || slot >= SlotCount || e->slots[slot].device < 0) return -1;
    return e->slots[slot].code;
}

// Refusing negative devices first matters: empty slots hold -1, -1 and would otherwise match. When
// several inputs share a key, the lowest id is returned.
int32 KeyMap::GetIdForDeviceInput(int32 device, int32 code) const {
    if (device < 0) return -1;
    for (int32 id = 0; id < static_cast<int32>(m_entries.size()); ++id) {
        if (!m_entries[id].registered) continue;
        for (const Binding& b : m_entries[id].slots)
            if (b.device == device && b.code == code) return id;
    }
    return -1;
}

void KeyMap::ClearInput(int32 id, int32 slot) {
    Entry* e = GetEntry(id);
    if (e && slot >= 0 && slot < SlotCount) e->slots[slot] = Binding();
}

// Clears by key rather than by slot, leaving the input's other binding alone.
void KeyMap::ClearInput(int32 id, int32 device, int32 code) {
    Entry* e = GetEntry(id);
    if (!e) return;
    for (Binding& b : e->slots)
        if (b.device == device && b.code == code) b = Binding();
}

void KeyMap::SetInput(int32 id, int32 slot, int32 device, int32 code) {
    Entry* e = GetEntry(id);
    if (!e || slot < 0 || slot >= SlotCount) return;
    // An impossible binding empties the slot, so passing device -1 unbinds it.
    if (!ValidBinding(device, code)) {
        e->slots[slot] = Binding();
        return;
    }
    // One key acts once for an input: binding it to this slot takes it from the other slot.
    for (int32 s = 0; s < SlotCount; ++s)
        if (s != slot && e->slots[s].device == device && e->slots[s].code == code) e->slots[s] = Binding();
    // Other inputs bound to the same key keep it; only this input's slots are compared.
    e->slots[slot] = Binding{device, code};
}

System::String KeyMap::SaveToText() const {
    System::String text;
    for (const Entry& e : m_entries) {
        if (!e.registered) continue;
        text += e.name;
        text += '=';
        // Both slots are written even when empty. An input with only W in slot 0 gives
        // "1:45,-1:-1".
        for (int32 s = 0; s < SlotCount; ++s) {
            if (s) text += ',';
            text += System::String::Format("%d:%d", e.slots[s].device, e.slots[s].code);
        }
        text += '\n';
    }
    return text;
}

namespace {

// "d:c" -> binding; false when the text is not two integers.
bool ParseBinding(std::string_view text, int32& device, int32& code) {
    // A string_view need not end in a null, which strtol relies on to stop, so the part is copied.
    std::string s(text);
    const char* p = s.c_str();
    char* end = nullptr;
    long d = std::strtol(p, &end, 10);
    if (end == p || *end != ':') return false;
    p = end + 1;
    long c = std::strtol(p, &end, 10);
    // Anything after the second number, even a carriage return, refuses the text.
    if (end == p || *end != '\0') return false;
    // Out-of-range numbers would wrap into real keys.
    if (d < INT32_MIN || d > INT32_MAX || c < INT32_MIN || c > INT32_MAX) return false;
    device = static_cast<int32>(d);
    code = static_cast<int32>(c);
    return true;
}

}  // namespace

// Each line is applied whole or not at all, and inputs that no line names keep their slots. A name
// must not contain '=' or a line break, because the line is split at the first of each.
void KeyMap::LoadFromText(const System::String& text) {
    std::string_view all = text;
    while (!all.empty()) {
        size_t eol = all.find('\n');
        std::string_view line = all.substr(0, eol);
        all = eol == std::string_view::npos ? std::string_view() : all.substr(eol + 1);
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        int32 id = FindId(System::String(line.substr(0, eq)));
        Entry* e = GetEntry(id);
        if (!e) continue;
        std::string_view value = line.substr(eq + 1);
        // Slots are gathered here first, so a bad second binding does not leave the first half
        // applied.
        Binding slots[SlotCount];
        bool ok = true;
        for (int32 s = 0; s < SlotCount && ok; ++s) {
            size_t comma = value.find(',');
            std::string_view part = value.substr(0, comma);
            // With no comma left the value becomes empty, so "1:45" alone fails on slot 1 and the
            // line is ignored. Text after the second binding is not looked at.
            value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
            int32 device = -1, code = -1;
            if (!ParseBinding(part, device, code)) {
                ok = false;
                break;
            }
            if (ValidBinding(device, code)) slots[s] = Binding{device, code};
            else if (device != -1) ok = false;
        }
        if (ok)
            for (int32 s = 0; s < SlotCount; ++s) e->slots[s] = slots[s];
    }
}

}  // namespace Input

namespace Input {

namespace {
constexpr const char* Section = "Input";
// The prefix keeps binding keys apart from the mouse options stored in the same section.
System::String KeyOf(const System::String& name) { return System::String("Bind.") + name; }
}  // namespace

bool KeyMap::Load() {
    // Marks the inputs the store names. The first pass must finish before clashes are settled,
    // since a later id may hold the key an earlier one has by default.
    std::vector<bool> stored(m_entries.size(), false);
    for (size_t id = 0; id < m_entries.size(); ++id) {
        Entry& e = m_entries[id];
        if (!e.registered) continue;
        System::String value;
        if (!IO::Persistence::Get(Section, KeyOf(e.name).c_str(), value)) continue;
        // Reuses the text parser by rebuilding its line; a value it refuses leaves the slots as
        // they were.
        LoadFromText(e.name + "=" + value);
        stored[id] = true;
    }
    // An input the store does not name (new since the file was written) keeps its default only
    // where the player has not given that key to another input: one key, one input.
    for (size_t id = 0; id < m_entries.size(); ++id) {
        // If a stored input holds Space and a new one defaults to Space, the new one loses it. Two
        // inputs that are both absent from the store may still share a default.
        if (!m_entries[id].registered || stored[id]) continue;
        for (Binding& mine : m_entries[id].slots) {
            if (mine.device < 0) continue;
            for (size_t other = 0; other < m_entries.size() && mine.device >= 0; ++other) {
                if (!stored[other]) continue;
                for (const Binding& theirs : m_entries[other].slots)
                    if (theirs.device == mine.device && theirs.code == mine.code) mine = Binding();
            }
        }
    }
    return true;
}

// Empty slots are stored as -1:-1, so a key the player cleared stays cleared after Load instead of
// returning to its default.
bool KeyMap::Save() const {
    for (const Entry& e : m_entries) {
        if (!e.registered) continue;
        System::String value;
        for (int32 s = 0; s < SlotCount; ++s) {
            if (s) value += ',';
            value += System::String::Format("%d:%d", e.slots[s].device, e.slots[s].code);
        }
        IO::Persistence::Set(Section, KeyOf(e.name).c_str(), value);
    }
    return true;
}

}  // namespace Input
