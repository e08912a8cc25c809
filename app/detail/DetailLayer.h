#pragma once
// The rendering layer "Detail" of detail models and the detail camera rig's ground: the rig's camera
// draws only this layer, so the AR camera leaves it out to avoid drawing a model twice.
namespace globe::app {

inline constexpr int DetailLayer = 8;

}  // namespace globe::app
