#pragma once
// A parsed JSON value for code above the engine: read-only, cheap to copy (copies share the parsed
// document). Reading a member or element that is absent gives a null value, never an error.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace globe {

class JsonValue {
public:
    // A null value.
    JsonValue();
    ~JsonValue();
    JsonValue(const JsonValue&);
    JsonValue& operator=(const JsonValue&);

    // The value `text` holds, or none when it is not valid JSON.
    static std::optional<JsonValue> Parse(std::string_view text);

    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsNumber() const;
    bool IsBool() const;

    // Elements of an array, members of an object; 0 for anything else.
    size_t Size() const;
    bool Has(std::string_view member) const;
    // A member of an object (null when absent or not an object).
    JsonValue operator[](std::string_view member) const;
    JsonValue operator[](const char* member) const { return (*this)[std::string_view(member)]; }
    // An element of an array (null when out of range or not an array).
    JsonValue operator[](size_t index) const;
    JsonValue operator[](int index) const {
        return index < 0 ? JsonValue() : (*this)[static_cast<size_t>(index)];
    }

    // The text of a string value; none for anything else.
    std::optional<std::string> String() const;
    // The value read as text: a string as it stands, numbers and booleans as written in JSON, "" for null,
    // arrays and objects as compact JSON.
    std::string AsText() const;
    // Compact JSON of the value.
    std::string Dump() const;

    struct Document;

private:
    JsonValue(std::shared_ptr<const Document> document, const void* node);
    std::shared_ptr<const Document> document;
    const void* node = nullptr;  // a value inside `document`; null for a null value
};

}  // namespace globe
