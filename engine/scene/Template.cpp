/*
 * Turns JSON documents into trees of game objects. Parse checks a text and stores its document;
 * Instantiate, InstantiateContents and Problems then share InstantiateImpl, which works in two
 * passes. Builder::Build first creates objects and components recursively and queues the component
 * field values, then ApplyFields sets them once the whole tree exists. Both passes run between the
 * engine's BeginDeferredAwake and EndDeferredAwake. The problems pointer handed down through them
 * decides whether complaints are collected or logged.
 */
#include "engine/scene/Template.h"

#include "engine/core/Log.h"
#include "engine/core/JsonText.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Layers.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/TemplateValue.h"

#include <string>

namespace globe {

using nlohmann::json;

// Defined here so that Template.h needs only a declaration of it and does not have to show the
// JSON type.
struct Template::Node {
    json doc;
};

namespace {

// A field value waiting until the whole tree exists, so that references to later objects resolve.
struct PendingField {
    Ref<Component> component;
    const FieldInfo* field;
    // Points into a template's document instead of copying the value, so that document must stay
    // alive and unchanged until ApplyFields has run.
    const json* value;
    GameObject* root;
    std::string templatePath;
    std::string where;
};

struct Builder {
    std::vector<PendingField> fields;
    std::vector<std::string>* problems;
    // Counts the Build calls now in progress, for children and nested templates alike. Each return
    // from Build must lower it again, or later siblings would hit the limit too early.
    int depth = 0;

    void Problem(const std::string& templatePath, const std::string& where, const std::string& what) {
        std::string line = templatePath + ": " + where + ": " + what;
        // A check collects the problems; a real use logs them.
        if (problems)
            problems->push_back(line);
        else
            Log::Error("template {}", line);
    }

    // An object's "name", or `fallback` (with a problem naming the file) when it is not text.
    std::string NameOf(const json& node, const std::string& tpl, const std::string& fallback) {
        auto n = node.find("name");
        if (n == node.end()) return fallback;
        if (n->is_string()) return n->get<std::string>();
        Problem(tpl, fallback, "\"name\" must be text, not " + Excerpt(*n));
        return fallback;
    }

    // Gives the value as compact JSON for a message, cut to 40 bytes plus "...". The replace
    // handler matters: without it dump throws on text that is not valid UTF-8.
    static std::string Excerpt(const json& value) {
        std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
        return text.size() > 40 ? text.substr(0, 40) + "..." : text;
    }

    // Walks up from `o` and puts each name in front, leaving out `root` itself: for Text under
    // Panel under the root, p is "Text" and then "Panel/Text". The root gives an empty path, shown
    // as "(root)".
    std::string PathOf(GameObject* root, GameObject* o) {
        std::string p;
        for (GameObject* x = o; x && x != root; x = x->Parent()) p = x->Name() + (p.empty() ? "" : "/") + p;
        return p.empty() ? "(root)" : p;
    }

    void ApplyTransform(GameObject* o, const json& node, const std::string& tpl, GameObject* root) {
        TemplateContext ctx{tpl, root, PathOf(root, o), problems};
        auto read = [&](const json& obj, const char* key, auto& out) {
            if (auto it = obj.find(key); it != obj.end()) {
                // Set before the read, so that a complaint about the value names its key, such as
                // "Panel/Text.pivot".
                ctx.where = PathOf(root, o) + "." + key;
                ReadField(ValueOf(*it), ctx, out);
                return true;
            }
            return false;
        };
        if (auto it = node.find("transform"); it != node.end() && it->is_object()) {
            Vector3 v;
            Quaternion q;
            if (read(*it, "position", v)) o->transform()->SetLocalPosition(v);
            if (read(*it, "rotation", q)) o->transform()->SetLocalRotation(q);
            if (read(*it, "scale", v)) o->transform()->SetLocalScale(v);
        }
        if (auto it = node.find("rect"); it != node.end() && it->is_object()) {
            RectTransform* rt = o->rectTransform();
            // This can happen beside "template": the object was then created from the nested file,
            // whose own root may have no "rect".
            if (!rt) {
                Problem(tpl, PathOf(root, o), "\"rect\" on an object that is not a UI object");
                return;
            }
            Vector2 v2;
            Vector3 v3;
            Quaternion q;
            if (read(*it, "anchorMin", v2)) rt->SetAnchorMin(v2);
            if (read(*it, "anchorMax", v2)) rt->SetAnchorMax(v2);
            if (read(*it, "pivot", v2)) rt->SetPivot(v2);
            if (read(*it, "sizeDelta", v2)) rt->SetSizeDelta(v2);
            // Handled apart from the other keys because its length picks the setter: [10, 20] sets
            // the 2D position, [10, 20, 5] the 3D one.
            if (auto ap = it->find("anchoredPosition"); ap != it->end()) {
                ctx.where = PathOf(root, o) + ".anchoredPosition";
                if (ap->is_array() && ap->size() == 3) {
                    if (ReadField(ValueOf(*ap), ctx, v3)) rt->SetAnchoredPosition3D(v3);
                } else if (ReadField(ValueOf(*ap), ctx, v2)) {
                    rt->SetAnchoredPosition(v2);
                }
            }
            if (read(*it, "rotation", q)) rt->SetLocalRotation(q);
            if (read(*it, "scale", v3)) rt->SetLocalScale(v3);
        }
    }

    // Creates the components of one object but queues their field values, since a reference may
    // name an object that is not built yet. A bad entry, unknown class or unknown field is
    // reported and skipped, and the rest of the list still applies.
    void AddComponents(GameObject* o, const json& node, const std::string& tpl, GameObject* root) {
        auto it = node.find("components");
        if (it == node.end()) return;
        if (!it->is_array()) {
            Problem(tpl, PathOf(root, o), "\"components\" must be a list");
            return;
        }
        for (const json& entry : *it) {
            // The lookup may come before the is_object test, as find on a JSON value that is not
            // an object returns end().
            auto type = entry.find("type");
            if (!entry.is_object() || type == entry.end() || !type->is_string()) {
                Problem(tpl, PathOf(root, o), "a component without \"type\"");
                continue;
            }
            std::string typeName = type->get<std::string>();
            Component* c = nullptr;
            // The object already has its transform, so such an entry adds nothing and just sets
            // fields on the existing one.
            if (typeName == "RectTransform" || typeName == "Transform") {
                c = o->transform();
            } else {
                const ClassInfo* info = ComponentRegistry::Find(typeName);
                if (!info || !info->create) {
                    Problem(tpl, PathOf(root, o), "no component class named " + typeName);
                    continue;
                }
                c = o->AddComponent(typeName);
            }
            if (!c) continue;
            const ClassInfo* info = c->Class();
            for (auto f = entry.begin(); f != entry.end(); ++f) {
                if (f.key() == "type") continue;
                if (f.key() == "enabled") {
                    if (f->is_boolean()) c->SetEnabled(f->get<bool>());
                    continue;
                }
                const FieldInfo* field = info ? info->FindField(f.key()) : nullptr;
                if (!field) {
                    Problem(tpl, PathOf(root, o), typeName + " has no field " + f.key());
                    continue;
                }
                fields.push_back({Ref<Component>(c), field, &f.value(), root, tpl,
                                  PathOf(root, o) + "." + typeName + "." + f.key()});
            }
        }
    }

    // Builds `node` (and below) under `parent`. `root` is the root object of the template file that
    // holds `node`, null when `node` is that root.
    GameObject* Build(const json& node, Transform* parent, const std::string& tpl, GameObject* root) {
        // Stops a template that contains itself from recursing without end. Plain nesting of
        // children counts as well: 64 levels are built, and the 65th is reported and gives null.
        if (++depth > 64) {
            --depth;
            Problem(tpl, "", "templates nested too deep (a template that contains itself?)");
            return nullptr;
        }
        if (!node.is_object()) {
            Problem(tpl, root ? PathOf(root, parent ? parent->gameObject() : root) : "(root)",
                    "a child that is not an object: " + Excerpt(node));
            --depth;
            return nullptr;
        }
        GameObject* o = nullptr;
        if (auto t = node.find("template"); t != node.end() && t->is_string()) {
            auto nested = Resources::Load<Template>(t->get<std::string>());
            if (!nested) {
                Problem(tpl, NameOf(node, tpl, "?"), "no template " + t->get<std::string>());
                --depth;
                return nullptr;
            }
            // Built with the nested file's path and a null root, so the references and messages of
            // that file use its own root and name. The keys written beside "template" are applied
            // afterwards and so win over those of the nested file, while the components listed
            // there are added to the ones it brought.
            o = Build(nested->Document().doc, parent, t->get<std::string>(), nullptr);
            if (!o) {
                --depth;
                return nullptr;
            }
            if (node.contains("name")) o->SetName(NameOf(node, tpl, o->Name()));
            // With a null root this node is the root of its own file, so the new object itself
            // takes that part.
            ApplyObjectKeys(o, node, tpl, root ? root : o);
            AddComponents(o, node, tpl, root ? root : o);
            --depth;
            return o;
        }
        std::string name = NameOf(node, tpl, "GameObject");
        // The key's presence alone decides this, and it has to be known here because Create takes
        // it; ApplyTransform reads the values later.
        bool rect = node.contains("rect");
        o = GameObject::Create(name, parent, rect);
        GameObject* fileRoot = root ? root : o;
        ApplyObjectKeys(o, node, tpl, fileRoot);
        AddComponents(o, node, tpl, fileRoot);
        if (auto c = node.find("children"); c != node.end()) {
            if (!c->is_array())
                Problem(tpl, PathOf(fileRoot, o), "\"children\" must be a list");
            else
                for (const json& child : *c) Build(child, o->transform(), tpl, fileRoot);
        }
        --depth;
        return o;
    }

    // Applies the keys that belong to the object and not to a component; a key that is absent
    // leaves the object as it was, which lets an instance override just some keys of its nested
    // template. A whole number is used as the layer directly, a name is looked up and must give 0
    // or more, and anything else, such as 5.5, is reported.
    void ApplyObjectKeys(GameObject* o, const json& node, const std::string& tpl, GameObject* root) {
        if (auto a = node.find("active"); a != node.end() && a->is_boolean()) o->SetActive(a->get<bool>());
        if (auto l = node.find("layer"); l != node.end()) {
            if (l->is_number_integer())
                o->SetLayer(l->get<int>());
            else if (l->is_string() && Layers::NameToLayer(l->get<std::string>()) >= 0)
                o->SetLayer(Layers::NameToLayer(l->get<std::string>()));
            else
                Problem(tpl, PathOf(root, o), "unknown layer " + l->dump());
        }
        if (auto t = node.find("tag"); t != node.end() && t->is_string()) o->SetTag(t->get<std::string>());
        ApplyTransform(o, node, tpl, root);
    }

    // The second pass. It goes through the queue in the order Build filled it, with the root and
    // location saved for each value, because by now the values of several template files are mixed
    // in one list.
    void ApplyFields() {
        for (auto& p : fields) {
            Component* c = p.component.Get();
            if (!c) continue;
            TemplateContext ctx{p.templatePath, p.root, p.where, problems};
            std::vector<std::string> local;
            // In a real use the complaints are gathered here first, then logged if the setter
            // reports failure. A check passes its own list on to the setter instead.
            if (!problems) ctx.problems = &local;
            if (!p.field->set(*c, ValueOf(*p.value), ctx) && !problems)
                for (auto& line : local) Log::Error("template {}", line);
        }
    }
};

// With `contentsOnly` the root's children are built and added to `contents`, which must then not
// be null, and the result is null. Otherwise the whole document becomes one object, which is
// returned. Without a running engine nothing is built.
GameObject* InstantiateImpl(const Template& t, const json& doc, Transform* parent, const std::string& path,
                            std::vector<std::string>* problems, bool contentsOnly,
                            std::vector<GameObject*>* contents) {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    (void)t;
    Builder b;
    b.problems = problems;
    engine->BeginDeferredAwake();
    GameObject* root = nullptr;
    if (contentsOnly) {
        if (auto c = doc.find("children"); c != doc.end() && c->is_array()) {
            for (const json& child : *c) {
                // The null root makes each child the root for its own references and message
                // paths.
                GameObject* o = b.Build(child, parent, path, nullptr);
                if (o) contents->push_back(o);
            }
        }
    } else {
        root = b.Build(doc, parent, path, nullptr);
        if (root) root->SetName(root->Name() + "(Clone)");
    }
    // Has to come before EndDeferredAwake, so that components find their fields and references set
    // when they wake.
    b.ApplyFields();
    if (contentsOnly) {
        engine->EndDeferredAwake(nullptr);
        for (GameObject* o : *contents) engine->EndDeferredAwake(o);
    } else {
        engine->EndDeferredAwake(root);
    }
    return root;
}

}  // namespace

std::shared_ptr<Template> Template::Parse(std::string_view text, std::string_view path, std::string* error) {
    json doc = ParseJsonText(text);
    if (doc.is_discarded() || !doc.is_object()) {
        if (error) *error = "not a JSON object";
        return nullptr;
    }
    // Refused here because the doc.value call below throws when "name" is there but is not text.
    if (auto n = doc.find("name"); n != doc.end() && !n->is_string()) {
        if (error) *error = "\"name\" must be text";
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    // Without a "name" the last part of the path serves: "Scenes/SceneFirst" gives "SceneFirst",
    // and a path without a slash is used whole.
    t->rootName = doc.value("name", std::string(path.substr(path.rfind('/') == std::string_view::npos
                                                                ? 0
                                                                : path.rfind('/') + 1)));
    // Written back so that Build finds it; otherwise the root object would be called "GameObject".
    if (!doc.contains("name")) doc["name"] = t->rootName;
    auto node = std::make_shared<Node>();
    node->doc = std::move(doc);
    t->root = node;
    return t;
}

const std::string& Template::RootName() const { return rootName; }

GameObject* Template::Instantiate(Transform* parent) const {
    return InstantiateImpl(*this, root->doc, parent, Path(), nullptr, false, nullptr);
}

// Just the root's "children" are used; its own components, layer, transform and other keys have no
// effect here.
std::vector<GameObject*> Template::InstantiateContents() const {
    std::vector<GameObject*> out;
    InstantiateImpl(*this, root->doc, nullptr, Path(), nullptr, true, &out);
    return out;
}

std::vector<std::string> Template::Problems(bool asScene) const {
    std::vector<std::string> problems;
    // Reported as a problem, since an empty list would mean that the template was checked and has
    // none.
    if (!Engine::Current()) return {"no engine to check the template in"};
    GameObject* holder = GameObject::Create("TemplateCheck");
    // Must be inactive before the copy is built under it, so that the checked components do not
    // wake. Destroying the holder then removes the whole copy, in scene mode too, as the children
    // are also built under it.
    holder->SetActive(false);
    std::vector<GameObject*> contents;
    InstantiateImpl(*this, root->doc, holder->transform(), Path(), &problems, asScene, &contents);
    GameObject::DestroyImmediate(holder);
    return problems;
}

GameObject* Instantiate(std::string_view templatePath, Transform* parent) {
    auto t = Resources::Load<Template>(templatePath);
    if (!t) {
        Log::Error("no template {}", templatePath);
        return nullptr;
    }
    return t->Instantiate(parent);
}

void RegisterTemplateKind() {
    Resources::RegisterKind({Template::Kind, {".json"},
                             [](std::vector<std::uint8_t> bytes, const std::filesystem::path&, std::string_view path) {
                                 std::string error;
                                 auto t = Template::Parse(std::string(bytes.begin(), bytes.end()), path, &error);
                                 // Parse gives just the reason, so the path is added here. The
                                 // cast below passes a null result on as null.
                                 if (!t) Log::Error("template {} cannot be read: {}", path, error);
                                 return std::static_pointer_cast<Resource>(t);
                             }});
}

}  // namespace globe
