/*
 * Converts the JSON values of a template into typed fields, with one ReadField overload per field
 * type. Each reader checks the JSON kind first, then either stores the converted value and returns
 * true, or reports a message through TemplateContext and returns false. Object references are
 * paths looked up from ctx.root, so the objects have to exist before fields that name them are
 * read. The detail functions do the untyped half of the header's templates for enums, components,
 * resources and lists.
 */
#include "engine/scene/FieldReader.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TemplateValue.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace globe {
namespace {

using nlohmann::json;

// Returns false so that a reader can report and fail in one statement.
bool Wrong(TemplateContext& ctx, const TemplateValue& v, const char* expected) {
    ctx.Problem("expected " + std::string(expected) + ", found " + JsonOf(v).dump());
    return false;
}

// The length must match n exactly. On a bad element out may already hold the earlier ones, so
// callers pass a local array and fill the field only on success.
bool ReadFloats(const TemplateValue& v, TemplateContext& ctx, float* out, size_t n, const char* what) {
    if (!JsonOf(v).is_array() || JsonOf(v).size() != n) return Wrong(ctx, v, what);
    for (size_t i = 0; i < n; ++i) {
        if (!JsonOf(v)[i].is_number()) return Wrong(ctx, v, what);
        out[i] = JsonOf(v)[i].get<float>();
    }
    return true;
}

Transform* FindByPath(TemplateContext& ctx, const std::string& path) {
    if (!ctx.root) return nullptr;
    return ctx.root->transform()->Find(path);
}

}  // namespace

void TemplateContext::Problem(const std::string& what) {
    std::string line = templatePath + ": " + where + ": " + what;
    // The list is optional: with problems null the message is dropped, yet the reader still
    // returns false.
    if (problems) problems->push_back(line);
}

// A signed whole number that fits T ([min, -min) holds exactly T's values, and both ends are exact
// doubles); anything else would be undefined to convert.
template <class T>
bool ReadWhole(const TemplateValue& v, TemplateContext& ctx, T& out) {
    if (!JsonOf(v).is_number()) return Wrong(ctx, v, "a whole number");
    const double lowest = static_cast<double>(std::numeric_limits<T>::min());
    const double d = JsonOf(v).get<double>();
    // For a 32-bit int 2147483647 passes and 2147483648 fails. The negated form also turns NaN
    // away, since comparisons with NaN are false.
    if (!(d >= lowest && d < -lowest)) return Wrong(ctx, v, "a whole number in range");
    // A stored integer is taken directly, because a 64-bit long beyond 2 to the 53rd could lose
    // digits on the way through double.
    out = JsonOf(v).is_number_integer() ? JsonOf(v).get<T>() : static_cast<T>(d);
    return true;
}

bool ReadField(const TemplateValue& v, TemplateContext& ctx, int& out) { return ReadWhole(v, ctx, out); }

bool ReadField(const TemplateValue& v, TemplateContext& ctx, long& out) { return ReadWhole(v, ctx, out); }

bool ReadField(const TemplateValue& v, TemplateContext& ctx, unsigned& out) {
    // Unlike the signed readers, this one refuses a number stored as floating point, such as 3.0.
    // With a 32-bit unsigned, -1 stops at the sign test and 4294967296 at the upper limit.
    if (!JsonOf(v).is_number_integer() || JsonOf(v).get<long long>() < 0 ||
        JsonOf(v).get<unsigned long long>() > std::numeric_limits<unsigned>::max())
        return Wrong(ctx, v, "a whole number from 0");
    out = JsonOf(v).get<unsigned>();
    return true;
}

bool ReadField(const TemplateValue& v, TemplateContext& ctx, float& out) {
    if (!JsonOf(v).is_number()) return Wrong(ctx, v, "a number");
    out = JsonOf(v).get<float>();
    return true;
}

bool ReadField(const TemplateValue& v, TemplateContext& ctx, double& out) {
    if (!JsonOf(v).is_number()) return Wrong(ctx, v, "a number");
    out = JsonOf(v).get<double>();
    return true;
}

bool ReadField(const TemplateValue& v, TemplateContext& ctx, bool& out) {
    if (!JsonOf(v).is_boolean()) return Wrong(ctx, v, "true or false");
    out = JsonOf(v).get<bool>();
    return true;
}

bool ReadField(const TemplateValue& v, TemplateContext& ctx, std::string& out) {
    if (!JsonOf(v).is_string()) return Wrong(ctx, v, "a text");
    out = JsonOf(v).get<std::string>();
    return true;
}

bool ReadField(const TemplateValue& v, TemplateContext& ctx, Vector2& out) {
    float f[2];
    if (!ReadFloats(v, ctx, f, 2, "[x, y]")) return false;
    out = {f[0], f[1]};
    return true;
}

bool ReadField(const TemplateValue& v, TemplateContext& ctx, Vector3& out) {
    float f[3];
    if (!ReadFloats(v, ctx, f, 3, "[x, y, z]")) return false;
    out = {f[0], f[1], f[2]};
    return true;
}

bool ReadField(const TemplateValue& v, TemplateContext& ctx, Vector4& out) {
    float f[4];
    if (!ReadFloats(v, ctx, f, 4, "[x, y, z, w]")) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

bool ReadField(const TemplateValue& v, TemplateContext& ctx, Rect& out) {
    float f[4];
    if (!ReadFloats(v, ctx, f, 4, "[x, y, width, height]")) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

bool ReadField(const TemplateValue& v, TemplateContext& ctx, Quaternion& out) {
    float f[3];
    if (!ReadFloats(v, ctx, f, 3, "Euler angles [x, y, z]")) return false;
    out = Quaternion::Euler(f[0], f[1], f[2]);
    return true;
}

bool ReadField(const TemplateValue& v, TemplateContext& ctx, Color& out) {
    if (JsonOf(v).is_string()) {
        if (Color::TryParseHtml(JsonOf(v).get<std::string>(), out)) return true;
        return Wrong(ctx, v, "a colour");
    }
    if (JsonOf(v).is_array() && (JsonOf(v).size() == 3 || JsonOf(v).size() == 4)) {
        // Alpha starts at 1, so a three-element array gives an opaque colour: [1, 0, 0] becomes
        // (1, 0, 0, 1).
        float f[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < JsonOf(v).size(); ++i) {
            if (!JsonOf(v)[i].is_number()) return Wrong(ctx, v, "a colour");
            f[i] = JsonOf(v)[i].get<float>();
        }
        out = Color(f[0], f[1], f[2], f[3]);
        return true;
    }
    return Wrong(ctx, v, "a colour");
}

bool ReadField(const TemplateValue& v, TemplateContext& ctx, Ref<GameObject>& out) {
    if (JsonOf(v).is_null()) {
        out = nullptr;
        return true;
    }
    if (!JsonOf(v).is_string()) return Wrong(ctx, v, "an object path");
    Transform* t = FindByPath(ctx, JsonOf(v).get<std::string>());
    if (!t) {
        ctx.Problem("no object at path \"" + JsonOf(v).get<std::string>() + "\"");
        return false;
    }
    out = t->gameObject();
    return true;
}

// Checks at read time that the target can handle the call, so a misspelt method is reported with
// its template and not first when invoked. The call is built in a local and moved to out only
// after the checks pass.
bool ReadField(const TemplateValue& v, TemplateContext& ctx, PersistentCall& out) {
    const auto& j = JsonOf(v);
    // contains has to come before the subscript: on a const json object, operator[] with an absent
    // key is undefined.
    if (!j.is_object() || !j.contains("method") || !j["method"].is_string())
        return Wrong(ctx, v, "{\"target\": path, \"method\": name}");
    PersistentCall call;
    call.method = j["method"].get<std::string>();
    if (auto a = j.find("argument"); a != j.end()) {
        if (!a->is_string()) return Wrong(ctx, v, "a text argument");
        call.argument = a->get<std::string>();
    }
    // An absent target goes through the same lookup as a written one. The conditional makes a
    // temporary json that lives until the end of the full expression, which covers the nested
    // read.
    if (!ReadField(ValueOf(j.contains("target") ? j["target"] : nlohmann::json("")), ctx, call.target)) return false;
    // With a null target there is no handler to check: the call is accepted here, and Invoke logs
    // a warning and returns false.
    if (GameObject* target = call.target.Get()) {
        bool handled = call.method == "SetActive" && (call.argument == "true" || call.argument == "false");
        for (auto& c : target->Components())
            if (c->Class() && c->Class()->FindMessage(call.method)) handled = true;
        if (!handled) {
            ctx.Problem("no component of the target has a handler " + call.method);
            return false;
        }
    }
    out = std::move(call);
    return true;
}

bool PersistentCall::Invoke() const {
    GameObject* o = target.Get();
    if (!o) {
        Log::Warning("the target of the call {} is gone", method);
        return false;
    }
    // Showing and hiding an object needs no component: "SetActive" with "true" or "false".
    if (method == "SetActive" && (argument == "true" || argument == "false")) {
        o->SetActive(argument == "true");
        return true;
    }
    // SetActive with another argument also arrives here and is sent as an ordinary message.
    return o->SendMessage(method, argument);
}

namespace detail {

bool ReadEnumIndex(const TemplateValue& v, TemplateContext& ctx, std::span<const std::string_view> names, int& out) {
    if (JsonOf(v).is_number_integer()) {
        out = JsonOf(v).get<int>();
        return true;
    }
    if (JsonOf(v).is_string()) {
        auto s = JsonOf(v).get<std::string>();
        // The position in names becomes the enum's value, so the names must follow the values from
        // 0 without gaps: with CN, EN, UNKNOW the text EN gives 1. The match is case-sensitive.
        auto it = std::find(names.begin(), names.end(), s);
        if (it != names.end()) {
            out = static_cast<int>(it - names.begin());
            return true;
        }
    }
    std::string list;
    for (auto n : names) list += (list.empty() ? "" : ", ") + std::string(n);
    return Wrong(ctx, v, ("one of " + list).c_str());
}

// The accepts callback carries the dynamic_cast to the wanted type, which only the header's
// template knows, so the path lookup needs no template.
bool ReadComponent(const TemplateValue& v, TemplateContext& ctx, const char* typeName, bool (*accepts)(Component*),
                   Component*& out) {
    if (JsonOf(v).is_null()) {
        out = nullptr;
        return true;
    }
    if (!JsonOf(v).is_string()) return Wrong(ctx, v, "an object path");
    std::string path = JsonOf(v).get<std::string>();
    Transform* t = FindByPath(ctx, path);
    if (!t) {
        ctx.Problem("no object at path \"" + path + "\"");
        return false;
    }
    // The transform is tried first, so a reference to Transform or to Component itself resolves to
    // it. After that the first match in Components() order wins.
    if (accepts(t)) {
        out = t;
        return true;
    }
    for (auto& c : t->gameObject()->Components())
        if (accepts(c.get())) {
            out = c.get();
            return true;
        }
    ctx.Problem("the object at \"" + path + "\" has no component of type " + typeName);
    return false;
}

bool ReadResource(const TemplateValue& v, TemplateContext& ctx, std::string_view kind, std::shared_ptr<Resource>& out) {
    if (JsonOf(v).is_null()) {
        out = nullptr;
        return true;
    }
    if (!JsonOf(v).is_string()) return Wrong(ctx, v, "a resource path");
    std::string path = JsonOf(v).get<std::string>();
    // This overwrites out even when loading fails. The header's template passes a local pointer,
    // so the field itself keeps its value.
    out = Resources::Load(path, kind);
    if (!out) {
        ctx.Problem("no " + std::string(kind) + " resource \"" + path + "\"");
        return false;
    }
    return true;
}

bool IsList(const TemplateValue& v, TemplateContext& ctx, size_t& size) {
    if (!JsonOf(v).is_array()) return Wrong(ctx, v, "a list");
    size = JsonOf(v).size();
    return true;
}

// There is no bounds check: i must be below the size that IsList gave for the same value.
TemplateValue ListItem(const TemplateValue& v, size_t i) { return ValueOf(JsonOf(v)[i]); }

}  // namespace detail
}  // namespace globe
