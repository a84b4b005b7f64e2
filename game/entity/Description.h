#pragma once
// The data a component is made from: a resource shared by every entity of the same template.
#include "object/External.h"
#include "object/Type.h"

class Description : public Object::External {
    OBJECT_TYPE(Description)

    // The class of component this description makes; 0 for descriptions that only carry data
    // for the tools and the interface.
    virtual Object::Type GetComponentType() const = 0;
};
