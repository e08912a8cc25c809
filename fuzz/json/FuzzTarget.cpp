// Weather answers and every other JSON the engine reads: parse, walk every value, write it back out.
#include "engine/io/JsonValue.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

size_t Walk(const globe::JsonValue& v, int depth) {
    if (depth > 300) __builtin_trap();  // deeper than the reader allows
    size_t n = v.AsText().size();
    for (size_t i = 0; i < v.Size() && v.IsArray(); ++i) n += Walk(v[i], depth + 1);
    for (const char* key : {"code", "daily", "location", "name", "id"})
        if (v.Has(key)) n += Walk(v[key], depth + 1);
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    auto value = globe::JsonValue::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (value) {
        Walk(*value, 0);
        (void)value->Dump();
    }
    return 0;
}
