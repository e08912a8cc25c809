#pragma once
// One element button of a lesson: its title, the line to the next button and the marker shown while its
// page is current. A tap switches the lesson to its page.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace globe::app {

class UILessonUIElementButton : public Component {
public:
    std::function<void(int)> uiLesson;
    int Index = 0;
    Ref<Text> TextTitle;
    Ref<RectTransform> RectTransformLine;
    Ref<GameObject> EntitySelectPoint;

    UILessonUIElementButton() { wantsUpdate = wantsLateUpdate = false; }
    // Hides the line when `hideLine`, otherwise makes it `lenght` long and 5 high.
    void AddInfo(std::function<void(int)> lesson, int index, const std::string& titleName, float lenght, bool hideLine);
    GameObject* GetPoint() const { return EntitySelectPoint.Get(); }
    void ButtonClick();

    static void Bind(ClassBinder<UILessonUIElementButton>& b);
};

}  // namespace globe::app
