#pragma once
// Sorting components into the few kinds a walk over the scene cares about, by their class: the walks that
// fill the draw list meet thousands of components a frame, and a dynamic_cast that fails is the dearest
// kind, so each class is classified once (by `classify`, with dynamic_cast) and then found by its type.
// For the main thread's walks only.
#include "engine/scene/Component.h"

#include <typeinfo>
#include <utility>
#include <vector>

namespace globe {

template <class Kind>
class ComponentKinds {
public:
    template <class Classify>
    Kind Of(const Component& c, Classify classify) {
        const std::type_info* type = &typeid(c);
        for (const auto& [known, kind] : kinds)
            if (known == type) return kind;
        const Kind kind = classify(c);
        kinds.emplace_back(type, kind);
        return kind;
    }

private:
    std::vector<std::pair<const std::type_info*, Kind>> kinds;  // a few dozen classes at most
};

}  // namespace globe
