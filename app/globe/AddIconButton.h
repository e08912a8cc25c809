#pragma once
// Turns an icon anchor (a scene object named with the item's id and carrying a collider) into a tappable
// icon. Before its first frame it puts the first template that exists of "Blueprint<category>/Icon_<id>",
// "Blueprint<category>/Model_<id>" (only with UseFocus: the detail model, a tenth of its size, on the
// default layer, without its Detail behaviour and its root's Animator), DefaultIcon (when set) and "IconButtonDefault" under
// the anchor. A tap on the anchor's collider opens the item's detail view unless the pointer is on the UI.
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
    AddIconButton() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void Start() override;

private:
    Ref<GameObject> icon;
};

// The tap shared by every icon kind on `anchor`: ignored on the UI; on the leader of a cluster of icons
// it opens the cluster (GlobeIconLayout); otherwise the router opens `id`.
void IconButtonTap(GameObject* anchor, const std::string& id);

}  // namespace globe::app
