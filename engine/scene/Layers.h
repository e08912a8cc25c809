#pragma once
// Rendering and hit-test layers by number (0 to 31) and by name.
#include <string>
#include <string_view>

namespace globe {

class Layers {
public:
    static constexpr int Default = 0;
    static constexpr int UI = 5;
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // Empty for a layer without a name.
    static std::string LayerToName(int layer);
    // Names a layer (8 to 31 are free for the app); false for a taken or invalid number.
    static bool Define(int layer, std::string name);
    static constexpr unsigned Mask(int layer) { return 1u << layer; }
};

}  // namespace globe
