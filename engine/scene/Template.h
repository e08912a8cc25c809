#pragma once
// Resource templates: JSON files in resources/ that describe a tree of named objects with their
// components and field values. Screens, views, dialogs, icons, models and scenes are templates.
//
//   {
//     "name": "GUIAlertText", "layer": "UI",
//     "rect": { "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [600, 120] },
//     "components": [ { "type": "GUIAlertText", "TextContent": "Panel/Text" } ],
//     "children": [ { "name": "Panel", "children": [ { "name": "Text", "components": [ ... ] } ] },
//                   { "template": "IconButtonDefault", "name": "Icon", "active": false } ]
//   }
//
// Object keys: name, active (default true), layer (number or name), tag, transform {position, rotation
// (Euler degrees), scale} or rect {anchorMin, anchorMax, pivot, anchoredPosition ([x, y] or [x, y, z]),
// sizeDelta, rotation, scale}, components, children, and template (an instance of another template,
// whose root takes the keys given beside it; its components list adds components). Component entries
// name their registered class in "type", may say "enabled", and set fields by name (FieldReader.h).
// References by path are resolved against the root of the template file that writes them.
#include "engine/scene/Resources.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace globe {

class GameObject;
class Transform;

class Template : public Resource {
public:
    static constexpr const char* Kind = "Template";

    // Null (with the reason in `error`) when the text is not a template.
    static std::shared_ptr<Template> Parse(std::string_view json, std::string_view path, std::string* error);

    const std::string& RootName() const;
    // Creates an instance under `parent` (a root object when null), named like the template plus
    // "(Clone)", with every reference wired; then runs the lifecycle of its shown objects.
    // Problems (unknown class or field, bad value, missing reference) are logged and skipped.
    GameObject* Instantiate(Transform* parent = nullptr) const;
    // Creates the root's children as root objects, as a scene does.
    std::vector<GameObject*> InstantiateContents() const;
    // Every problem an instance would have (unknown classes and fields, values of the wrong shape,
    // references with no target), for the content checker. Builds a copy under a hidden object of the
    // running engine, so no component is awakened, and destroys it at once.
    // `asScene` checks it as a scene is loaded: each child of the root on its own, references read from
    // that child.
    std::vector<std::string> Problems(bool asScene = false) const;

    struct Node;
    const Node& Document() const { return *root; }

private:
    std::shared_ptr<const Node> root;
    std::string rootName;
};

// Instantiates the template at a resource path; null when there is none.
GameObject* Instantiate(std::string_view templatePath, Transform* parent = nullptr);

// Registers the template kind with Resources (the engine does this at start).
void RegisterTemplateKind();

}  // namespace globe
