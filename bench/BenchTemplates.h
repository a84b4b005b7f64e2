#pragma once
// What the module benchmarks build their towns from: level ground and templates described in code.
#include <string>

#include "game/entity/ComponentDescription.h"
#include "game/world/Map.h"
#include "math/Vector3.h"
#include "object/ExternalFactory.h"

namespace BenchTemplates {

class FlatGround : public MapGround {
public:
    float RayDown(float, float, Math::Vector3* normal) override {
        if (normal) *normal = Math::Vector3(0, 0, 1);
        return 0.0f;
    }
    void SetVertexHeight(float, float, float) override {}
    void RebuildGroundOverlays(Map&) override {}
};

// A component description registered under `path` and added to `templ`.
template <class T>
T* Describe(ComponentDescription* templ, const std::string& path) {
    auto* d = new T();
    Object::ExternalFactory::_singleton->Add(path, d);
    templ->GetDescriptions().Append(d);
    return d;
}

inline ComponentDescription* NewTemplate(const std::string& path) {
    auto* t = new ComponentDescription();
    Object::ExternalFactory::_singleton->Add(path, t);
    return t;
}

inline ComponentDescription* NewTemplate(const std::string& path, int32 group) {
    ComponentDescription* t = NewTemplate(path);
    t->SetUpdateGroup(group);
    return t;
}

}  // namespace BenchTemplates
