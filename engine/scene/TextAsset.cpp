#include "engine/scene/TextAsset.h"

#include <fstream>
#include <sstream>

namespace globe {

void RegisterTextAssetKind() {
    Resources::RegisterKind({TextAsset::Kind,
                             {".txt", ".xml", ".csv", ".bytes", ".json"},
                             [](const std::filesystem::path& file, std::string_view) -> std::shared_ptr<Resource> {
                                 std::ifstream in(file, std::ios::binary);
                                 if (!in) return nullptr;
                                 std::stringstream ss;
                                 ss << in.rdbuf();
                                 return std::make_shared<TextAsset>(ss.str());
                             }});
}

}  // namespace globe
