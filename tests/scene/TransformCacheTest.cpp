// Transforms keep their world matrices and rects until something above them changes. Each change below is
// made to a tree whose kept values were all read first, and to a twin that never read any: both must then
// read the same, to the bit, everywhere in the tree.
#include "tests/support/TestApp.h"

#include "engine/scene/RectTransform.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace globe::test {
namespace {

// A canvas-like UI tree (stretched panel, anchored rows, stretched labels) and a globe with icons and
// their labels, as the app builds them.
struct Tree {
    RectTransform* canvas;
    RectTransform* panel;
    RectTransform* row;
    RectTransform* otherRow;
    RectTransform* label;
    Transform* globe;
    Transform* icon;
    Transform* iconLabel;
    // Holds creation order, and reparenting never reorders it, so two trees given the same change
    // still print their objects in the same sequence.
    std::vector<Transform*> all;

    Tree() {
        // Both helpers add what they create to `all`. An object made any other way would stay out
        // of Read, and its stale values would go unnoticed.
        auto ui = [this](const char* name, Transform* parent) {
            auto* rt = GameObject::Create(name, parent, true)->rectTransform();
            all.push_back(rt);
            return rt;
        };
        canvas = ui("Canvas", nullptr);
        canvas->SetRootSize({1920, 1080});
        canvas->SetAnchorMin({0, 0});
        canvas->SetAnchorMax({1, 1});
        canvas->SetSizeDelta({0, 0});
        // A scale other than 1 here, like the globe's scale and rotation below, makes an
        // ancestor's part in a world matrix visible. Under identity ancestors a child that ignored
        // them would still read right.
        canvas->SetLocalScale({0.75f, 0.75f, 1});
        panel = ui("Panel", canvas);
        panel->SetAnchorMin({0, 0});
        panel->SetAnchorMax({1, 1});
        // Stretched anchors add the size delta to the parent's size: 1920 - 40 by 1080 - 60 gives
        // 1880 by 1020. The row is then 1880 - 20 = 1860 wide, so a new root size has to travel
        // down through panel and row to the label.
        panel->SetSizeDelta({-40, -60});
        row = ui("Row", panel);
        row->SetAnchorMin({0, 1});
        row->SetAnchorMax({1, 1});
        row->SetPivot({0.5f, 1});
        row->SetSizeDelta({-20, 120});
        row->SetAnchoredPosition({0, -30});
        otherRow = ui("OtherRow", panel);
        otherRow->SetAnchoredPosition({100, 200});
        label = ui("Label", row);
        label->SetAnchorMin({0, 0});
        label->SetAnchorMax({1, 1});
        label->SetSizeDelta({-16, -8});

        auto object = [this](const char* name, Transform* parent) {
            Transform* t = GameObject::Create(name, parent)->transform();
            all.push_back(t);
            return t;
        };
        globe = object("Globe", nullptr);
        globe->SetLocalScale({2, 2, 2});
        globe->SetLocalEulerAngles({10, 30, 0});
        icon = object("Icon", globe);
        icon->SetLocalPosition({0.3f, 0.4f, -0.2f});
        icon->SetLocalScale({0.05f, 0.05f, 0.05f});
        iconLabel = object("IconLabel", icon);
        iconLabel->SetLocalPosition({0, -0.8f, -0.01f});
    }

    // The text is what gets compared, and producing it also asks each object for its matrices and
    // rect, which fills whatever they keep. With "{}" fmt writes the shortest digits that read
    // back as the same float, so even 0 and -0 come out different.
    std::string Read() const {
        std::string s;
        for (const Transform* t : all) {
            s += t->gameObject()->Name();
            for (float v : t->LocalToWorldMatrix().m) s += fmt::format(" {}", v);
            for (float v : t->WorldToLocalMatrix().m) s += fmt::format(" {}", v);
            if (auto* rt = dynamic_cast<const RectTransform*>(t)) {
                Rect r = rt->GetRect();
                s += fmt::format(" rect {} {} {} {}", r.x, r.y, r.width, r.height);
            }
            s += '\n';
        }
        return s;
    }
};

struct Change {
    const char* name;
    // Takes the tree as its argument, so one change can be made to both twins.
    std::function<void(Tree&)> make;
};

TEST(TransformCache, EveryChangeReachesWhatWasKeptBelowIt) {
    TestApp app{{.boot = false}};
    // A case says only what to change; the twin that was never read supplies the expected values.
    // This catches a stale value, but not a formula that is wrong in both trees.
    const std::vector<Change> changes = {
        {"root size", [](Tree& t) { t.canvas->SetRootSize({1280, 720}); }},
        {"canvas scale", [](Tree& t) { t.canvas->SetLocalScale({0.5f, 0.5f, 1}); }},
        {"panel size", [](Tree& t) { t.panel->SetSizeDelta({-100, -10}); }},
        {"panel offset", [](Tree& t) { t.panel->SetOffsetMin({30, 50}); }},
        {"panel offset max", [](Tree& t) { t.panel->SetOffsetMax({-5, -70}); }},
        {"row anchors", [](Tree& t) {
             // Nothing is read between the two calls, so they count as one change. The row's width
             // becomes half of 1880 less 20, which is 920.
             t.row->SetAnchorMin({0.25f, 0.5f});
             t.row->SetAnchorMax({0.75f, 0.5f});
         }},
        {"row pivot", [](Tree& t) { t.row->SetPivot({0, 0}); }},
        {"row position", [](Tree& t) { t.row->SetAnchoredPosition({12, -40}); }},
        {"row position 3d", [](Tree& t) { t.row->SetAnchoredPosition3D({12, -40, -5}); }},
        {"row width", [](Tree& t) { t.row->SetSizeWithCurrentAnchors(true, 300); }},
        {"row local position", [](Tree& t) { t.row->SetLocalPosition({5, 6, 7}); }},
        {"row rotation", [](Tree& t) { t.row->SetLocalEulerAngles({0, 0, 15}); }},
        {"row moved", [](Tree& t) { t.row->SetParent(t.otherRow); }},
        {"row moved, world kept", [](Tree& t) { t.row->SetParent(t.otherRow, false); }},
        {"row to the top", [](Tree& t) { t.row->SetParent(nullptr); }},
        {"globe rotation", [](Tree& t) { t.globe->SetRotation(Quaternion::Euler({0, 75, 5})); }},
        {"globe turned", [](Tree& t) { t.globe->Rotate({0, 1, 0}, 20, Space::World); }},
        {"globe turned in place", [](Tree& t) { t.globe->Rotate({5, 0, 0}); }},
        {"globe position", [](Tree& t) { t.globe->SetPosition({0, 1, 3}); }},
        {"globe moved", [](Tree& t) { t.globe->Translate({0.5f, 0, 0}); }},
        {"icon around", [](Tree& t) { t.icon->RotateAround({0, 0, 0}, {0, 1, 0}, 40); }},
        {"icon looks", [](Tree& t) { t.icon->LookAt({0, 0, -10}); }},
        {"icon rotation", [](Tree& t) { t.icon->SetLocalRotation(Quaternion::Euler({0, 0, 90})); }},
        {"icon scale", [](Tree& t) { t.icon->SetLocalScale({0.1f, 0.1f, 0.1f}); }},
        {"icon under the canvas", [](Tree& t) { t.icon->SetParent(t.label); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        // A new pair for each change keeps one case from building on another's result.
        Tree read, fresh;
        // The result is dropped on purpose: the call is here to fill the kept values. Without it
        // both trees would be unread and a missed update could not show.
        read.Read();
        c.make(read);
        c.make(fresh);
        EXPECT_EQ(read.Read(), fresh.Read());
    }
}

}  // namespace
}  // namespace globe::test
