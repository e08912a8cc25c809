#pragma once
// The map puzzle: a dialog over the entry screen with a map whose regions are empty, the pieces in a
// scrolling strip along the bottom, a side panel naming the last region pressed, a clock, a hint and a
// map switch. A piece dragged onto its own region fills it; each map finished shows the clock, which
// stops once both are. Both maps keep their placed regions while the dialog is open; nothing is stored.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace globe::app {

class UISMBottomButton;
class UISMGraphic;
class UISMLandArea;
class UISMPointIcon;

class UIDialogSpellMap : public Component {
public:
    static inline Ref<UIDialogSpellMap> instance;
    Ref<UISMPointIcon> mUISMPointIcon;
    Ref<RectTransform> Rect;
    Ref<UISMGraphic> mUISMGraphic;
    Ref<RectTransform> RectBottom;
    Ref<RectTransform> RectMaps;
    std::map<std::string, Ref<UISMBottomButton>> UISMBottomButtons;
    std::map<std::string, Ref<UISMLandArea>> UISMLandAreas;
    std::vector<std::string> WorldIDs{"asia", "oceania", "europe", "africa", "northamerica", "southamerica",
                                      "antarctica"};
    std::vector<std::string> ChinaIDs{"hebei",   "shanxi",   "liaoning",      "jilin",    "heilongjiang", "jiangsu",
                                      "zhejiang", "anhui",   "fujian",        "jiangxi",  "shandong",     "henan",
                                      "hubei",    "hunan",   "guangdong",     "hainan",   "sichuan",      "guizhou",
                                      "yunnan",   "shaanxi", "gansu",         "qinghai",  "taiwan",       "innermongolia",
                                      "guangxi",  "tibet",   "ningxia",       "xinjiang", "beijing",      "tianjin",
                                      "shanghai", "chongqing", "hongkong",    "macao"};
    std::map<std::string, Ref<GameObject>> Maps;
    std::map<std::string, std::vector<std::string>> mapIDs;
    Ref<UISMBottomButton> PitchUp;

    // Where the pieces' pictures and the regions' name clips are found.
    static constexpr const char* kPictures = "SpellMap/";
    static constexpr const char* kSort = "SpellMap";

    // The live dialog, made from the template "UIDialogSpellMap" when there is none (null when the
    // template cannot be made).
    static UIDialogSpellMap* Instance();
    static UIDialogSpellMap* Add() { return Instance(); }

    // Shows the map "MapWorld" or "MapChina" and deals its unplaced pieces into the strip; the side panel
    // hides until a piece of this map is pressed.
    void InitGame(const std::string& map);
    void OnButtonDown(UISMBottomButton& piece);
    void OnButtonUp(UISMBottomButton& piece);
    // Places a region: its piece leaves the strip; the last piece of a map shows the clock's time, and
    // the last piece of both maps stops it.
    void SetComplete(const std::string& id);
    // Sizes the strip for `count` pieces.
    void UpdateRectBottom(int count);
    void UpdateLeftData(const std::string& id);
    // Blinks the region of the piece pressed last, unless none was or it has been placed.
    void GetOneHint();
    void CloseUI();

    // The map shown now, or an empty text before the first.
    const std::string& CurrentMap() const { return currentMap; }

    static void ResetForNewEngine() { instance.Reset(); }
    static void Bind(ClassBinder<UIDialogSpellMap>& b);

    UIDialogSpellMap() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::string currentMap;
    std::set<std::string> finishedMaps;
};

}  // namespace globe::app
