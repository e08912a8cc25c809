/*
 * Creates the label object, hands it the model's points, and lets each tap flip `open`, drive the
 * animator and start a delayed change of the labels. Start runs the same delayed step once, so the
 * labels match the initial `open` without a tap. The model destroys the label object when it goes
 * itself.
 */
#include "app/shows/TargetStructureoftheearth.h"

#include "app/shows/ScreenLabels.h"
#include "app/shows/ShowSteps.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"

namespace globe::app {

void TargetStructureoftheearth::Bind(ClassBinder<TargetStructureoftheearth>& b) {
    b.Field("UIsPointWorld", &TargetStructureoftheearth::UIsPointWorld)
        .Field("mAnimator", &TargetStructureoftheearth::mAnimator)
        .Field("open", &TargetStructureoftheearth::open);
}

void TargetStructureoftheearth::Start() {
    GoUI = Instantiate("TargetStructureoftheearthUI");
    if (GameObject* ui = GoUI.Get())
        SUI = ui->GetComponentInChildren<TargetStructureoftheearthUI>(true);
    else
        Log::Error("TargetStructureoftheearth: no template TargetStructureoftheearthUI");
    // The points must be handed over before ShowOrHide acts, since it takes the number of labels
    // from `trans`.
    if (TargetStructureoftheearthUI* ui = SUI.Get()) ui->SetTrans(UIsPointWorld);
    StartCoroutine(ShowOrHide(open));
}

void TargetStructureoftheearth::Update() {
    if (detailTap.Tapped(GetComponent<Collider>())) OnMouseUpAsButton();
}

void TargetStructureoftheearth::OnMouseUpAsButton() {
    open = !open;
    ShowSteps::SetParameter(mAnimator, "pose", open, "TargetStructureoftheearth.mAnimator");
    StartCoroutine(ShowOrHide(open));
}

FrameTask TargetStructureoftheearth::ShowOrHide(bool value) {
    co_await WaitSeconds(0.5f);
    // Looked up after the wait, as the labels may have gone meanwhile. With 5 points and 7 labels,
    // the last two keep their state.
    if (TargetStructureoftheearthUI* ui = SUI.Get()) ScreenLabels::SetShown(ui->RectTrans, ui->trans.size(), !value);
}

void TargetStructureoftheearth::OnDestroy() {
    if (GameObject* ui = GoUI.Get()) GameObject::Destroy(ui);
}

GLOBE_COMPONENT(TargetStructureoftheearth);

}  // namespace globe::app
