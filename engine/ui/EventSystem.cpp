/*
 * Turns the first touch into calls on pointer handlers. Process runs from the engine's
 * BeforeUpdate event. When a touch begins, Hit finds the graphic and HandlerAbove picks one
 * handler for the press and one for drags; both stay fixed in `press` until the touch ends,
 * wherever the finger goes. Only the click looks at the screen again on release. Hit walks the
 * scene afresh on each call, so it sees objects that earlier callbacks have shown or hidden.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Guarded.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

#include <algorithm>

namespace globe {
namespace {

// The handlers are held as Refs, so one destroyed during the press reads as null and gets no
// further calls.
struct PressState {
    bool down = false;
    Ref<Component> handler;  // the handler component pressed
    Ref<Component> dragHandler;
    bool dragging = false;
    Vector2 pressPosition;
    Vector2 lastPosition;
};

// Its address also serves as the owner key by which Attach recognises its own subscription.
PressState press;

// A parent is added before its children, which gives drawing order; Hit reads the result from the
// back. A canvas nested inside another joins the outer one's layer.
void CollectGraphics(GameObject* o, std::vector<Graphic*>& out) {
    if (!o->ActiveSelf()) return;
    for (auto& c : o->Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->Enabled() && g->RaycastTarget) out.push_back(g);
    for (Transform* child : o->transform()->Children()) CollectGraphics(child->gameObject(), out);
}

// Accepts null, so the result of a Ref's Get can be passed straight in.
PointerHandler* HandlerOf(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }

// With `wantDrag`, handlers that want no drags are passed over: a button in a scrolling panel can
// take the press while the panel takes the drag.
Component* HandlerAbove(Graphic* g, bool wantDrag) {
    for (GameObject* o = g ? g->gameObject() : nullptr; o; o = o->Parent())
        for (auto& c : o->Components())
            if (auto* h = HandlerOf(c.get()); h && (!wantDrag || h->WantsDrag()) && c->IsActiveAndEnabled())
                return c.get();
    return nullptr;
}

}  // namespace

Graphic* EventSystem::Hit(const Vector2& screenPoint) {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    struct Layer {
        int order;
        size_t index;
        std::vector<Graphic*> graphics;
    };
    std::vector<Layer> layers;
    // Each root canvas (and its sub-tree) is one layer.
    std::vector<Transform*> stack;
    for (GameObject* root : engine->Roots()) stack.push_back(root->transform());
    size_t index = 0;
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject* o = t->gameObject();
        if (!o->ActiveSelf()) continue;
        if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->Enabled()) {
            Layer layer{canvas->SortingOrder, index++, {}};
            CollectGraphics(o, layer.graphics);
            layers.push_back(std::move(layer));
            // The sub-tree is already collected. Below a disabled canvas the walk goes on, looking
            // for enabled ones.
            continue;
        }
        for (Transform* c : t->Children()) stack.push_back(c);
    }
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        return a.order != b.order ? a.order > b.order : a.index > b.index;
    });
    for (auto& layer : layers)
        for (auto it = layer.graphics.rbegin(); it != layer.graphics.rend(); ++it)
            if ((*it)->Contains(screenPoint)) return *it;
    return nullptr;
}

Component* EventSystem::HandlerAt(const Vector2& screenPoint) { return HandlerAbove(Hit(screenPoint), false); }

bool EventSystem::IsPointerOverUI(const Vector2& screenPoint) { return Hit(screenPoint) != nullptr; }

bool EventSystem::IsPointerOverUI() { return IsPointerOverUI(Input::MousePosition()); }

void EventSystem::Attach(Engine& engine) {
    // A second subscription would handle each touch twice a frame.
    if (engine.BeforeUpdate().HasOwner(&press)) return;
    press = {};
    engine.BeforeUpdate().Add([] { Guarded("a UI event", "the event system", &EventSystem::Process); }, &press);
}

void EventSystem::Process() {
    if (Input::TouchCount() == 0) return;
    Touch t = Input::GetTouch(0);
    PointerEvent e{t.position, t.deltaPosition, press.pressPosition, t.fingerId};
    if (t.phase == TouchPhase::Began) {
        press = {};
        press.down = true;
        press.pressPosition = press.lastPosition = t.position;
        // The event was built with the previous press's position, so a new touch has to replace
        // it.
        e.pressPosition = t.position;
        Graphic* g = Hit(t.position);
        press.handler = HandlerAbove(g, false);
        press.dragHandler = HandlerAbove(g, true);
        if (auto* h = HandlerOf(press.handler.Get())) h->OnPointerDown(e);
        return;
    }
    // Ignores a touch whose beginning was not seen here.
    if (!press.down) return;
    if (t.phase == TouchPhase::Moved) {
        // Distance is measured from the press point and must exceed 10: from (100, 100), a move to
        // (106, 108) is exactly 10 and starts nothing, while (107, 108) does. The move that starts
        // a drag also sends OnDrag.
        if (!press.dragging && press.dragHandler &&
            (t.position - press.pressPosition).Magnitude() > kDragThreshold) {
            press.dragging = true;
            if (auto* h = HandlerOf(press.dragHandler.Get())) h->OnBeginDrag(e);
        }
        if (press.dragging)
            if (auto* h = HandlerOf(press.dragHandler.Get())) h->OnDrag(e);
        press.lastPosition = t.position;
        return;
    }
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
        press.down = false;
        Ref<Component> handler = press.handler;
        if (auto* h = HandlerOf(handler.Get())) h->OnPointerUp(e);
        if (press.dragging) {
            if (auto* h = HandlerOf(press.dragHandler.Get())) h->OnEndDrag(e);
        } else if (t.phase == TouchPhase::Ended && handler) {
            Component* over = HandlerAbove(Hit(t.position), false);
            if (over == handler.Get())
                if (auto* h = HandlerOf(handler.Get())) h->OnPointerClick(e);
        }
        press.handler.Reset();
        press.dragHandler.Reset();
    }
}

}  // namespace globe
