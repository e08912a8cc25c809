#pragma once
// Turns an icon anchor (a scene object named with the item's id and carrying a collider) into a tappable
// icon. Before its first frame it puts the first template that exists of "Blueprint<category>/Icon_<id>",
// "Blueprint<category>/Model_<id>" (only with UseFocus: the detail model, a tenth of its size, on the
// default layer, without its Detail behaviour and its root's Animator), DefaultIcon (when set) and
// "IconButtonDefault" under the anchor. A tap on the anchor's collider opens the item's detail view unless
// the pointer is on the UI. The icon is hidden while its anchor lies past the ball's rim as the main camera
// sees it: the globe's mask hides the far side only inside the ball's outline, and an icon standing just
// beyond the rim would poke out above it. The ball's centre is the anchor's parent (the model set).
#include "engine/physics/ColliderTap.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace globe::app {

class AddIconButton : public Component, public ColliderTapHandler {
public:
    bool UseFocus = false;
    std::string DefaultIcon;

    // The created icon instance, or null before its first frame.
    GameObject* Icon() const { return icon.Get(); }
    // The template the anchor `name` takes in `category`; empty when even "IconButtonDefault" is missing.
    static std::string IconTemplate(const std::string& category, const std::string& name, bool useFocus,
                                    const std::string& defaultIcon);
    void OnMouseUpAsButton() override;

    static void Bind(ClassBinder<AddIconButton>& b);
    AddIconButton() { wantsUpdate = false; }

    // Cosine between the anchor's outward normal and the direction to the camera below which its icon is
    // hidden: a little inside the rim, so that no part of an icon stands out past it.
    static constexpr float kRimFacing = 0.05f;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    Ref<GameObject> icon;
};

// The tap shared by every icon kind on `anchor`: ignored on the UI; on the leader of a cluster of icons
// it opens the cluster (GlobeIconLayout); otherwise the router opens `id`.
void IconButtonTap(GameObject* anchor, const std::string& id);

}  // namespace globe::app
