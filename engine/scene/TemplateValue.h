#pragma once
// Engine-internal: the JSON value behind a template value, and the context that reads references.
#include "engine/scene/FieldReader.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace globe {

class GameObject;

inline const nlohmann::json& JsonOf(const TemplateValue& v) { return *static_cast<const nlohmann::json*>(v.value); }
inline TemplateValue ValueOf(const nlohmann::json& j) { return TemplateValue(&j); }

class TemplateContext {
public:
    std::string templatePath;        // for messages
    GameObject* root = nullptr;      // references resolve against this object
    std::string where;               // object path and field being read, for messages
    std::vector<std::string>* problems = nullptr;

    void Problem(const std::string& what);
};

}  // namespace globe
