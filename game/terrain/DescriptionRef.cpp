/*
 * Turns a file name into a cached template pointer, and repeats the lookup only when the factory's
 * load generation differs from the stamp.
 */
#include "game/terrain/DescriptionRef.h"

#include "game/entity/ComponentDescription.h"
#include "game/entity/FieldError.h"
#include "io/Serializer.h"
#include "object/ExternalFactory.h"

int32 DescriptionRef::Resolve() {
    Object::ExternalFactory* factory = Object::ExternalFactory::_singleton;
    if (!factory) return stamp;
    if (stamp != factory->GetLoadGeneration()) {
        // Our factory loads lazily, so a template nobody loaded yet is loaded here.
        Object::External* found = fileName.IsEmpty() ? nullptr : factory->FindOrLoadQuietly(fileName);
        description = Object::Cast<ComponentDescription>(static_cast<Object::Base*>(found));
        // Asked again after the lookup, since loading the template can itself move the generation;
        // the earlier number would force a needless second lookup.
        stamp = factory->GetLoadGeneration();
    }
    return stamp;
}

void DescriptionRef::Serialize(IO::Serializer& s, const char* label, bool required) {
    s.Serialize(fileName, label);
    if (!s.IsReading() || s.IsDependencyPass() || s.HasFailed()) return;
    // The name just read may differ while the generation stands still, so the old stamp must not
    // vouch for the cached pointer.
    stamp = -1;
    Resolve();
    if (fileName.IsEmpty()) {
        if (required) EntityIO::FailField(s, label, "a start condition needs this entity template");
    } else if (!description) {
        EntityIO::FailField(s, label, System::String::Format("\"%s\" is not an entity template", fileName.c_str()));
    }
}
