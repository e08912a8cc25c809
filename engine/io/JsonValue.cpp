/*
 * Wraps nlohmann::json for reading while keeping its types out of the header. A value pairs shared
 * ownership of the parsed document with an untyped pointer to one node in it, so a nested value
 * stays valid after the root value is gone. Failed lookups return a value without a node, which
 * the type tests accept, so lookups can be chained.
 */
#include "engine/io/JsonValue.h"

#include "engine/core/JsonText.h"

namespace globe {

using Json = nlohmann::json;

struct JsonValue::Document {
    Json root;
};

namespace {
// The cast holds because Parse and the two lookups store only addresses of Json nodes.
const Json* Node(const void* node) { return static_cast<const Json*>(node); }
}  // namespace

JsonValue::JsonValue() = default;
JsonValue::~JsonValue() = default;
JsonValue::JsonValue(const JsonValue&) = default;
JsonValue& JsonValue::operator=(const JsonValue&) = default;
JsonValue::JsonValue(std::shared_ptr<const Document> d, const void* n) : document(std::move(d)), node(n) {}

std::optional<JsonValue> JsonValue::Parse(std::string_view text) {
    auto document = std::make_shared<Document>();
    document->root = ParseJsonText(text);
    if (document->root.is_discarded()) return std::nullopt;
    // Taken before `document` is moved from; moving the shared pointer leaves the Document where
    // it is.
    const void* root = &document->root;
    return JsonValue(std::move(document), root);
}

// An absent value and a JSON null look the same here; Has tells them apart.
bool JsonValue::IsNull() const { return !node || Node(node)->is_null(); }
bool JsonValue::IsObject() const { return node && Node(node)->is_object(); }
bool JsonValue::IsArray() const { return node && Node(node)->is_array(); }
bool JsonValue::IsString() const { return node && Node(node)->is_string(); }
bool JsonValue::IsNumber() const { return node && Node(node)->is_number(); }
bool JsonValue::IsBool() const { return node && Node(node)->is_boolean(); }

size_t JsonValue::Size() const { return IsArray() || IsObject() ? Node(node)->size() : 0; }

bool JsonValue::Has(std::string_view member) const { return IsObject() && Node(node)->contains(member); }

JsonValue JsonValue::operator[](std::string_view member) const {
    if (!IsObject()) return {};
    // find, because the library's const operator[] requires the key to exist.
    auto it = Node(node)->find(member);
    if (it == Node(node)->end()) return {};
    return JsonValue(document, &*it);
}

JsonValue JsonValue::operator[](size_t index) const {
    if (!IsArray() || index >= Node(node)->size()) return {};
    return JsonValue(document, &(*Node(node))[index]);
}

std::optional<std::string> JsonValue::String() const {
    if (!IsString()) return std::nullopt;
    return Node(node)->get<std::string>();
}

std::string JsonValue::AsText() const {
    if (IsNull()) return {};
    if (IsString()) return Node(node)->get<std::string>();
    return Dump();
}

std::string JsonValue::Dump() const {
    if (!node) return "null";
    // -1 keeps the output on one line, and `replace` substitutes invalid UTF-8 where the default
    // would throw.
    return Node(node)->dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace globe
