#pragma once
// A marker on a part of a lesson model: gives the part a screen label named by its element row
// ("Text_PSS_ClassElementData.csv", id = the open lesson's page id + "_" + IndexClick) and hides itself.
// The label shows exactly while the marker is active and goes with it; a tap opens the element panel
// and stops the lesson's narration. A marker without a row gets no label; one without a model centre
// (MeshCenterFlag) above it is a content error: no label, and the marker stays drawn.
#include "engine/core/Task.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace globe::app {

class CreateNameUI : public Component {
public:
    Ref<Transform> meshCenter;
    int IndexClick = 0;
    Ref<GameObject> NameUI;

    CreateNameUI() { wantsUpdate = wantsLateUpdate = false; }
    void ButtonClick();
    // The element this marker labels; empty before its first frame or when no lesson was open then.
    const std::string& ElementId() const { return elementId; }

    static void Bind(ClassBinder<CreateNameUI>& b);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static Task<> CreateName(Ref<CreateNameUI> self, std::string elementId);
    std::string elementId;
};

}  // namespace globe::app
