// Animator controllers with their clips, and materials: the other JSON files of the pack.
#include "engine/anim/AnimatorController.h"
#include "engine/render/Material.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto controller = globe::AnimatorController::FromJson(text, "fuzz"))
        for (const auto& state : controller->states)
            for (const auto& curve : state.clip.curves)
                (void)globe::AnimationClip::Evaluate(curve.position, state.clip.length * 0.5f, {});
    (void)globe::Material::FromJson(text, "fuzz");
    return 0;
}
