/*
 * Keeps a name label beside a part of a lesson model and moves its box off other labels and off
 * the model as it stands on screen. SetInfo supplies the text, the action, the point and the
 * centre; a half-second loop then picks the preferred side, while LateUpdate moves the label to
 * its point and looks for a free place. The outcome is held in `right`, `flipped` and `lift`,
 * which PlaceBox turns into the line's and the box's positions. Labels share the list `shown`,
 * whose order decides which one gives way, and a list of occupied screen areas.
 */
#include "app/science/UIPointerName.h"

#include "app/science/UILesson.h"
#include "engine/core/Time.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Template.h"

#include <algorithm>
#include <cmath>

namespace globe::app {

namespace {
// Sideways distance from the point to the box's centre. Less half the box width (320 - 240 / 2) it
// gives the 200 of kLineLength, so the three values must change together.
constexpr float kNameOffset = 320;
constexpr float kCheckEvery = 0.5f;
constexpr float kLineLength = 200;  // from the point to the name box's near edge, as the template draws it
constexpr Vector2 kBox{240, 66};
// More than the box height of 66, so two boxes one step apart at the same point height keep a gap
// of 8.
constexpr float kLiftStep = 74;
constexpr int kLiftTries = 6;
}  // namespace

void UIPointerName::Bind(ClassBinder<UIPointerName>& b) {
    b.Field("TextName", &UIPointerName::TextName)
        .Field("TransformLine", &UIPointerName::TransformLine)
        .Field("RectTransformName", &UIPointerName::RectTransformName)
        .Field("m_RectTransform", &UIPointerName::m_RectTransform)
        .Message("ButtonClick", &UIPointerName::ButtonClick);
}

// An instance that lacks the component is destroyed again, so a null result leaves no stray object
// in the scene.
UIPointerName* UIPointerName::Create(const std::string& name, std::function<void()> action, Transform* point,
                                     Transform* center) {
    GameObject* o = Instantiate("UIPointerName");
    UIPointerName* label = o ? o->GetComponent<UIPointerName>() : nullptr;
    if (!label) {
        if (o) GameObject::Destroy(o);
        return nullptr;
    }
    label->SetInfo(name, std::move(action), point, center);
    return label;
}

void UIPointerName::SetInfo(const std::string& name, std::function<void()> action, Transform* p, Transform* c) {
    if (Text* t = TextName.Get()) t->SetText(name);
    point = p;
    center = c;
    ActionButtonClick = std::move(action);
    // Picks the side at once; otherwise a new label could stand on the default right side until
    // the next half-second pass.
    CheckUIDirection();
}

void UIPointerName::OnEnable() {
    // A label joins at the end, so it gives way to those already shown; hiding and showing it
    // again moves it behind the others.
    shown.emplace_back(this);
    StartCoroutine("ICheckUIDirection", ICheckUIDirection());
}

void UIPointerName::OnDisable() {
    // Also drops entries whose label no longer exists, so the list does not collect dead
    // references.
    std::erase_if(shown, [this](const Ref<UIPointerName>& l) { return !l || l.Get() == this; });
}

FrameTask UIPointerName::ICheckUIDirection() {
    for (;;) {
        CheckUIDirection();
        co_await WaitSeconds(kCheckEvery);
    }
}

// Compares the two places on screen rather than in the world, so the side follows the view as the
// model or the camera turns. A point level with the centre in x counts as left. Without a point or
// a centre the last side stays.
void UIPointerName::CheckUIDirection() {
    const Transform* p = point.Get();
    const Transform* c = center.Get();
    if (!p || !c) return;
    Direction(UILesson::WorldToUIPoint(p->Position()).x > UILesson::WorldToUIPoint(c->Position()).x);
}

void UIPointerName::Direction(bool toRight) {
    right = toRight;
    PlaceBox();
}

void UIPointerName::PlaceBox() {
    const bool toRight = Side();
    if (Transform* line = TransformLine.Get()) {
        // The line runs from the point to the box's near edge, slanting when the box is lifted.
        const float length = std::hypot(kLineLength, lift);
        // With a lift of 74 the line is hypot(200, 74) = 213 long, a scale of 1.07, and slants by
        // atan2(74, 200) = 20 degrees. On the left the negative scale mirrors the line, so the
        // angle is negated too; otherwise it would slant away from the box.
        const float angle = std::atan2(lift, kLineLength) * 57.29578f;
        line->SetLocalScale({(toRight ? 1.0f : -1.0f) * length / kLineLength, 1, 1});
        line->SetLocalEulerAngles({0, 0, toRight ? angle : -angle});
    }
    if (RectTransform* box = RectTransformName.Get())
        box->SetAnchoredPosition3D({toRight ? kNameOffset : -kNameOffset, lift, 0});
}

Vector2 UIPointerName::BoxCentre(float up) const {
    const RectTransform* rect = m_RectTransform.Get();
    const Vector2 at = rect ? rect->AnchoredPosition() : Vector2{};
    return at + Vector2{Side() ? kNameOffset : -kNameOffset, up};
}

// The list is static and rebuilt in place: a call for another centre in the same frame overwrites
// what an earlier returned reference shows. Use the result before asking through a label with a
// different centre.
const std::vector<UIPointerName::Area>& UIPointerName::Pictures() const {
    // One look per frame for all labels: the parts of the lesson model as they stand on screen now.
    static std::vector<Area> areas;
    static long frame = -1;
    static const Transform* model = nullptr;
    const Transform* c = center.Get();
    if (frame == Time::FrameCount() && model == c) return areas;
    // Stored before the list is filled, so an empty result, as for a missing centre, is also kept
    // for the rest of the frame.
    frame = Time::FrameCount();
    model = c;
    areas.clear();
    if (!c) return areas;
    for (MeshRenderer* r : c->gameObject()->GetComponentsInChildren<MeshRenderer>()) {
        auto* filter = r->gameObject()->GetComponent<MeshFilter>();
        if (!r->IsActiveAndEnabled() || !filter || !filter->SharedMesh()) continue;
        Vector3 mid, extents;
        filter->SharedMesh()->Bounds(mid, extents);
        const Matrix4x4 toWorld = r->transform()->LocalToWorldMatrix();
        // Starts inside out, so the first corner replaces both limits.
        Area a{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        // The three bits of k choose the signs of x, y and z: k = 5 is +x, -y, +z. All eight
        // corners are projected because a turned box can have its screen extremes at any of them.
        // The area is the upright rectangle around them, so it can be larger than the part looks.
        for (int k = 0; k < 8; ++k) {
            const Vector3 corner = mid + Vector3{k & 1 ? extents.x : -extents.x, k & 2 ? extents.y : -extents.y,
                                                 k & 4 ? extents.z : -extents.z};
            const Vector3 ui = UILesson::WorldToUIPoint(toWorld.MultiplyPoint3x4(corner));
            a.low = {std::min(a.low.x, ui.x), std::min(a.low.y, ui.y)};
            a.high = {std::max(a.high.x, ui.x), std::max(a.high.y, ui.y)};
        }
        areas.push_back(a);
    }
    // The lesson's text panel too, where it stands now (it slides out and back).
    const UILesson* lesson = UILesson::Instance.Get();
    const RectTransform* space = UILesson::mRectTransform.Get();
    const Transform* panelTransform = lesson ? lesson->Transformext.Get() : nullptr;
    const auto* panel = panelTransform ? panelTransform->gameObject()->rectTransform() : nullptr;
    if (panel && space && panel->gameObject()->ActiveInHierarchy()) {
        Vector3 corners[4];
        panel->GetWorldCorners(corners);
        // Brings the panel into the lesson rectangle's own space, the one the labels are compared
        // in. Two opposite corners suffice for an upright panel, and the min and max below keep
        // low under high even if an axis is mirrored.
        const Vector3 low = space->InverseTransformPoint(corners[0]), high = space->InverseTransformPoint(corners[2]);
        areas.push_back({{std::min(low.x, high.x), std::min(low.y, high.y)}, {std::max(low.x, high.x), std::max(low.y, high.y)}});
    }
    return areas;
}

// Tries places in order of preference and keeps the first free one; the search starts afresh each
// time, so a label returns to its natural place once that is free. PlaceBox runs only when the
// side or the lift has changed.
void UIPointerName::Declutter() {
    // A label's box, as low and high corners, and its line, from its point to the box's near edge.
    struct Shape {
        Vector2 low, high, from, to;
        bool Holds(Vector2 p, float margin) const {
            return p.x > low.x - margin && p.x < high.x + margin && p.y > low.y - margin && p.y < high.y + margin;
        }
        bool BoxMeets(const Shape& o) const {
            // Boxes must overlap by more than 2 units on both axes to count as meeting, so boxes
            // that merely touch are left alone.
            constexpr float edge = 2;
            return low.x + edge < o.high.x && o.low.x + edge < high.x && low.y + edge < o.high.y && o.low.y + edge < high.y;
        }
        // Whether the line passes through the other's box (a line ending at its own box's edge does not).
        bool LineCrosses(const Shape& o) const {
            constexpr int samples = 12;
            // Tests 11 points between the ends, leaving out both ends. The margin of -2 shrinks
            // the box, so a line grazing its border does not count.
            for (int k = 1; k < samples; ++k)
                if (o.Holds(from + (to - from) * (static_cast<float>(k) / samples), -2)) return true;
            return false;
        }
    };
    // Reads the label's side through Side(), so for this label `flipped` must be set to the side
    // under test before the shape is built.
    const auto shape = [](const UIPointerName& l, float up) {
        const Vector2 box = l.BoxCentre(up);
        const Vector2 from = box - Vector2{l.Side() ? kNameOffset : -kNameOffset, up};
        return Shape{box - kBox / 2, box + kBox / 2, from, from + Vector2{l.Side() ? kLineLength : -kLineLength, up}};
    };
    const auto clearOfPictures = [&](float up) {
        const Shape mine = shape(*this, up);
        for (const Area& a : Pictures())
            if (mine.BoxMeets(Shape{a.low, a.high, {}, {}})) return false;
        return true;
    };
    const auto clearOf = [&](float up) {
        const Shape mine = shape(*this, up);
        // No box over any other label's point, which stays where its part is.
        for (const Ref<UIPointerName>& ref : shown)
            if (const UIPointerName* other = ref.Get(); other && other != this && mine.Holds(shape(*other, 0).from, 12))
                return false;
        for (const Ref<UIPointerName>& ref : shown) {
            const UIPointerName* other = ref.Get();
            // Later labels are skipped here and adapt to this one in their own pass. If both gave
            // way to each other, they could keep swapping places.
            if (other == this) return true;  // only the labels before this one count
            if (!other) continue;
            const Shape theirs = shape(*other, other->lift);
            if (mine.BoxMeets(theirs) || theirs.LineCrosses(mine) || mine.LineCrosses(theirs)) return false;
        }
        return true;
    };
    // Gives 0, 74, -74, 148, -148 and 222 for k = 0 to 5: the nearest lifts first, up before down.
    // For k = 3, (3 + 1) / 2 = 2 steps, and odd means up.
    const auto liftOf = [](int k) { return static_cast<float>((k + 1) / 2) * kLiftStep * (k % 2 ? 1.0f : -1.0f); };
    // Clear of the other labels and of the model's parts, on the side away from the centre, else on the
    // other side; failing both, clear of the other labels on the side away from the centre.
    const bool wasFlipped = flipped;
    float chosen = 0;
    bool found = false;
    // All six lifts on the preferred side are tried before the other side, so a label crosses over
    // only when its own side is full.
    for (const bool flip : {false, true}) {
        flipped = flip;
        for (int k = 0; k < kLiftTries && !found; ++k)
            if (clearOf(liftOf(k)) && clearOfPictures(liftOf(k))) {
                chosen = liftOf(k);
                found = true;
            }
        if (found) break;
    }
    // Here the model may be covered but other labels still may not. If this fails as well,
    // `chosen` stays 0 and the box stands level with its point on the preferred side.
    if (!found) {
        flipped = false;
        for (int k = 0; k < kLiftTries && !found; ++k)
            if (clearOf(liftOf(k))) {
                chosen = liftOf(k);
                found = true;
            }
    }
    if (chosen != lift || flipped != wasFlipped) {
        lift = chosen;
        PlaceBox();
    }
}

void UIPointerName::LateUpdate() {
    const Transform* p = point.Get();
    RectTransform* rect = m_RectTransform.Get();
    // Must come before Declutter, which works from this position; the other way round it would
    // judge the place of the frame before.
    if (p && rect) rect->SetAnchoredPosition3D(UILesson::WorldToUIPoint(p->Position()));
    Declutter();
}

void UIPointerName::ButtonClick() {
    if (ActionButtonClick) ActionButtonClick();
}

GLOBE_COMPONENT(UIPointerName);

}  // namespace globe::app
