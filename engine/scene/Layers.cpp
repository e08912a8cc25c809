/*
 * Maps layer numbers to names and back through one table of 32 strings shared by the whole
 * program, in which an empty string marks a layer without a name.
 */
#include "engine/scene/Layers.h"

#include <array>

namespace globe {
namespace {

std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    auto& names = Names();
    for (int i = 0; i < 32; ++i)
        if (!names[i].empty() && names[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) { return layer >= 0 && layer < 32 ? Names()[layer] : std::string(); }

bool Layers::Define(int layer, std::string name) {
    // Numbers 0 to 7 are refused even where the slot is empty, as 3 is. Giving a layer the name it
    // already has succeeds.
    if (layer < 8 || layer >= 32 || name.empty()) return false;
    auto& slot = Names()[layer];
    if (!slot.empty() && slot != name) return false;
    slot = std::move(name);
    return true;
}

}  // namespace globe
