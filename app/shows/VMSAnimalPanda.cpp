/*
 * Plays a timed scene as a single coroutine: it hides the parts, reveals the bamboo, brings the
 * panda in and steps the animator through its poses. Start launches it, and the first part found
 * missing ends it there. Only the waits in Run keep tween, animation and sound in step, so
 * changing one shifts what comes after it.
 */
#include "app/shows/VMSAnimalPanda.h"

#include "app/content/tweens/Tweens.h"
#include "app/shows/ShowSteps.h"

namespace globe::app {

void VMSAnimalPanda::Bind(ClassBinder<VMSAnimalPanda>& b) {
    b.Field("PandaCompilations", &VMSAnimalPanda::PandaCompilations)
        .Field("PandaModel", &VMSAnimalPanda::PandaModel)
        .Field("Bamboo", &VMSAnimalPanda::Bamboo)
        .Field("Bamboo2", &VMSAnimalPanda::Bamboo2)
        .Field("Bamboo3", &VMSAnimalPanda::Bamboo3)
        .Field("CubeMask", &VMSAnimalPanda::CubeMask)
        .Field("toPoint", &VMSAnimalPanda::toPoint)
        .Field("fromPoint", &VMSAnimalPanda::fromPoint)
        .Field("pandaTransform", &VMSAnimalPanda::pandaTransform)
        .Field("animator", &VMSAnimalPanda::animator)
        .Field("myAudioSource", &VMSAnimalPanda::myAudioSource)
        .Field("NameID", &VMSAnimalPanda::NameID);
}

void VMSAnimalPanda::Start() { StartCoroutine(Run()); }

FrameTask VMSAnimalPanda::Run() {
    using namespace ShowSteps;
    // The chain stops at the first missing part, so the parts named after it keep the state the
    // template gave them.
    if (!Hide(PandaCompilations, "VMSAnimalPanda.PandaCompilations") || !Hide(PandaModel, "VMSAnimalPanda.PandaModel") ||
        !Hide(Bamboo, "VMSAnimalPanda.Bamboo") || !Hide(Bamboo2, "VMSAnimalPanda.Bamboo2") ||
        !Hide(Bamboo3, "VMSAnimalPanda.Bamboo3"))
        co_return;
    co_await WaitSeconds(2);
    if (!Show(PandaCompilations, "VMSAnimalPanda.PandaCompilations") || !Show(Bamboo, "VMSAnimalPanda.Bamboo")) co_return;
    co_await WaitSeconds(0.5f);
    if (!Show(Bamboo2, "VMSAnimalPanda.Bamboo2")) co_return;
    co_await WaitSeconds(2);
    if (!Show(PandaModel, "VMSAnimalPanda.PandaModel") || !Remove(CubeMask, "VMSAnimalPanda.CubeMask")) co_return;
    Transform* panda = pandaTransform.Get();
    Transform* from = fromPoint.Get();
    Transform* to = toPoint.Get();
    // These pointers are fetched after the waits and used up before the next one, so they need no
    // second check.
    if (!panda || !from || !to) {
        Missing("VMSAnimalPanda.pandaTransform, fromPoint or toPoint");
        co_return;
    }
    // The start must be set first, since the tween is given only its end point.
    panda->SetPosition(from->Position());
    DoMove::Add(panda, to->Position(), 4, true);
    // The tween takes 4 s, so the idle pose is asked for half a second before the panda arrives.
    co_await WaitSeconds(3.5f);
    const char* a = "VMSAnimalPanda.animator";
    if (!SetParameter(animator, "idle", true, a)) co_return;
    co_await WaitSeconds(2);
    if (!SetParameter(animator, "idle", false, a) || !SetParameter(animator, "sitdown", true, a)) co_return;
    co_await WaitSeconds(1);
    // No wait lies between setting "eat" and clearing "sitdown", so both changes fall in one frame
    // and no frame passes with neither set.
    if (!SetParameter(animator, "eat", true, a) || !Show(Bamboo3, "VMSAnimalPanda.Bamboo3") ||
        !SetParameter(animator, "sitdown", false, a))
        co_return;
    co_await WaitSeconds(2);
    if (!Play(myAudioSource, "VMSAnimalPanda.myAudioSource")) co_return;
    co_await WaitSeconds(5);
    if (!Hide(Bamboo3, "VMSAnimalPanda.Bamboo3") || !SetParameter(animator, "standup", true, a) ||
        !SetParameter(animator, "eat", false, a))
        co_return;
    co_await WaitSeconds(2);
    // With this cleared, "idle" ends as the only one of the four parameters left on.
    if (!SetParameter(animator, "standup", false, a)) co_return;
    SetParameter(animator, "idle", true, a);
}

GLOBE_COMPONENT(VMSAnimalPanda);

}  // namespace globe::app
