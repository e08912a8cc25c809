#pragma once
// A text resource: a file of resources/ read whole as bytes (".txt", ".xml", ".csv", ".bytes", ".json").
#include "engine/scene/Resources.h"

#include <string>

namespace globe {

class TextAsset : public Resource {
public:
    static constexpr const char* Kind = "TextAsset";
    explicit TextAsset(std::string content) : text(std::move(content)) {}
    const std::string& Text() const { return text; }

private:
    std::string text;
};

void RegisterTextAssetKind();

}  // namespace globe
