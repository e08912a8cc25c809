/*
 * Projects world points to the screen and sets label transforms there, in the local space of a
 * canvas. The other helpers switch labels on or off and find a canvas to place them in. Nothing is
 * kept between calls, so the distance that Place returns is the caller's to store.
 */
#include "app/shows/ScreenLabels.h"

#include "engine/scene/Engine.h"

#include <algorithm>

namespace globe::app::ScreenLabels {

float Place(const Canvas& canvas, const Camera& camera, const std::vector<Ref<Transform>>& points,
            const std::vector<Ref<RectTransform>>& labels, float scaleOfDistance, float distance) {
    const Transform* space = canvas.transform();
    const Vector3 eye = camera.transform()->Position();
    const size_t n = std::min(points.size(), labels.size());
    for (size_t i = 0; i < n; ++i) {
        Transform* point = points[i].Get();
        RectTransform* label = labels[i].Get();
        if (!point || !label) continue;
        const Vector3 world = point->Position();
        const Vector3 screen = camera.WorldToScreenPoint(world);
        // The projected depth is replaced by 0, because only the position on the screen matters
        // for a label.
        const Vector3 local = space->InverseTransformPoint({screen.x, screen.y, 0});
        label->SetLocalPosition({local.x, local.y, 0});
        distance = Vector3::Distance(world, eye);
        // With a factor of 2, a point 4 away gives a scale of 0.5. At distance 0 the plain factor
        // is used, which avoids a division by zero.
        const float s = distance > 0 ? scaleOfDistance / distance : scaleOfDistance;
        label->SetLocalScale({s, s, s});
    }
    return distance;
}

void SetShown(const std::vector<Ref<RectTransform>>& labels, size_t count, bool shown) {
    for (size_t i = 0; i < std::min(count, labels.size()); ++i)
        if (RectTransform* r = labels[i].Get()) r->gameObject()->SetActive(shown);
}

// Root objects are tried in their order and inactive ones are skipped, so the fallback can depend
// on what is active at the time of the call.
Canvas* FindCanvas(const Component& component) {
    if (auto* c = component.GetComponentInParent<Canvas>()) return c;
    if (Engine* e = Engine::Current())
        for (GameObject* root : e->Roots())
            if (root && root->ActiveInHierarchy())
                if (auto* c = root->GetComponentInChildren<Canvas>()) return c;
    return nullptr;
}

}  // namespace globe::app::ScreenLabels
