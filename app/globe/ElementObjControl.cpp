/*
 * Turns the object only in frames where a single finger moves: with xSpeed 5, an axis value of 2
 * rotates it by -10 degrees.
 */
#include "app/globe/ElementObjControl.h"

#include "engine/input/Input.h"

namespace globe::app {

void ElementObjControl::Bind(ClassBinder<ElementObjControl>& b) { b.Field("xSpeed", &ElementObjControl::xSpeed); }

void ElementObjControl::Update() {
    if (Input::TouchCount() != 1 || Input::GetTouch(0).phase != TouchPhase::Moved) return;
    if (Transform* t = myTransform.Get()) t->Rotate({0, -xSpeed * Input::GetAxis("Mouse X"), 0}, Space::Self);
}

GLOBE_COMPONENT(ElementObjControl);

}  // namespace globe::app
