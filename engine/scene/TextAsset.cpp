/*
 * Registers how Resources turns files with the listed extensions into text assets: the bytes are
 * copied into the string unchanged, with no decoding or check of their encoding.
 */
#include "engine/scene/TextAsset.h"

#include <string>

namespace globe {

void RegisterTextAssetKind() {
    Resources::RegisterKind({TextAsset::Kind,
                             {".txt", ".xml", ".csv", ".bytes", ".json"},
                             [](std::vector<std::uint8_t> bytes, const std::filesystem::path&,
                                std::string_view) -> std::shared_ptr<Resource> {
                                 return std::make_shared<TextAsset>(std::string(bytes.begin(), bytes.end()));
                             }});
}

}  // namespace globe
