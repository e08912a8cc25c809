/*
 * Keeps a chosen index into a list of strings and builds the pop-up list from ordinary game
 * objects each time it opens. Both setters go through Apply, which clamps the index, refreshes the
 * caption and then notifies. Show makes a root holding a blocker and one button row per option; a
 * tap on either closes the list, and a row then sets its index. `list` alone tells open from
 * closed. Rows are filled in once, so a change to the options or the value while the list is open
 * shows at the next opening.
 */
#include "engine/ui/Dropdown.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace globe {

void Dropdown::Bind(ClassBinder<Dropdown>& b) {
    b.Field("interactable", &Dropdown::interactable)
        .Field("options", &Dropdown::options)
        .Field("value", &Dropdown::value)
        .Field("captionText", &Dropdown::captionText)
        .Field("itemHeight", &Dropdown::itemHeight)
        .Field("listColour", &Dropdown::listColour)
        .Field("itemTextColour", &Dropdown::itemTextColour)
        .Field("onValueChanged", &Dropdown::onValueChangedCalls);
}

void Dropdown::SetValue(int index) { Apply(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Apply(index, false); }

void Dropdown::Apply(int index, bool notify) {
    if (options.empty()) return;
    // With three options, 7 becomes 2 and -4 becomes 0.
    index = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    // The same index raises nothing, but the caption is still written because the text of that
    // option may have changed.
    if (index == value) {
        RefreshShownValue();
        return;
    }
    value = index;
    RefreshShownValue();
    if (!notify) return;
    // A listener may destroy this object, so the calls are copied first and the loop below uses
    // only locals.
    Ref<Dropdown> self(this);
    auto calls = onValueChangedCalls;
    onValueChanged.Raise(value);
    if (!self) return;  // a listener destroyed the drop-down
    for (auto call : calls) {
        call.argument = std::to_string(index);
        call.Invoke();
    }
}

void Dropdown::RefreshShownValue() {
    // `value` can lie outside the options, for example after they were shortened; the caption then
    // keeps its text.
    if (auto* caption = captionText.Get(); caption && value >= 0 && value < static_cast<int>(options.size()))
        caption->SetText(options[static_cast<size_t>(value)]);
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty()) return;
    RectTransform* self = rectTransform();
    if (!self) return;
    // The list is a child of the drop-down so it moves with it; a full-screen blocker behind the
    // items closes the list on a tap elsewhere.
    Canvas* canvas = GetComponentInParent<Canvas>();
    RectTransform* canvasRect = canvas ? canvas->rectTransform() : self;
    GameObject* root = GameObject::Create("Dropdown List", canvasRect, true);
    root->SetLayer(gameObject()->Layer());
    // From here IsExpanded is true, and destroying this one root takes the blocker and the rows
    // with it.
    list = root;
    auto* rootRect = root->rectTransform();
    rootRect->SetAnchorMin({0, 0});
    rootRect->SetAnchorMax({1, 1});
    rootRect->SetSizeDelta({0, 0});
    GameObject* blocker = GameObject::Create("Blocker", rootRect, true);
    auto* blockerRect = blocker->rectTransform();
    blockerRect->SetAnchorMin({0, 0});
    blockerRect->SetAnchorMax({1, 1});
    blockerRect->SetSizeDelta({0, 0});
    // Fully transparent, yet a graphic, so touches can hit it. It is created before the rows,
    // which therefore lie above it and get their taps first.
    blocker->AddComponent<Image>()->color = Color(0, 0, 0, 0);
    blocker->AddComponent<Button>()->onClick.Add([this] { Hide(); }, this);

    // Place the items under the drop-down, in canvas units.
    Vector3 corners[4];
    self->GetWorldCorners(corners);
    Vector3 bottomLeft = canvasRect->InverseTransformPoint(corners[0]);
    Vector3 topRight = canvasRect->InverseTransformPoint(corners[2]);
    float width = topRight.x - bottomLeft.x;
    float total = itemHeight * static_cast<float>(options.size());
    float canvasBottom = canvasRect->GetRect().y;
    bool below = bottomLeft.y - total >= canvasBottom;
    // With 4 options of 90 the list is 360 high. If the drop-down's bottom is at -100 and the
    // canvas ends at -540, the list reaches -460 and opens below. From -300 it would reach -660,
    // so it opens above, its last row ending at the drop-down's top edge.
    float top = below ? bottomLeft.y : topRight.y + total;
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item = GameObject::Create("Item " + std::to_string(i) + ": " + options[i], rootRect, true);
        auto* r = item->rectTransform();
        r->SetPivot({0, 1});
        r->SetSizeDelta({width, itemHeight});
        r->SetAnchoredPosition({bottomLeft.x, top - itemHeight * static_cast<float>(i)});
        auto* bg = item->AddComponent<Image>();
        bg->color = static_cast<int>(i) == value ? Color(0.85f, 0.92f, 1, 1) : listColour;
        int index = static_cast<int>(i);
        item->AddComponent<Button>()->onClick.Add([this, index] {
            // Closing comes first, so listeners find the list closed, and nothing here touches the
            // drop-down after they ran.
            Hide();
            SetValue(index);
        }, this);
        GameObject* label = GameObject::Create("Text", r, true);
        auto* lr = label->rectTransform();
        lr->SetAnchorMin({0, 0});
        lr->SetAnchorMax({1, 1});
        lr->SetSizeDelta({-40, 0});
        auto* text = label->AddComponent<Text>();
        text->SetText(options[i]);
        text->color = itemTextColour;
        text->fontSize = itemHeight * 0.45f;
        text->alignment = TextAnchor::MiddleLeft;
        text->RaycastTarget = false;
    }
}

void Dropdown::Hide() {
    // OnDisable and OnDestroy come here too, so having no open list is a normal case.
    if (GameObject* l = list.Get()) GameObject::Destroy(l);
    list.Reset();
}

GLOBE_COMPONENT(Dropdown);

}  // namespace globe
