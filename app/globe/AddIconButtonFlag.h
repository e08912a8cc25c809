#pragma once
// An icon anchor of a country: before its first frame it loads the packaged icon-sized flag
// "Texture_NationalFlagIcon/<id>.jpg" (id = the anchor's name without "(Clone)"; the detail view reads the
// larger "Texture_NationalFlag/<id>.jpg") and shows it as an IconButtonFlag; a failed load shows no flag. A tap opens the detail view of the anchor's name, as
// AddIconButton does.
#include "engine/core/Task.h"
#include "engine/physics/ColliderTap.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace globe::app {

class AddIconButtonFlag : public Component, public ColliderTapHandler {
public:
    void OnMouseUpAsButton() override;
    AddIconButtonFlag() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void Start() override;

private:
    Task<> Set(std::string id);
};

}  // namespace globe::app
