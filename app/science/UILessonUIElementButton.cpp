/*
 * Fills one lesson button from AddInfo and passes its taps on: the lesson's callback and the page
 * index are stored together, and ButtonClick hands that index back to the callback.
 */
#include "app/science/UILessonUIElementButton.h"

namespace globe::app {

void UILessonUIElementButton::Bind(ClassBinder<UILessonUIElementButton>& b) {
    b.Field("TextTitle", &UILessonUIElementButton::TextTitle)
        .Field("RectTransformLine", &UILessonUIElementButton::RectTransformLine)
        .Field("EntitySelectPoint", &UILessonUIElementButton::EntitySelectPoint)
        .Message("ButtonClick", &UILessonUIElementButton::ButtonClick);
}

void UILessonUIElementButton::AddInfo(std::function<void(int)> lesson, int index, const std::string& titleName,
                                      float lenght, bool hideLine) {
    uiLesson = std::move(lesson);
    Index = index;
    if (Text* t = TextTitle.Get()) t->SetText(titleName);
    if (RectTransform* line = RectTransformLine.Get()) {
        if (hideLine)
            line->gameObject()->SetActive(false);
        else
            line->SetSizeDelta({lenght, 5});
    }
}

void UILessonUIElementButton::ButtonClick() {
    // A tap before AddInfo, or after it was given an empty callback, does nothing; calling an
    // empty std::function would throw.
    if (uiLesson) uiLesson(Index);
}

GLOBE_COMPONENT(UILessonUIElementButton);

}  // namespace globe::app
