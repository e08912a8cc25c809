#pragma once
// The one-time explanation shown before the app first needs a permission (the camera): offered at most
// once per installation and permission ("PERMISSION_" + name holds 1 once offered).
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace globe::app {

class GuiPermissionRequest : public Component {
public:
    std::function<void(bool)> callback;
    Ref<Button> AcceptButton;
    Ref<Text> Content;

    // The panel, made on first use from the template "GuiPermissionRequest" and kept across scene loads.
    static GuiPermissionRequest* instance();
    // Offers the explanation `tips` once; a later call answers agree(false) at once.
    static void Init(std::function<void(bool)> agree, const std::string& permission, const std::string& tips);

    static void Bind(ClassBinder<GuiPermissionRequest>& b);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static inline Ref<GuiPermissionRequest> _instance;
};

}  // namespace globe::app
