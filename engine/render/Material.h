#pragma once
// How a mesh is drawn: unlit (its texture times its colour) or simple diffuse (lit by one directional
// light from the camera's upper left plus an ambient term), opaque or transparent (alpha-blended, drawn
// after the opaque meshes, farthest first). A resource of kind "Material" read from ".mat" files, JSON:
//   {"shader": "Diffuse", "color": "#FFFFFF", "mainTexture": "Textures/Earth", "transparent": false,
//    "renderQueue": 2000, "depthOnly": false}
// A depth-only material writes depth and no colour: an invisible occluder (the globe's mask over the
// printed globe) that hides what lies behind it. It draws with the opaque meshes, by default at queue
// 1900 so that it is in the depth buffer before the meshes it hides; "transparent" is ignored for it.
// A depthOnly that is not a boolean reads as false. An unknown shader name reads as Unlit; a missing texture draws the colour alone (both logged).
#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/scene/Resources.h"

#include <memory>
#include <string_view>

namespace globe {

class Texture;

enum class ShaderKind { Unlit, Diffuse };

class Material : public Resource {
public:
    static constexpr const char* Kind = "Material";

    ShaderKind shader = ShaderKind::Unlit;
    Color color = Color::white;
    std::shared_ptr<Texture> mainTexture;
    Vector2 mainTextureScale{1, 1};
    Vector2 mainTextureOffset{0, 0};
    bool transparent = false;
    // Writes depth only, never colour.
    bool depthOnly = false;
    // Lower queues draw first; transparent materials draw after every opaque one whatever their queue.
    int renderQueue = 2000;

    // Null with one log line for JSON that is not an object.
    static std::shared_ptr<Material> FromJson(std::string_view json, std::string_view nameHint);
};

void RegisterMaterialKind();

}  // namespace globe

#include "engine/scene/FieldReader.h"
GLOBE_ENUM_NAMES(globe::ShaderKind, "Unlit", "Diffuse");
