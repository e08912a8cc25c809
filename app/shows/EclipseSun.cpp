/*
 * Writes the two labels once in Start(), in the language set at that moment, then leaves a
 * coroutine to reveal the effects.
 */
#include "app/shows/EclipseSun.h"

#include "app/content/language/Language.h"
#include "app/shows/ShowSteps.h"

namespace globe::app {

void EclipseSun::Bind(ClassBinder<EclipseSun>& b) {
    b.Field("Effects", &EclipseSun::Effects).Field("SolidText1", &EclipseSun::SolidText1).Field("SolidText2", &EclipseSun::SolidText2);
}

void EclipseSun::Start() {
    const bool english = Language::Get() == LanguageType::EN;
    // A label that is not set is skipped quietly, and the rest of the show still runs.
    if (auto* t = SolidText1.Get()) t->SetText(english ? "penumbra" : "半影");
    if (auto* t = SolidText2.Get()) t->SetText(english ? "umbra" : "本影");
    StartCoroutine(Play());
}

FrameTask EclipseSun::Play() {
    co_await WaitSeconds(10);
    ShowSteps::Show(Effects, "EclipseSun.Effects");
}

GLOBE_COMPONENT(EclipseSun);

}  // namespace globe::app
