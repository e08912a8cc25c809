#pragma once
// Screen labels that follow points of a 3-D model: label i stands where point i appears through a
// camera, in its canvas's local space, scaled uniformly by scaleOfDistance / (distance from the point to
// the camera), so labels shrink as the model moves away. Shared by the label components of the shows.
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"

#include <vector>

namespace globe::app::ScreenLabels {

// Places labels[i] for each point i that has a label; points or labels that are gone are skipped.
// Returns the distance of the last point placed (`distance` unchanged when none was).
float Place(const Canvas& canvas, const Camera& camera, const std::vector<Ref<Transform>>& points,
            const std::vector<Ref<RectTransform>>& labels, float scaleOfDistance, float distance);

// Shows or hides the first `count` labels.
void SetShown(const std::vector<Ref<RectTransform>>& labels, size_t count, bool shown);

// The canvas above `component`'s object, else the first canvas of the scene's root objects; null if none.
Canvas* FindCanvas(const Component& component);

}  // namespace globe::app::ScreenLabels
