/*
 * Runs a timed show as one long coroutine: the scene is built up, then come a flag-raising and a
 * parade. The last two each work on a template instance made by CreateSet, whose parts list names
 * what to show, move and destroy. Helper coroutines run beside the main one for parts that walk or
 * step. The parts lists are held in Ref members, from which the main coroutine fetches its
 * pointers anew at several points after a wait.
 */
#include "app/shows/VMSBuildingsTiananmenA.h"

#include "app/shows/ShowSteps.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"

namespace globe::app {

void VMSBuildingsTiananmenA::Bind(ClassBinder<VMSBuildingsTiananmenA>& b) {
    b.Field("ChineseShadow", &VMSBuildingsTiananmenA::ChineseShadow)
        .Field("ComeLandMap", &VMSBuildingsTiananmenA::ComeLandMap)
        .Field("ComeTianAnMenBuilding", &VMSBuildingsTiananmenA::ComeTianAnMenBuilding)
        .Field("ComeTrees", &VMSBuildingsTiananmenA::ComeTrees)
        .Field("ComeBirds", &VMSBuildingsTiananmenA::ComeBirds)
        .Field("ComeYanhuo", &VMSBuildingsTiananmenA::ComeYanhuo)
        .Field("myAudioSourceBGM1", &VMSBuildingsTiananmenA::myAudioSourceBGM1);
}

void VMSBuildingsTiananmenA::Start() { StartCoroutine("PlayTianAnMenAnimator", PlayTianAnMenAnimator()); }

// Takes the part as a Ref by value, because it is used again after the wait, when the part may be
// gone. The wait equals the move time, so the part is destroyed when its walk is over.
FrameTask VMSBuildingsTiananmenA::ParadeSoldiersWalk(Ref<Transform> trans, Vector3 offset, float time) {
    if (!ShowSteps::MoveBy(trans.Get(), offset, time, "VMSBuildingsTiananmenA: a walking part")) co_return;
    co_await WaitSeconds(time);
    if (Transform* t = trans.Get()) GameObject::Destroy(t->gameObject());
}

// Lifts a part by 0.02 and, if `i` is set, lowers it by the same amount, so it ends at the height
// it had. The 1.2 s lead-in runs from each part's own start, so the spacing in which the caller
// starts them carries over.
FrameTask VMSBuildingsTiananmenA::HoistFlagOffsetY(Ref<Transform> trans, bool i) {
    co_await WaitSeconds(1.2f);
    if (!ShowSteps::MoveBy(trans.Get(), {0, 0.02f, 0}, 0.5f, "VMSBuildingsTiananmenA: a soldier's step")) co_return;
    co_await WaitSeconds(0.5f);
    // The wait above matches the lift's 0.5 s, so the way down is reckoned from the raised
    // position.
    if (i) ShowSteps::MoveBy(trans.Get(), {0, -0.02f, 0}, 0.5f, "VMSBuildingsTiananmenA: a soldier's step");
}

// Makes an instance of the template under this object, resets its local pose and returns its parts
// list. `instance` is assigned before the checks, so it holds the new object even when the list
// turns out to be missing. A null return has already been logged; the caller need only stop.
template <class T>
T* VMSBuildingsTiananmenA::CreateSet(const char* templateName, Ref<GameObject>& instance) {
    GameObject* o = Instantiate(templateName, transform());
    instance = o;
    if (!o) {
        Log::Error("VMSBuildingsTiananmenA: no template {}", templateName);
        return nullptr;
    }
    o->transform()->SetLocalPosition(Vector3::zero);
    o->transform()->SetLocalEulerAngles(Vector3::zero);
    o->transform()->SetLocalScale(Vector3::one);
    T* set = o->GetComponentInChildren<T>(true);
    if (!set) Log::Error("VMSBuildingsTiananmenA: the template {} has no parts list", templateName);
    return set;
}

// Starts the walk as its own coroutine and returns without waiting for it; false means the part
// was missing. The part is destroyed after `time`, so a caller must not count on it beyond that.
bool VMSBuildingsTiananmenA::Walk(const Ref<GameObject>& part, Vector3 offset, float time, const char* what) {
    Transform* t = ShowSteps::TransformOf(part, what);
    if (!t) return false;
    StartCoroutine(ParadeSoldiersWalk(t, offset, time));
    return true;
}

FrameTask VMSBuildingsTiananmenA::PlayTianAnMenAnimator() {
    using namespace ShowSteps;
    co_await WaitSeconds(1);
    if (!Remove(ChineseShadow, "VMSBuildingsTiananmenA.ChineseShadow") || !Show(ComeLandMap, "VMSBuildingsTiananmenA.ComeLandMap"))
        co_return;
    co_await WaitSeconds(3);
    if (!Show(ComeTianAnMenBuilding, "VMSBuildingsTiananmenA.ComeTianAnMenBuilding")) co_return;
    co_await WaitSeconds(3);
    if (!Show(ComeTrees, "VMSBuildingsTiananmenA.ComeTrees")) co_return;
    co_await WaitSeconds(1);

    // The flag-raising.
    if (!Show(ComeBirds, "VMSBuildingsTiananmenA.ComeBirds") ||
        !Walk(ComeBirds, {1.7f, 0, 0}, 5, "VMSBuildingsTiananmenA.ComeBirds") ||
        !Show(ComeYanhuo, "VMSBuildingsTiananmenA.ComeYanhuo"))
        co_return;
    VMSBuildingsTiananmenB* b = CreateSet<VMSBuildingsTiananmenB>("Building_tiananmenrostrumB", ModelsHoistFlag);
    myChineseBuildingsModelsHoistFlag = b;
    // The earlier building is removed only once the new set exists, so a missing template leaves
    // it standing.
    if (!b || !Remove(ComeTianAnMenBuilding, "VMSBuildingsTiananmenA.ComeTianAnMenBuilding") ||
        !Show(b->HoistFlagStep1, "VMSBuildingsTiananmenB.HoistFlagStep1"))
        co_return;
    Transform* flags = TransformOf(b->HoistFlagFlags, "VMSBuildingsTiananmenB.HoistFlagFlags");
    if (!flags) co_return;
    // The template's position serves as the goal: flags at y 0.5 are dropped to 0.35 and rise back
    // to 0.5 within 1 s.
    const Vector3 flagsAt = flags->LocalPosition();
    flags->SetLocalPosition(flagsAt - Vector3(0, 0.15f, 0));
    MoveTo(flags, flagsAt, 1, "VMSBuildingsTiananmenB.HoistFlagFlags");
    // The array copies the Refs, so after the waits each walker can be looked up again without
    // going through the set.
    const Ref<Transform> walkers[] = {b->HoistFlagSoldierWalk1, b->HoistFlagSoldierWalk2, b->HoistFlagSoldierWalk3,
                                      b->HoistFlagSoldierWalk4, b->HoistFlagSoldierWalk5, b->HoistFlagSoldierWalk6};
    for (const auto& w : walkers)
        if (!MoveBy(w.Get(), {0, 0, 0.17f}, 3, "VMSBuildingsTiananmenB.HoistFlagSoldierWalk")) co_return;
    const Ref<Transform> steps[] = {b->HoistFlagSoldierWalk1OffsetY, b->HoistFlagSoldierWalk2OffsetY,
                                    b->HoistFlagSoldierWalk3OffsetY, b->HoistFlagSoldierWalk4OffsetY,
                                    b->HoistFlagSoldierWalk5OffsetY};
    // The waits add up to 3.7 s. The 3 s walk is over by then, and so is the last step, which
    // starts at 1.2 s and ends at 2.9 s, before the walkers are destroyed.
    const float after[] = {0.3f, 0.3f, 0.3f, 0.3f, 2.5f};
    for (int i = 0; i < 5; ++i) {
        // The first three parts are lowered again; the last two stay raised.
        StartCoroutine(HoistFlagOffsetY(steps[i], i < 3));
        co_await WaitSeconds(after[i]);
    }
    // The set may have gone during the waits, so its pointer is fetched again before its parts are
    // used.
    if (!(b = myChineseBuildingsModelsHoistFlag.Get()) || !Remove(ComeYanhuo, "VMSBuildingsTiananmenA.ComeYanhuo")) co_return;
    for (const auto& w : walkers)
        if (Transform* t = w.Get()) GameObject::Destroy(t->gameObject());
    if (!Show(b->HoistFlagStep2, "VMSBuildingsTiananmenB.HoistFlagStep2") ||
        !Show(b->HoistFlagStep2TwoSoldierHoistFlag, "VMSBuildingsTiananmenB.HoistFlagStep2TwoSoldierHoistFlag") ||
        !Remove(b->HoistFlagFlag1, "VMSBuildingsTiananmenB.HoistFlagFlag1") ||
        !Show(b->HoistFlagFlag2, "VMSBuildingsTiananmenB.HoistFlagFlag2"))
        co_return;
    co_await WaitSeconds(1);
    // Pairs each part with the pause after it. The Refs are copies, and Show resolves each when
    // its turn comes, so a part that has gone by then ends the show there.
    const std::pair<Ref<GameObject>, float> guards[] = {{b->HoistFlagStep2FourSoldierHoistFlag, 1.f},
                                                        {b->HoistFlagStep2Peoples1, 1.f},
                                                        {b->HoistFlagStep2Peoples2, 1.f},
                                                        {b->HoistFlagStep2Peoples3, 3.f}};
    for (const auto& [part, wait] : guards) {
        if (!Show(part, "VMSBuildingsTiananmenB.HoistFlagStep2 part")) co_return;
        co_await WaitSeconds(wait);
    }
    if (!(b = myChineseBuildingsModelsHoistFlag.Get()) ||
        !SetParameter(b->HoistFlagStep2SoldierHoistAnimator, "jl", true, "VMSBuildingsTiananmenB.HoistFlagStep2SoldierHoistAnimator"))
        co_return;
    co_await WaitSeconds(1);

    // The parade.
    if (!(b = myChineseBuildingsModelsHoistFlag.Get()) || !Remove(b->HoistFlagStep1, "VMSBuildingsTiananmenB.HoistFlagStep1") ||
        !Remove(b->HoistFlagStep2, "VMSBuildingsTiananmenB.HoistFlagStep2"))
        co_return;
    VMSBuildingsTiananmenC* c = CreateSet<VMSBuildingsTiananmenC>("Building_tiananmenrostrumC", ModelsParade);
    myChineseBuildingsModelsParade = c;
    // The first music is stopped only after the new set is found; without the set it plays on.
    if (!c || !Stop(myAudioSourceBGM1, "VMSBuildingsTiananmenA.myAudioSourceBGM1") ||
        !Play(c->myAudioSourceBGM2, "VMSBuildingsTiananmenC.myAudioSourceBGM2") ||
        !Show(c->ParadeRoadRed, "VMSBuildingsTiananmenC.ParadeRoadRed") ||
        !Show(c->ParadeRoadAnimation, "VMSBuildingsTiananmenC.ParadeRoadAnimation"))
        co_return;
    // Show has just succeeded on both road parts and no wait came between, so they are used here
    // without another null test.
    Transform* red = c->ParadeRoadRed->transform();
    const Vector3 redAt = red->LocalPosition();
    // Starts 0.003 below the template's place, which is then the goal of the move.
    red->SetLocalPosition(redAt - Vector3(0, 0.003f, 0));
    MoveTo(red, redAt, 1, "VMSBuildingsTiananmenC.ParadeRoadRed");
    Transform* road = c->ParadeRoadAnimation->transform();
    // Zero width first, so the road opens along its local x axis. It ends at scale 1 on each axis,
    // whatever the template held.
    road->SetLocalScale({0, 1, 1});
    ScaleTo(road, Vector3::one, 1, "VMSBuildingsTiananmenC.ParadeRoadAnimation");
    co_await WaitSeconds(1.5f);
    if (!(c = myChineseBuildingsModelsParade.Get()) || !Show(c->ParadeSoldiers1, "VMSBuildingsTiananmenC.ParadeSoldiers1") ||
        !Walk(c->ParadeSoldiers1, {0, 0, 0.7f}, 15, "VMSBuildingsTiananmenC.ParadeSoldiers1") ||
        !Play(c->myAudioSourceFoot, "VMSBuildingsTiananmenC.myAudioSourceFoot"))
        co_return;
    // Shorter than the column's 15 s walk, so several columns are on the road at once.
    co_await WaitSeconds(3.8f);
    // Counted from the first column's start, these set out at 3.8, 7.6, 12.4 and 18.2 s. The first
    // column is destroyed at 15 s, before the last one appears.
    const std::pair<Ref<GameObject>, float> columns[] = {
        {c->ParadeSoldiers2, 3.8f}, {c->ParadeSoldiers3, 4.8f}, {c->ParadeTanks1, 5.8f}, {c->ParadeMissileCar2, 5.f}};
    for (const auto& [part, wait] : columns) {
        if (!Show(part, "VMSBuildingsTiananmenC: a parade column") ||
            !Walk(part, {0, 0, 0.7f}, 15, "VMSBuildingsTiananmenC: a parade column"))
            co_return;
        co_await WaitSeconds(wait);
    }
    // The last column is now 5 s into its 15 s walk and goes on in its own coroutine while the
    // helicopters pass.
    if (!(c = myChineseBuildingsModelsParade.Get()) || !Show(c->helicopters, "VMSBuildingsTiananmenC.helicopters") ||
        !Stop(c->myAudioSourceFoot, "VMSBuildingsTiananmenC.myAudioSourceFoot") ||
        !Walk(c->helicopters, {1.7f, 0, 0}, 6, "VMSBuildingsTiananmenC.helicopters"))
        co_return;
    // Half a second less than the helicopters' walk, so the fighters appear before the helicopters
    // are destroyed.
    co_await WaitSeconds(5.5f);
    if (!(c = myChineseBuildingsModelsParade.Get()) || !Show(c->fighters, "VMSBuildingsTiananmenC.fighters") ||
        !Walk(c->fighters, {2.3f, 0, 0}, 5, "VMSBuildingsTiananmenC.fighters"))
        co_return;
    // The fighters walk for 5 s, so ParadeYanhuo2 appears in their last second.
    co_await WaitSeconds(4);
    if (!(c = myChineseBuildingsModelsParade.Get()) || !Show(c->ParadeYanhuo2, "VMSBuildingsTiananmenC.ParadeYanhuo2")) co_return;
    co_await WaitSeconds(4);
    if (!(c = myChineseBuildingsModelsParade.Get()) || !Remove(c->ParadeYanhuo2, "VMSBuildingsTiananmenC.ParadeYanhuo2")) co_return;
    // The last step, so its result is not needed. The parade set stays in place, as no step here
    // destroys it as a whole.
    Stop(c->myAudioSourceBGM2, "VMSBuildingsTiananmenC.myAudioSourceBGM2");
}

GLOBE_COMPONENT(VMSBuildingsTiananmenA);

}  // namespace globe::app
