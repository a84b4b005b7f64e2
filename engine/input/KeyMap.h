#pragma once
// Named game inputs ("Forward", "MouseLeft") bound to device inputs. Each input id has two
// binding slots; slot 0 starts with the registered default. The player's choices are kept in
// the settings store and laid over the defaults by Load.
#include <vector>

#include "system/String.h"
#include "system/Types.h"

namespace Input {

class Device;

class KeyMap {
public:
    static constexpr int32 SlotCount = 2;
    static constexpr int32 MaxInputs = 256;   // ids are small dense numbers

    explicit KeyMap(const Device* device = nullptr) : m_device(device) {}
    void SetDevice(const Device* device) { m_device = device; }

    void ClearAll();
    // Registers input id with its default binding in slot 0. flag: a button or key (true) or an
    // axis (false). An id outside 0 .. MaxInputs-1 is refused.
    bool RegisterInput(int32 id, int32 device, int32 code, const System::String& name, bool flag);

    // The player's bindings from and to the settings store (section "Input"). Stored entries for
    // ids that are not registered, or with impossible device codes, are ignored. An input the
    // store does not name loses a default key that a stored input holds.
    bool Load();
    bool Save() const;
    // The same as text, one "name=device:code,device:code" line per input.
    System::String SaveToText() const;
    void LoadFromText(const System::String& text);

    // map: the key map's player index; only 0 exists, other indices read as nothing.
    bool Pressed(int32 map, int32 id) const;
    bool Released(int32 map, int32 id) const;
    // False when no Pressed can be true this frame (nothing went down).
    bool AnyPressed() const;
    float GetValue(int32 map, int32 id) const;

    // -1 when the id or the slot is unbound.
    int32 GetDeviceForId(int32 id, int32 slot) const;
    int32 GetInputForId(int32 id, int32 slot) const;
    // The id bound to a device input in either slot; -1 when none.
    int32 GetIdForDeviceInput(int32 device, int32 code) const;
    void ClearInput(int32 id, int32 slot);
    void ClearInput(int32 id, int32 device, int32 code);
    void SetInput(int32 id, int32 slot, int32 device, int32 code);

    bool IsRegistered(int32 id) const;
    int32 FindId(const System::String& name) const;
    const System::String& GetName(int32 id) const;
    bool IsButton(int32 id) const;

private:
    struct Binding {
        int32 device = -1;
        int32 code = -1;
    };
    struct Entry {
        bool registered = false;
        bool button = false;
        System::String name;
        Binding slots[SlotCount];
    };
    const Entry* GetEntry(int32 id) const;
    Entry* GetEntry(int32 id);

    const Device* m_device;
    std::vector<Entry> m_entries;   // by id
};

}  // namespace Input
