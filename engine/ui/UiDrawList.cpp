/*
 * Turns the object trees of canvases into a flat list of quads and texts, back to front.
 * FillUiDrawList hands each canvas to Filler::Walk, which draws an object before its children and
 * narrows the clip at masks on the way down. The Add methods work out corners, texture coordinates
 * and text settings, and Quad or AddText stores the result with the current clip. An entry in
 * items goes in with each quad or text, so the order across both kinds is kept.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentKinds.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace globe {
namespace {

// Rects that do not overlap give a size of 0, not a negative one: spans 0..10 and 20..30 give x0 =
// 20, x1 = 10 and width 0. Walk relies on this to skip what is fully masked.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// A point of the rect with corners `c` at fractions s (across) and t (up).
Vector3 At(const Vector3 c[4], float s, float t) { return c[0] + (c[3] - c[0]) * s + (c[1] - c[0]) * t; }

// Walk sets the member clip for the object it is at, and Quad and AddText read it, so they must be
// called from within that object's turn.
class Filler {
public:
    explicit Filler(UiDrawList& list) : out(list) {}

    // The clip is passed by value: a mask narrows it for its own object and what lies below, while
    // siblings keep the parent's clip.
    void Walk(GameObject* o, Rect currentClip) {
        // The walk starts at shown roots and goes down only into shown objects.
        if (!o->ActiveSelf()) return;
        RectTransform* rt = o->rectTransform();
        // Masks are gathered in a pass of their own, so they also clip graphics that come earlier
        // in the component list. Several masks on one object intersect.
        for (const auto& comp : o->Components())
            if (KindOf(*comp) == Kind::Mask)
                if (auto* mask = static_cast<RectMask2D*>(comp.get()); mask->IsActiveAndEnabled())
                    currentClip = Intersect(currentClip, mask->ScreenRect());
        // Set again for each object, since walking an earlier sibling's children has left their
        // clip here.
        clip = currentClip;
        // With an empty clip the children are still walked, but they draw nothing, as intersecting
        // can only shrink it. An object without a RectTransform draws nothing itself, yet its
        // children may.
        if (rt && currentClip.width > 0 && currentClip.height > 0) {
            for (const auto& comp : o->Components()) {
                const Kind kind = KindOf(*comp);
                if (kind == Kind::None || kind == Kind::Mask) continue;
                // The casts here are unchecked and depend on KindOf having found the matching
                // class.
                auto* g = static_cast<Graphic*>(comp.get());
                if (!g->IsActiveAndEnabled() || g->color.a <= 0) continue;
                if (kind == Kind::Image)
                    AddImage(*static_cast<Image*>(g), *rt);
                else if (kind == Kind::Raw)
                    AddRaw(*static_cast<RawImage*>(g), *rt);
                else if (kind == Kind::Text)
                    AddText(*static_cast<Text*>(g), *rt);
            }
        }
        // Children come after their parent's graphics and therefore lie on top of them, later
        // siblings above earlier ones.
        for (Transform* child : o->transform()->Children()) Walk(child->gameObject(), currentClip);
    }

private:
    enum class Kind { None, Mask, Image, Raw, Text, OtherGraphic };
    static Kind KindOf(const Component& c) {
        static ComponentKinds<Kind> kinds;
        return kinds.Of(c, [](const Component& k) {
            if (dynamic_cast<const RectMask2D*>(&k)) return Kind::Mask;
            if (dynamic_cast<const Image*>(&k)) return Kind::Image;
            if (dynamic_cast<const RawImage*>(&k)) return Kind::Raw;
            if (dynamic_cast<const Text*>(&k)) return Kind::Text;
            // The general class is tested last; placed earlier it would claim images and texts
            // too. Such other graphics pass through Walk without drawing.
            if (dynamic_cast<const Graphic*>(&k)) return Kind::OtherGraphic;
            return Kind::None;
        });
    }

    UiDrawList& out;
    Rect clip;

    // tex may be null, or point to an empty pointer when a RawImage has no texture; both still
    // give a quad. The half sizes matter for rounded corners and stay 0 where there are none.
    void Quad(const Vector3 p[4], const Vector2 uv[4], const Color& color, const std::shared_ptr<Texture>* tex,
              float radius = 0, float halfW = 0, float halfH = 0) {
        // A picture still decoding shows once it is ready, not as a frame of its colour before.
        if (tex && *tex && (*tex)->State() == ResourceState::Loading) return;
        // The index is taken before the quad is added, so it is the position the new quad will
        // get.
        out.items.push_back({false, static_cast<std::uint32_t>(out.quads.size())});
        UiQuad& q = out.quads.emplace_back();
        std::copy(p, p + 4, q.corners);
        std::copy(uv, uv + 4, q.uv);
        q.color = color;
        q.texture = tex;
        q.radius = radius;
        q.halfWidth = halfW;
        q.halfHeight = halfH;
        q.clip = clip;
    }
    void Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector2& ua, const Vector2& ub,
                  const Vector2& uc, const Color& color, const std::shared_ptr<Texture>* tex) {
        // The third corner is repeated: whichever diagonal the quad is split along, one half is
        // the triangle and the other has no area.
        Vector3 p[4] = {a, b, c, c};
        Vector2 uv[4] = {ua, ub, uc, uc};
        Quad(p, uv, color, tex);
    }

    // Corners run bottom left, top left, top right, bottom right. The drawn part is kept as
    // fractions s0..s1 across and t0..t1 up, first narrowed for the aspect and then cut by the
    // fill.
    void AddImage(const Image& img, RectTransform& rt) {
        Vector3 c[4];
        rt.GetWorldCorners(c);
        const std::shared_ptr<Texture>* tex = nullptr;
        Rect uvr{0, 0, 1, 1};
        // Stays 0 without a sprite texture or with a sprite of no height, which turns off keeping
        // the aspect below.
        float spriteAspect = 0;
        if (img.sprite && img.sprite->GetTexture()) {
            tex = &img.sprite->GetTexture();
            uvr = img.sprite->UVRect();
            const Rect& sr = img.sprite->GetRect();
            spriteAspect = sr.height > 0 ? sr.width / sr.height : 0;
        }
        float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
        float w = (c[3] - c[0]).Magnitude(), h = (c[1] - c[0]).Magnitude();
        if (img.preserveAspect && spriteAspect > 0 && w > 0 && h > 0) {
            // The rect is wider than the sprite, so the sides are left free: a square sprite in a
            // 200 by 100 rect gives f = 0.5 and s from 0.25 to 0.75. Otherwise the same is done
            // from bottom to top.
            if (w / h > spriteAspect) {
                float f = spriteAspect * h / w;
                s0 = (1 - f) / 2;
                s1 = s0 + f;
            } else {
                float f = w / (spriteAspect * h);
                t0 = (1 - f) / 2;
                t1 = t0 + f;
            }
        }
        // The picture spans the rect as drawn before any fill, so a fill cuts it rather than squeezing it.
        const float p0 = s0, p1 = s1, q0 = t0, q1 = t1;
        // Measures against the saved range, not the cut one. With a range of 0.25..0.75 half
        // filled to s1 = 0.5, the right edge gets ls = 0.5, the middle of the picture.
        auto uvAt = [&](float s, float t) {
            float ls = (s - p0) / (p1 - p0), lt = (t - q0) / (q1 - q0);
            return Vector2{uvr.x + uvr.width * ls, uvr.y + uvr.height * lt};
        };
        float fill = img.FillAmount();
        // Nothing filled draws nothing; a fill of 1 or more skips both cuts and is drawn as one
        // whole quad, whatever the fill method.
        if (img.type == ImageType::Filled && fill <= 0) return;
        if (img.type == ImageType::Filled && fill < 1 &&
            (img.fillMethod == FillMethod::Horizontal || img.fillMethod == FillMethod::Vertical)) {
            bool horizontal = img.fillMethod == FillMethod::Horizontal;
            bool fromEnd = img.fillOrigin == 1;
            if (horizontal) {
                // For s from 0.25 to 0.75 and a fill of 0.4 the span is 0.2: it ends at 0.45 from
                // the left, or starts at 0.55 when filled from the right.
                float span = (s1 - s0) * fill;
                if (fromEnd)
                    s0 = s1 - span;
                else
                    s1 = s0 + span;
            } else {
                float span = (t1 - t0) * fill;
                if (fromEnd)
                    t0 = t1 - span;
                else
                    t1 = t0 + span;
            }
        } else if (img.type == ImageType::Filled && fill < 1) {
            AddRadial(img, c, s0, s1, t0, t1, uvAt, tex);
            return;
        }
        Vector3 p[4] = {At(c, s0, t0), At(c, s0, t1), At(c, s1, t1), At(c, s1, t0)};
        Vector2 uv[4] = {uvAt(s0, t0), uvAt(s0, t1), uvAt(s1, t1), uvAt(s1, t0)};
        float radius = 0;
        // Half the size of the part that is drawn, after aspect and fill, so the corners round the
        // visible piece.
        float hw = w * (s1 - s0) / 2, hh = h * (t1 - t0) / 2;
        if (img.cornerRadius > 0) {
            Rect lr = rt.GetRect();
            // Brings the radius from the rect's own units to drawn ones: 10 in a rect 100 wide
            // that is drawn 200 wide becomes 20. The cap at the smaller half size keeps opposite
            // corners from overlapping.
            float scale = lr.width > 0 ? w / lr.width : 1;
            radius = std::min(img.cornerRadius * scale, std::min(hw, hh));
        }
        Quad(p, uv, img.color, tex, radius, hw, hh);
    }

    // A fan of triangles from the fill's centre, clockwise from its origin, as far as the fill amount.
    template <class UvAt>
    void AddRadial(const Image& img, const Vector3 c[4], float s0, float s1, float t0, float t1, UvAt uvAt,
                   const std::shared_ptr<Texture>* tex) {
        const float pi = std::numbers::pi_v<float>;
        float sweep = img.fillMethod == FillMethod::Radial90    ? pi / 2
                      : img.fillMethod == FillMethod::Radial180 ? pi
                                                                : 2 * pi;
        // Centre and edge points live in a unit square laid over the drawn part, y up. Angles are
        // in radians, 0 to the right and growing counterclockwise, so a clockwise fill subtracts.
        Vector2 centre{0.5f, 0.5f};
        float start = pi / 2;
        // Keeps the index within the four table entries whatever number is stored; 5 becomes 1.
        int o = img.fillOrigin & 3;
        if (img.fillMethod == FillMethod::Radial360) {
            // Bottom, right, top, left.
            static constexpr float fixed[4] = {4.712389f, 0.0f, 1.5707964f, 3.1415927f};
            start = fixed[o];
        } else if (img.fillMethod == FillMethod::Radial180) {
            // Centres are the middles of the bottom, left, top and right sides. From the bottom
            // the fill starts pointing left and sweeps over the top to the right.
            static constexpr Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr float starts[4] = {3.1415927f, 1.5707964f, 0.0f, 4.712389f};
            centre = centres[o];
            start = starts[o];
        } else {
            // Centres are the corners: bottom left, top left, top right, bottom right. From the
            // bottom left it starts pointing up and sweeps to the right.
            static constexpr Vector2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr float starts[4] = {1.5707964f, 0.0f, 4.712389f, 3.1415927f};
            centre = centres[o];
            start = starts[o];
        }
        float total = sweep * img.FillAmount();
        // About one triangle for every 3 degrees, at least two; half of a full turn takes about
        // 60.
        int steps = std::max(2, static_cast<int>(total / (pi / 60)));
        // Follows a ray from the centre to the nearest side of the unit square. The small
        // threshold ignores rounding in cos and sin: from the centre (0.5, 0) pointing left, sin
        // is a tiny nonzero number, and dividing 0 by it would give t = 0 instead of 0.5.
        auto edge = [&](float a) {
            Vector2 d{std::cos(a), std::sin(a)};
            float t = 1e9f;
            if (d.x > 1e-6f) t = std::min(t, (1 - centre.x) / d.x);
            if (d.x < -1e-6f) t = std::min(t, -centre.x / d.x);
            if (d.y > 1e-6f) t = std::min(t, (1 - centre.y) / d.y);
            if (d.y < -1e-6f) t = std::min(t, -centre.y / d.y);
            return Vector2{centre.x + d.x * t, centre.y + d.y * t};
        };
        auto world = [&](Vector2 q) { return At(c, s0 + (s1 - s0) * q.x, t0 + (t1 - t0) * q.y); };
        auto uv = [&](Vector2 q) { return uvAt(s0 + (s1 - s0) * q.x, t0 + (t1 - t0) * q.y); };
        Vector2 prev = edge(start);
        for (int i = 1; i <= steps; ++i) {
            // Worked out from i rather than summed up, so rounding does not build up towards the
            // end angle. A 90 degree fill at 0.5 from the bottom left ends at 45 degrees, the
            // corner (1, 1).
            Vector2 next = edge(start - total * static_cast<float>(i) / static_cast<float>(steps));
            Triangle(world(centre), world(prev), world(next), uv(centre), uv(prev), uv(next), img.color, tex);
            prev = next;
        }
    }

    void AddRaw(const RawImage& raw, RectTransform& rt) {
        Vector3 c[4];
        rt.GetWorldCorners(c);
        const Rect& r = raw.uvRect;
        if (raw.preserveAspect && raw.texture && raw.texture->Width() > 0 && raw.texture->Height() > 0) {
            // Shrink the long way, centred.
            const float w = (c[3] - c[0]).Magnitude(), h = (c[1] - c[0]).Magnitude();
            // The aspect of the part of the texture that uvRect shows; abs allows for a rect with
            // negative size, which mirrors the picture.
            const float picture = static_cast<float>(raw.texture->Width()) * std::abs(r.width) /
                                  (static_cast<float>(raw.texture->Height()) * std::abs(r.height));
            if (w > 0 && h > 0) {
                // A 100 by 100 texture shown whole in a 200 by 100 rect has picture = 1, so sx =
                // 0.5 and sy = 1: a 100 by 100 square in the middle.
                const float sx = w / h > picture ? picture * h / w : 1, sy = w / h > picture ? 1 : w / (picture * h);
                // Centre, across and up all read the corners, so they must be worked out before
                // the corners are overwritten.
                const Vector3 centre = (c[0] + c[2]) * 0.5f;
                const Vector3 across = (c[3] - c[0]) * (0.5f * sx), up = (c[1] - c[0]) * (0.5f * sy);
                c[0] = centre - across - up;
                c[1] = centre - across + up;
                c[2] = centre + across + up;
                c[3] = centre + across - up;
            }
        }
        Vector2 uv[4] = {{r.x, r.y}, {r.x, r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.y}};
        Quad(c, uv, raw.color, &raw.texture);
    }

    void AddText(const Text& text, RectTransform& rt) {
        if (text.text().empty()) return;
        Rect r = rt.GetRect();
        UiText t;
        // The component's address is the key, so a text keeps the same key from frame to frame
        // while it lives.
        t.key = &text;
        t.text = text.text();
        t.fontSize = text.DrawnFontSize();
        t.color = text.color;
        t.width = r.width;
        t.height = r.height;
        t.lineSpacing = text.lineSpacing;
        t.alignment = text.alignment;
        t.wrap = text.wrap;
        t.bold = text.bold;
        t.rich = text.richText;
        t.localToScreen = rt.LocalToWorldMatrix();
        // The top left corner of the rect in its own units, as y runs up.
        t.origin = {r.x, r.YMax()};
        const Matrix4x4& m = t.localToScreen;
        // The length of the matrix column for local up, which is the vertical scale whatever the
        // rotation; a scale of 2 gives 2.
        t.pixelsPerUnit = Vector3{m(0, 1), m(1, 1), m(2, 1)}.Magnitude();
        t.clip = clip;
        out.items.push_back({true, static_cast<std::uint32_t>(out.texts.size())});
        out.texts.push_back(t);
    }
};

}  // namespace

std::vector<Canvas*> ScreenCanvases() {
    std::vector<Canvas*> canvases;
    Engine* e = Engine::Current();
    if (!e) return canvases;
    for (GameObject* root : e->Roots()) {
        if (!root->ActiveInHierarchy()) continue;
        // Looks at the roots' own components; a canvas further down is not listed but is walked as
        // part of its root's tree.
        for (const auto& comp : root->Components())
            if (auto* cv = dynamic_cast<Canvas*>(comp.get());
                cv && cv->IsActiveAndEnabled() && cv->Mode != RenderMode::WorldSpace)
                canvases.push_back(cv);
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        bool oa = a->Mode == RenderMode::ScreenSpaceOverlay, ob = b->Mode == RenderMode::ScreenSpaceOverlay;
        // Of two different modes the overlay goes last, whatever the sorting order: a camera
        // canvas of order 10 still comes before an overlay of order 0.
        if (oa != ob) return ob;
        return a->SortingOrder < b->SortingOrder;
    });
    return canvases;
}

void FillUiDrawList(const std::vector<Canvas*>& canvases, const Rect& screen, UiDrawList& out) {
    Filler filler(out);
    // Each canvas starts from the whole screen, so masks of one do not clip the next.
    for (Canvas* cv : canvases) filler.Walk(cv->gameObject(), screen);
}

}  // namespace globe
