/*
 * Puts a label template under a parent and hands back a function that writes its text, so callers
 * need not keep the component.
 */
#include "app/globe/IconButtonWord.h"

#include "engine/scene/Template.h"

namespace globe::app {

void IconButtonWord::Bind(ClassBinder<IconButtonWord>& b) { b.Field("Name", &IconButtonWord::Name); }

std::function<void(std::string)> IconButtonWord::Create(Transform* parent) { return Add(parent, "IconButtonWord"); }

std::function<void(std::string)> IconButtonWord::Add(Transform* parent, const std::string& name) {
    GameObject* o = Instantiate(name, parent);
    Ref<IconButtonWord> word(o ? o->GetComponent<IconButtonWord>() : nullptr);
    // Captures the Ref, not the raw pointer, and asks it on each call.
    return [word](std::string text) {
        if (auto* w = word.Get())
            if (auto* t = w->Name.Get()) t->SetText(std::move(text));
    };
}

GLOBE_COMPONENT(IconButtonWord);

}  // namespace globe::app

