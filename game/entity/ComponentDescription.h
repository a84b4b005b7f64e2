#pragma once
// The template of a whole game object: the ordered descriptions its components are made from and
// the update group in which it gets its slow updates.
#include "collection/Array.h"
#include "game/entity/Description.h"
#include "object/ExternalPtr.h"

class ComponentDescription : public Object::External {
    OBJECT_RESOURCE_TYPE(ComponentDescription)

    ComponentDescription() = default;
    ~ComponentDescription() override = default;

    int32 GetFileVersion() const override { return 2; }
    bool Serialize(IO::Stream& stream) override;

    // 0 to 4: one of the manager's update groups; 6: none.
    int32 GetUpdateGroup() const { return m_updateGroup; }
    void SetUpdateGroup(int32 group) { m_updateGroup = group; }

    int32 GetDescriptionCount() const { return m_descriptions.GetCount(); }
    Description* GetDescription(int32 index) const { return m_descriptions[index].Get(); }
    Collection::Array<Object::ExternalPtr<Description>>& GetDescriptions() { return m_descriptions; }

    // The component class the description at index makes; 0 for an entry that makes none or that
    // failed to load.
    Object::Type GetComponentType(int32 index) const {
        const Description* d = m_descriptions[index].Get();
        return d ? d->GetComponentType() : Object::Type();
    }

    // The first description whose class is exactly T (a subclass of T is not found).
    template <class T>
    T* FindDescription() const {
        const Object::Type type = T::GetStaticType();
        for (const auto& d : m_descriptions)
            if (d.Get() && d->Type() == type) return static_cast<T*>(static_cast<Object::Base*>(d.Get()));
        return nullptr;
    }
    // Other parts of the game call the same lookup by this name.
    template <class T>
    T* GetDescription() const {
        return FindDescription<T>();
    }

private:
    int32 m_updateGroup = 6;
    Collection::Array<Object::ExternalPtr<Description>> m_descriptions;
};

// count template references in a row, each in the saved reference form; the caller writes any count.
inline void SerializeComponentDescriptionRefs(IO::Serializer& s, int32 count,
                                              Object::ExternalPtr<ComponentDescription>* refs) {
    Object::ExternalPtr<ComponentDescription>::SerializeArray(s, count, refs);
}
