/*
 * Turns keyframed curves into poses and lists the events a stretch of playing time crosses. Sample
 * wraps or clamps the time by Length, then has Evaluate compute each property and writes it to the
 * transform found by path. EventsBetween works on unwrapped time instead. The clip holds no
 * playback state, so callers keep the running time.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace globe {

std::vector<const AnimationEvent*> AnimationClip::EventsBetween(float from, float to) const {
    struct Hit {
        float at;
        const AnimationEvent* event;
    };
    std::vector<Hit> hits;
    const float len = Length();
    for (const AnimationEvent& e : events) {
        // A looping clip of length 2 with an event at 0.5, asked for 1.9 to 4.6, starts at 0.5 +
        // ceil(1.4 / 2) * 2 = 2.5 and adds 4.5. A zero length can't divide, so it takes the plain
        // range test.
        if (!loop || len <= 0) {
            if (e.time >= from && e.time < to) hits.push_back({e.time, &e});
            continue;
        }
        // Each turn's occurrence of the event within [from, to).
        for (float at = e.time + std::ceil((from - e.time) / len) * len; at < to; at += len) hits.push_back({at, &e});
    }
    // Hits are gathered event by event, so turns interleave only after sorting; stability keeps
    // list order for equal times.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.at < b.at; });
    std::vector<const AnimationEvent*> out;
    out.reserve(hits.size());
    for (const Hit& h : hits) out.push_back(h.event);
    return out;
}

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
    // The two returns above leave a time strictly inside the keys, so this is neither begin nor
    // end and next - 1 exists.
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
        // fmod keeps the sign: -0.5 in a clip of length 2 becomes 1.5.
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
