#include "app/globe/GlobeIconLayout.h"

#include "app/globe/ArCamera.h"
#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "engine/ui/TextMesh.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace globe::app {

namespace {

// An icon turned further from the camera than about 70 degrees (where its label is no longer drawn)
// is a sliver at the globe's rim: it hides and takes no part in the layout.
constexpr float kFacing = 0.34f;
constexpr const char* kBadge = "IconButtonCluster";
constexpr const char* kLine = "IconLeaderLine";

}  // namespace

void GlobeIconLayout::Bind(ClassBinder<GlobeIconLayout>& b) {
    b.Field("Leaders", &GlobeIconLayout::Leaders)
        .Field("TargetPixels", &GlobeIconLayout::TargetPixels)
        .Field("LabelPixels", &GlobeIconLayout::LabelPixels)
        .Field("MaxGrow", &GlobeIconLayout::MaxGrow);
}

void GlobeIconLayout::Gather() {
    for (Transform* child : transform()->Children()) {
        auto* collider = child->gameObject()->GetComponent<SphereCollider>();
        if (!collider) continue;
        Icon icon;
        icon.anchor = child->gameObject();
        icon.collider = collider;
        icon.home = child->LocalPosition();
        icon.homeScale = child->LocalScale();
        icon.radius = collider->radius;
        icon.leads = std::find(Leaders.begin(), Leaders.end(), child->gameObject()->Name()) != Leaders.end();
        icons.push_back(icon);
    }
}

int GlobeIconLayout::CountOf(const GameObject* anchor) const {
    for (const Icon& icon : icons)
        if (icon.anchor.Get() == anchor) return icon.count;
    return 0;
}

GameObject* GlobeIconLayout::LeaderOf(const GameObject* anchor) const {
    for (const Icon& icon : icons)
        if (icon.anchor.Get() == anchor)
            return icon.count == 0 && icon.leader >= 0 ? icons[static_cast<size_t>(icon.leader)].anchor.Get()
                                                       : nullptr;
    return nullptr;
}

void GlobeIconLayout::Show(Icon& icon, int count) {
    icon.count = count;
    GameObject* anchor = icon.anchor.Get();
    if (!anchor) return;
    if (anchor->ActiveSelf() != (count > 0)) anchor->SetActive(count > 0);
    if (count > 1 && !icon.badge && Resources::Exists(kBadge, Template::Kind))
        icon.badge = Instantiate(kBadge, anchor->transform());
    if (GameObject* badge = icon.badge.Get()) {
        if (badge->ActiveSelf() != (count > 1)) badge->SetActive(count > 1);
        if (auto* text = badge->GetComponentInChildren<TextMesh>(true); text && count > 1)
            text->SetText(std::to_string(count));
    }
}

void GlobeIconLayout::LateUpdate() {
    if (icons.empty()) Gather();
    Camera* camera = Camera::Main();
    if (!camera || icons.empty()) return;
    const Rect pixels = camera->PixelRect();
    const float unit = std::max(1.0f, std::min(pixels.width, pixels.height) / 720.0f);
    const float target = TargetPixels * unit, label = LabelPixels * unit;
    const float tanHalf = std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
    const Vector3 eye = camera->transform()->Position();

    std::vector<size_t> shown;
    for (size_t i = 0; i < icons.size(); ++i) {
        Icon& icon = icons[i];
        Transform* t = icon.anchor ? icon.anchor->transform() : nullptr;
        icon.was = icon.leader;
        // A spread cluster's leader shows alone but still leads it.
        icon.led = icon.leader < 0 && (icon.count > 1 || std::find(spread.begin(), spread.end(),
                                                                    icon.anchor ? icon.anchor->Name() : "") != spread.end());
        icon.leader = -1;
        icon.front = false;
        if (!t) continue;
        t->SetLocalPosition(icon.home);
        const Vector3 at = t->Position();
        // Anchors face outward: their forward is the inward normal.
        icon.front = Vector3::Dot((eye - at).Normalized(), -t->Forward()) > kFacing;
        icon.screen = camera->WorldToScreenPoint(at);
        if (!icon.front || icon.screen.z <= 0) {
            // Edge-on at the rim an icon is a sliver poking out of the globe's outline; behind it, unseen.
            icon.front = false;
            Show(icon, 0);
            continue;
        }
        shown.push_back(i);
    }
    // Leaders first, then who led last frame, then in the set's order: a cluster keeps its leader while
    // the camera moves (a hand-held phone never stands still), so nothing flickers under a finger.
    std::stable_sort(shown.begin(), shown.end(), [&](size_t a, size_t b) {
        if (icons[a].leads != icons[b].leads) return icons[a].leads;
        return icons[a].led && !icons[b].led;
    });
    std::vector<size_t> leaders;
    for (size_t i : shown) {
        Icon& icon = icons[i];
        icon.count = 1;
        const auto within = [&](size_t l, float reach) {
            const float dx = icon.screen.x - icons[l].screen.x, dy = icon.screen.y - icons[l].screen.y;
            return dx * dx + dy * dy < reach * reach;
        };
        // One already in a cluster stays in it (rather than go to a neighbouring one) until clearly apart.
        if (icon.was >= 0 && std::find(leaders.begin(), leaders.end(), static_cast<size_t>(icon.was)) != leaders.end() &&
            within(static_cast<size_t>(icon.was), 1.25f * target)) {
            icon.leader = icon.was;
            ++icons[static_cast<size_t>(icon.was)].count;
        }
        for (size_t l : leaders) {
            if (icon.leader >= 0) break;
            if (within(l, target)) {
                icon.leader = static_cast<int>(l);
                ++icons[l].count;
            }
        }
        if (icon.leader < 0) leaders.push_back(i);
    }
    std::erase_if(spread, [&](const std::string& name) {
        return std::none_of(leaders.begin(), leaders.end(),
                            [&](size_t l) { return icons[l].count > 1 && icons[l].anchor->Name() == name; });
    });
    for (size_t i : shown) {
        Icon& icon = icons[i];
        Transform* t = icon.anchor->transform();
        const float pxPerUnit = pixels.height / (2 * tanHalf * std::max(0.01f, icon.screen.z));
        // The label's line height at the icon's own scale decides how much the icon grows.
        float grow = 1;
        if (auto* text = icon.anchor->GetComponentInChildren<TextMesh>(true)) {
            const float now = t->LocalScale().y / std::max(1e-6f, icon.homeScale.y);
            const float line =
                text->characterSize * text->fontSize / 10 * text->transform()->LossyScale().y / now;
            // Seen from near, an icon would swell with the globe and cover its neighbours: its label
            // stays under 1.6 times the smallest size.
            const float natural = line * pxPerUnit;
            if (natural > 0)
                grow = std::clamp(std::clamp(natural, label, 1.6f * label) / natural, 1 / MaxGrow, MaxGrow);
        }
        t->SetLocalScale(icon.homeScale * grow);
        const Vector3 lossy = t->LossyScale();
        const float worldPerRadius =
            std::max({std::abs(lossy.x), std::abs(lossy.y), std::abs(lossy.z), 1e-6f});
        icon.collider->radius = std::max(icon.radius, target / 2 / pxPerUnit / worldPerRadius);
        const bool spreadOut =
            icon.leader >= 0 &&
            std::find(spread.begin(), spread.end(), icons[icon.leader].anchor->Name()) != spread.end();
        if (icon.leader >= 0) Show(icon, spreadOut ? 1 : 0);
    }
    for (Icon& icon : icons) icon.lineShown = false;
    for (size_t l : leaders) {
        const bool spreadOut =
            std::find(spread.begin(), spread.end(), icons[l].anchor->Name()) != spread.end();
        Show(icons[l], spreadOut ? 1 : icons[l].count);
        if (spreadOut) Spread(l, pixels.height / (2 * tanHalf * std::max(0.01f, icons[l].screen.z)));
    }
    for (Icon& icon : icons)
        if (GameObject* line = icon.line.Get(); line && line->ActiveSelf() != icon.lineShown) line->SetActive(icon.lineShown);
}

void GlobeIconLayout::Spread(size_t leader, float pxPerUnit) {
    Camera* camera = Camera::Main();
    if (!camera) return;
    const Rect pixels = camera->PixelRect();
    const float unit = std::max(1.0f, std::min(pixels.width, pixels.height) / 720.0f);
    std::vector<size_t> members;
    for (size_t i = 0; i < icons.size(); ++i)
        if (icons[i].leader == static_cast<int>(leader)) members.push_back(i);
    // A ring whose neighbours stand a touch target apart, and never nearer the leader than one.
    const float gap = TargetPixels * unit * 1.1f;
    const float ring = std::max(gap, gap * members.size() / (2 * Mathf::PI)) / pxPerUnit;
    const Vector3 right = camera->transform()->Right(), up = camera->transform()->Up();
    for (size_t k = 0; k < members.size(); ++k) {
        Icon& icon = icons[members[k]];
        Transform* t = icon.anchor->transform();
        const float a = 2 * Mathf::PI * k / members.size() + Mathf::PI / 2;
        const Vector3 offset = (right * std::cos(a) + up * std::sin(a)) * ring;
        Transform* parent = t->Parent();
        t->SetLocalPosition(icon.home +
                            (parent ? parent->WorldToLocalMatrix().MultiplyVector(offset) : offset));
        // A line from the spread icon back to its place, so the child sees where it belongs.
        if (!icon.line && Resources::Exists(kLine, Template::Kind)) icon.line = Instantiate(kLine, t);
        if (GameObject* line = icon.line.Get()) {
            const Vector3 place = t->InverseTransformPoint(parent ? parent->TransformPoint(icon.home) : icon.home);
            const float length = place.Magnitude();
            if (length < 1e-6f) continue;
            line->transform()->SetLocalPosition(place * 0.5f);
            line->transform()->SetLocalRotation(Quaternion::LookRotation(place / length));
            line->transform()->SetLocalScale({1, 1, length});
            icon.lineShown = true;
        }
    }
}

bool GlobeIconLayout::OpenCluster(GameObject* anchor) {
    auto it =
        std::find_if(icons.begin(), icons.end(), [&](const Icon& i) { return i.anchor.Get() == anchor; });
    if (it == icons.end() || it->count < 2) return false;
    const size_t leader = static_cast<size_t>(it - icons.begin());
    // Close enough that the nearest two of the cluster stand a touch target apart.
    float nearest = 0;
    for (const Icon& icon : icons) {
        if (icon.leader != static_cast<int>(leader)) continue;
        const float d = std::hypot(icon.screen.x - it->screen.x, icon.screen.y - it->screen.y);
        nearest = nearest == 0 ? d : std::min(nearest, d);
    }
    Camera* camera = Camera::Main();
    const Rect pixels = camera ? camera->PixelRect() : Rect{};
    const float unit = std::max(1.0f, std::min(pixels.width, pixels.height) / 720.0f);
    const float magnify = std::clamp(TargetPixels * unit * 1.4f / std::max(1.0f, nearest), 1.5f, 4.0f);
    // While the tracker drives the camera the globe stays on the print: the cluster spreads in place.
    if (!ArCamera::TouchDriven() || !ArCamera::ZoomTowards(anchor->transform()->Position(), magnify))
        spread.push_back(anchor->Name());
    return true;
}

bool GlobeIconLayout::TryOpenCluster(GameObject* anchor) {
    Transform* parent = anchor ? anchor->transform()->Parent() : nullptr;
    auto* layout = parent ? parent->gameObject()->GetComponent<GlobeIconLayout>() : nullptr;
    return layout && layout->OpenCluster(anchor);
}

GLOBE_COMPONENT(GlobeIconLayout);

}  // namespace globe::app
