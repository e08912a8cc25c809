#pragma once
// Reading template values into component fields. A template value is one JSON value of a template
// file; its meaning comes from the type of the field it is read into:
//   int, float, double, bool, std::string         a number, true/false, a text
//   Vector2 / Vector3 / Vector4                   [x, y] / [x, y, z] / [x, y, z, w]
//   Quaternion                                    Euler angles [x, y, z] in degrees
//   Rect                                          [x, y, width, height]
//   Color                                         "#RRGGBB", "#RRGGBBAA", a colour name, or [r, g, b, a]
//   an enum with EnumNames                        its value's name, or its number
//   std::vector<T>                                a list of values of T
//   Ref<GameObject> / Ref<SomeComponent>          a path from the template's root ("" is the root itself,
//                                                 "Panel/ButtonClose" a descendant); null for none
//   std::shared_ptr<SomeResource>                 a resource path, e.g. "AudioClips/MusicBG"; null for none
//   PersistentCall                                {"target": path, "method": name, "argument": text}:
//                                                 a message sent to the target object when invoked;
//                                                 "SetActive" with "true"/"false" shows or hides it
// A value of the wrong shape is an error reported through the context, and the field keeps its value.
#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"

#include <concepts>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace globe {

class Component;
class GameObject;
class Resource;
class TemplateContext;

// One value of a template file (a JSON value, opaque outside the engine's template code).
class TemplateValue {
public:
    explicit TemplateValue(const void* jsonValue) : value(jsonValue) {}
    const void* value;
};

// A call wired in a template: sends the message `method` (with `argument`) to the components of
// `target` that registered a handler for it (see ClassBinder::Message).
struct PersistentCall {
    Ref<GameObject> target;
    std::string method;
    std::string argument;
    // False (and a log line) when the target is gone or has no such handler.
    bool Invoke() const;
};

// Names of an enum's values in order from 0, for templates: specialise with GLOBE_ENUM_NAMES.
template <class E>
struct EnumNames;

bool ReadField(const TemplateValue& v, TemplateContext& ctx, int& out);
bool ReadField(const TemplateValue& v, TemplateContext& ctx, long& out);
bool ReadField(const TemplateValue& v, TemplateContext& ctx, unsigned& out);
bool ReadField(const TemplateValue& v, TemplateContext& ctx, float& out);
bool ReadField(const TemplateValue& v, TemplateContext& ctx, double& out);
bool ReadField(const TemplateValue& v, TemplateContext& ctx, bool& out);
bool ReadField(const TemplateValue& v, TemplateContext& ctx, std::string& out);
bool ReadField(const TemplateValue& v, TemplateContext& ctx, Vector2& out);
bool ReadField(const TemplateValue& v, TemplateContext& ctx, Vector3& out);
bool ReadField(const TemplateValue& v, TemplateContext& ctx, Vector4& out);
bool ReadField(const TemplateValue& v, TemplateContext& ctx, Rect& out);
bool ReadField(const TemplateValue& v, TemplateContext& ctx, Quaternion& out);
bool ReadField(const TemplateValue& v, TemplateContext& ctx, Color& out);
bool ReadField(const TemplateValue& v, TemplateContext& ctx, Ref<GameObject>& out);
bool ReadField(const TemplateValue& v, TemplateContext& ctx, PersistentCall& out);

namespace detail {
bool ReadEnumIndex(const TemplateValue& v, TemplateContext& ctx, std::span<const std::string_view> names,
                   int& out);
// Finds the object at the path the value names and picks its first component that `accepts`.
bool ReadComponent(const TemplateValue& v, TemplateContext& ctx, const char* typeName,
                   bool (*accepts)(Component*), Component*& out);
bool ReadResource(const TemplateValue& v, TemplateContext& ctx, std::string_view kind,
                  std::shared_ptr<Resource>& out);
bool IsList(const TemplateValue& v, TemplateContext& ctx, size_t& size);
TemplateValue ListItem(const TemplateValue& v, size_t i);
}  // namespace detail

template <class E>
    requires std::is_enum_v<E>
bool ReadField(const TemplateValue& v, TemplateContext& ctx, E& out) {
    int index = 0;
    if (!detail::ReadEnumIndex(v, ctx, EnumNames<E>::Get(), index)) return false;
    out = static_cast<E>(index);
    return true;
}

template <class T>
    requires std::derived_from<T, Component>
bool ReadField(const TemplateValue& v, TemplateContext& ctx, Ref<T>& out) {
    Component* c = nullptr;
    if (!detail::ReadComponent(v, ctx, typeid(T).name(),
                               [](Component* x) { return dynamic_cast<T*>(x) != nullptr; }, c))
        return false;
    out = c ? dynamic_cast<T*>(c) : nullptr;
    return true;
}

template <class T>
    requires std::derived_from<T, Resource>
bool ReadField(const TemplateValue& v, TemplateContext& ctx, std::shared_ptr<T>& out) {
    std::shared_ptr<Resource> r;
    if (!detail::ReadResource(v, ctx, T::Kind, r)) return false;
    out = std::dynamic_pointer_cast<T>(r);
    return true;
}

template <class T>
bool ReadField(const TemplateValue& v, TemplateContext& ctx, std::vector<T>& out) {
    size_t n = 0;
    if (!detail::IsList(v, ctx, n)) return false;
    std::vector<T> items(n);
    for (size_t i = 0; i < n; ++i)
        if (!ReadField(detail::ListItem(v, i), ctx, items[i])) return false;
    out = std::move(items);
    return true;
}

}  // namespace globe

// Gives an enum its names for templates and logs, in the order of its values from 0:
//   GLOBE_ENUM_NAMES(LanguageType, "CN", "EN", "UNKNOW");   (at namespace scope, outside any namespace)
#define GLOBE_ENUM_NAMES(E, ...)                                                 \
    template <>                                                                  \
    struct globe::EnumNames<E> {                                                 \
        static std::span<const std::string_view> Get() {                         \
            static constexpr std::string_view names[] = {__VA_ARGS__};           \
            return names;                                                        \
        }                                                                        \
    }
