#include "engine/anim/AnimationClip.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace globe {

float AnimationClip::Length() const {
    if (length > 0) return length;
    float last = 0;
    for (const auto& c : curves)
        for (const auto* keys : {&c.position, &c.rotation, &c.scale})
            if (!keys->empty()) last = std::max(last, keys->back().time);
    return last;
}

Vector3 AnimationClip::Evaluate(const std::vector<Keyframe3>& keys, float time, const Vector3& fallback) {
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe3& k) { return t < k.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    float f = span > 0 ? (time - prev->time) / span : 1;
    return Vector3::LerpUnclamped(prev->value, next->value, f);
}

void AnimationClip::Sample(Transform* root, float time) const {
    if (!root) return;
    float len = Length();
    if (loop && len > 0) {
        time = std::fmod(time, len);
        if (time < 0) time += len;
    } else {
        time = std::clamp(time, 0.0f, len);
    }
    for (const auto& c : curves) {
        Transform* t = c.path.empty() ? root : root->Find(c.path);
        if (!t) continue;
        if (!c.position.empty()) t->SetLocalPosition(Evaluate(c.position, time, t->LocalPosition()));
        if (!c.rotation.empty()) t->SetLocalEulerAngles(Evaluate(c.rotation, time, Vector3::zero));
        if (!c.scale.empty()) t->SetLocalScale(Evaluate(c.scale, time, t->LocalScale()));
    }
}

}  // namespace globe
