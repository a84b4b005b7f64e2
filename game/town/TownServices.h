#pragma once
// What the town registry and the map components ask of the running game. The game session fills
// one TownServices (the map, its overlay pictures, the session's random generator, the event log
// and the profession list) and installs it with TownServices::SetCurrent before entities join the
// world; tests give doubles. Every member may be null: the registry and components then skip what
// needs it (no events posted, no overview painted, no random choice: the first candidate).
#include "system/Types.h"

namespace IO { class Serializer; }
namespace System { class Random; }
class ComponentEntity;
class Map;
class OverlayTextures;
class Profession;
class TownRegistry;

// The event log, as far as the town posts to it.
class TownEvents {
public:
    virtual ~TownEvents() = default;
    virtual void Post(int32 type, int32 kind, ComponentEntity* target) = 0;
};

// The profession list's roles. Professions are resources owned by the game data; the town only
// keeps and compares pointers, orders them by their load serial and saves their references.
class TownProfessions {
public:
    virtual ~TownProfessions() = default;
    // The laborers' profession: every adult without a trade.
    virtual const Profession* GetGeneral() const = 0;
    virtual int32 CountListed() const = 0;
    virtual const Profession* GetListed(int32 index) const = 0;
    // A stable order for professions as map keys (their load serial).
    virtual uint64 GetOrderKey(const Profession* profession) const = 0;
    // The saved reference of a profession (reading gives null for one that does not resolve).
    virtual void SerializeRef(IO::Serializer& s, const Profession*& profession, const char* label) = 0;
};

struct TownServices {
    Map* map = nullptr;
    OverlayTextures* overlay = nullptr;
    System::Random* random = nullptr;
    TownEvents* events = nullptr;
    TownProfessions* professions = nullptr;
    TownRegistry* registry = nullptr;

    // The running game's services; an empty set when none is installed.
    static const TownServices& GetCurrent() { return s_current ? *s_current : None(); }
    static void SetCurrent(const TownServices* services) { s_current = services; }

private:
    static inline const TownServices* s_current = nullptr;
    static const TownServices& None() {
        static const TownServices none;
        return none;
    }
};
