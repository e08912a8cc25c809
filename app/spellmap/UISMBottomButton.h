#pragma once
// One piece in the puzzle's bottom strip: pressed, it says its region's name (current language, then
// the other; only when it was not the piece pressed last), lifts its picture out of the strip and starts
// the drag; released, its picture returns and the drop is judged.
#include "engine/audio/AudioClip.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"

#include <memory>
#include <string>
#include <vector>

namespace globe::app {

class UISMBottomButton : public Component, public PointerHandler {
public:
    std::string ID;
    Ref<Image> ImageLand;
    Ref<GameObject> GO_Circle;
    std::vector<std::shared_ptr<AudioClip>> MyAudioClips;

    // Fills a new piece for a region: its picture "SpellMap/<id>", ring hidden, its two name clips.
    void SetData(const std::string& id);
    // The region was placed: the piece leaves the strip.
    void SetComplete();

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

    static void Bind(ClassBinder<UISMBottomButton>& b);

    UISMBottomButton() { wantsUpdate = wantsLateUpdate = false; }
};

}  // namespace globe::app
