/*
 * Runs the puzzle: it keeps the map objects, deals a strip piece for each unplaced region and
 * updates strip and map as regions are placed. InitGame refills UISMBottomButtons and
 * UISMLandAreas, both keyed by region id, for the map being shown. A piece's press goes through
 * OnButtonDown to the drag icon and the side panel, and its release goes to the icon. SetComplete
 * takes a region out of the strip, fills it on the map and checks whether the map is done.
 */
#include "app/spellmap/UIDialogSpellMap.h"

#include "app/content/alerts/GUIAlertText.h"
#include "app/spellmap/UISMBottomButton.h"
#include "app/spellmap/UISMGraphic.h"
#include "app/spellmap/UISMLandArea.h"
#include "app/spellmap/UISMPointIcon.h"
#include "app/spellmap/UISMTimer.h"
#include "engine/core/Log.h"
#include "engine/scene/Startup.h"
#include "engine/scene/Template.h"

namespace globe::app {

void UIDialogSpellMap::Bind(ClassBinder<UIDialogSpellMap>& b) {
    b.Field("mUISMPointIcon", &UIDialogSpellMap::mUISMPointIcon)
        .Field("Rect", &UIDialogSpellMap::Rect)
        .Field("mUISMGraphic", &UIDialogSpellMap::mUISMGraphic)
        .Field("RectBottom", &UIDialogSpellMap::RectBottom)
        .Field("RectMaps", &UIDialogSpellMap::RectMaps)
        .Message("InitGame", &UIDialogSpellMap::InitGame)
        .Message("GetOneHint", &UIDialogSpellMap::GetOneHint)
        .Message("CloseUI", &UIDialogSpellMap::CloseUI);
}

UIDialogSpellMap* UIDialogSpellMap::Instance() {
    if (!instance) {
        GameObject* o = globe::Instantiate("UIDialogSpellMap");
        if (o && !o->GetComponent<UIDialogSpellMap>()) {
            Log::Error("the template UIDialogSpellMap has no UIDialogSpellMap");
            GameObject::Destroy(o);
        }
    }
    // Awake stores the new dialog in instance, so it is read back from there; it is null when no
    // dialog came up.
    return instance.Get();
}

void UIDialogSpellMap::Awake() {
    if (instance && instance != this) Log::Warning("a second map puzzle opened; the newest one answers");
    instance = this;
}

void UIDialogSpellMap::Start() {
    // Must come before InitGame, which looks up the map's region list here.
    mapIDs = {{"MapWorld", WorldIDs}, {"MapChina", ChinaIDs}};
    InitGame("MapChina");
}

void UIDialogSpellMap::OnDestroy() {
    // A newer dialog may have taken over instance in Awake; the end of the older one must not
    // clear it.
    if (instance == this) instance.Reset();
}

void UIDialogSpellMap::InitGame(const std::string& map) {
    // Other maps are only hidden, so their regions keep IsComplete for the way back.
    for (auto& [id, o] : Maps)
        if (o) o->SetActive(id == map);
    if (!Maps[map]) {
        GameObject* o = globe::Instantiate(map, RectMaps.Get());
        if (!o) {
            Log::Error("the puzzle map {} cannot be made", map);
            return;
        }
        o->SetName(map);
        Maps[map] = o;
    }
    currentMap = map;
    // The side panel names a region of the map it was pressed on.
    if (auto* graphic = mUISMGraphic.Get()) graphic->gameObject()->SetActive(false);
    // These pieces belong to the previous deal. Their SetComplete removes the object but leaves
    // the region's IsComplete alone, so an unplaced region gets a new piece the next time its map
    // is dealt.
    for (auto& [id, piece] : UISMBottomButtons)
        if (piece) piece->SetComplete();
    UISMBottomButtons.clear();
    UISMLandAreas.clear();

    // The shown regions: those of this map.
    for (auto& [id, o] : Maps) {
        if (!o || !o->ActiveSelf()) continue;
        for (UISMLandArea* area : o->GetComponentsInChildren<UISMLandArea>()) {
            if (!UISMLandAreas.emplace(area->ID, area).second) {
                Log::Error("the puzzle map {} has two regions {}", map, area->ID);
                return;
            }
        }
    }
    const auto list = mapIDs.find(map);
    if (list == mapIDs.end()) {
        Log::Error("{} is not a puzzle map", map);
        return;
    }
    for (const std::string& id : list->second) {
        const auto area = UISMLandAreas.find(id);
        if (area == UISMLandAreas.end() || !area->second) {
            Log::Error("the puzzle map {} has no region {}", map, id);
            return;
        }
        // A placed region gets no piece, so returning to a half-done map deals just the rest.
        if (area->second->IsComplete) continue;
        GameObject* o = globe::Instantiate("UISMBottomButton", RectBottom.Get());
        auto* piece = o ? o->GetComponent<UISMBottomButton>() : nullptr;
        if (!piece) {
            Log::Error("the template UISMBottomButton cannot be made");
            if (o) GameObject::Destroy(o);
            return;
        }
        piece->SetData(id);
        UISMBottomButtons[id] = piece;
    }
    UpdateRectBottom(static_cast<int>(UISMBottomButtons.size()));
}

void UIDialogSpellMap::UpdateRectBottom(int count) {
    // Up to 11 pieces the strip keeps its base width; beyond that it grows by 230 a piece. The two
    // agree at the boundary: 11 * 230 + 118 = 2648, and 12 pieces give 2878.
    if (auto* rect = RectBottom.Get()) rect->SetSizeDelta({count <= 11 ? 2648.0f : count * 230.0f + 118, 212});
}

void UIDialogSpellMap::OnButtonDown(UISMBottomButton& piece) {
    if (auto* icon = mUISMPointIcon.Get()) icon->OnButtonDown(piece, Rect.Get());
    // This hides the pressed piece's ring too; its OnPointerDown turns that one on after this call
    // returns.
    for (auto& [id, other] : UISMBottomButtons)
        if (other && other->GO_Circle) other->GO_Circle->SetActive(false);
    UpdateLeftData(piece.ID);
    PitchUp = &piece;
}

void UIDialogSpellMap::OnButtonUp(UISMBottomButton&) {
    if (auto* icon = mUISMPointIcon.Get()) icon->OnButtonUp();
}

void UIDialogSpellMap::UpdateLeftData(const std::string& id) {
    if (auto* graphic = mUISMGraphic.Get()) graphic->AddData(id);
}

void UIDialogSpellMap::SetComplete(const std::string& id) {
    if (auto it = UISMBottomButtons.find(id); it != UISMBottomButtons.end()) {
        if (auto* piece = it->second.Get()) piece->SetComplete();
        UISMBottomButtons.erase(it);
    }
    if (auto it = UISMLandAreas.find(id); it != UISMLandAreas.end() && it->second) it->second->SetComplete();
    UpdateRectBottom(static_cast<int>(UISMBottomButtons.size()));
    // The insert succeeds once per map, so a further call with an empty strip shows no second
    // alert.
    if (!UISMBottomButtons.empty() || !finishedMaps.insert(currentMap).second) return;
    if (auto* timer = gameObject()->GetComponentInChildren<UISMTimer>(true)) {
        GUIAlertText::Add(timer->TextTime ? timer->TextTime->text() : UISMTimer::GetTime(timer->time), -1,
                          "UIDialogSMGameOver");
        // The clock goes on while a map is left to finish; a clock standing still there would look broken.
        if (finishedMaps.size() == mapIDs.size()) GameObject::Destroy(timer);
    }
}

void UIDialogSpellMap::GetOneHint() {
    UISMBottomButton* piece = PitchUp.Get();
    // PitchUp is not cleared when its piece is placed or replaced by a new deal, so the reference
    // may be empty or its object on the way out.
    if (!piece || piece->gameObject()->MarkedForDestruction()) return;
    if (auto it = UISMLandAreas.find(piece->ID); it != UISMLandAreas.end() && it->second)
        StartCoroutine("IAlertHint", it->second->IAlertHint());
}

void UIDialogSpellMap::CloseUI() { GameObject::Destroy(gameObject()); }

GLOBE_COMPONENT(UIDialogSpellMap);

}  // namespace globe::app

GLOBE_ON_ENGINE_START(UIDialogSpellMapState) { globe::app::UIDialogSpellMap::ResetForNewEngine(); }
