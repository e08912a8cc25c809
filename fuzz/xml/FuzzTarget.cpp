// The quiz texts and any other XML resource: parse, then read every element as the quiz does.
#include "engine/io/XmlDocument.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::string error;
    auto doc = globe::XmlDocument::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!doc) return 0;
    std::vector<globe::XmlNode> todo{doc->Root()};
    while (!todo.empty()) {
        globe::XmlNode node = todo.back();
        todo.pop_back();
        (void)node.Text();
        (void)node.Attribute("answer");
        (void)node.Child("Option");
        for (auto& child : node.Children()) todo.push_back(child);
    }
    return 0;
}
