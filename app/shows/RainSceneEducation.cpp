/*
 * Plays the forming of rain, or of snow when `isSnow` is set, as one long coroutine over the
 * model's parts. Start() switches "light1" off, creates the label template and starts Play() only
 * if the labels carry their component; OnDestroy() switches the light on again and destroys the
 * labels. Play() mostly works by handing over: a cloud's animated object shows first, its idle one
 * joins it, and the animated one hides after an overlap, so the cloud does not blink out. A
 * checked step that fails ends the sequence, with earlier steps left as they are.
 */
#include "app/shows/RainSceneEducation.h"

#include "app/shows/ShowSteps.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"

namespace globe::app {
namespace {

// Where the snow variant's land cloud rises to, and where its snow falls from.
constexpr Vector3 kSnowCloud{0.261f, 0.871f, -0.428f};
// Shares x and z with kSnowCloud and differs only in height.
constexpr Vector3 kSnowGround{0.261f, 0, -0.428f};

}  // namespace

void RainSceneEducation::Bind(ClassBinder<RainSceneEducation>& b) {
    b.Field("isSnow", &RainSceneEducation::isSnow)
        .Field("Steam", &RainSceneEducation::Steam)
        .Field("SeaCloudAnim", &RainSceneEducation::SeaCloudAnim)
        .Field("SeaCloudIdle", &RainSceneEducation::SeaCloudIdle)
        .Field("LandCloudAnim", &RainSceneEducation::LandCloudAnim)
        .Field("LandCloudIdle", &RainSceneEducation::LandCloudIdle)
        .Field("SplitCould1", &RainSceneEducation::SplitCould1)
        .Field("SplitCould2", &RainSceneEducation::SplitCould2)
        .Field("SplitCould3", &RainSceneEducation::SplitCould3)
        .Field("SeaDarkCloudAnim", &RainSceneEducation::SeaDarkCloudAnim)
        .Field("LandDarkCloudAnim", &RainSceneEducation::LandDarkCloudAnim)
        .Field("SeaDarkCloud", &RainSceneEducation::SeaDarkCloud)
        .Field("LandDarkCloud", &RainSceneEducation::LandDarkCloud)
        .Field("SeaRain", &RainSceneEducation::SeaRain)
        .Field("LandRain", &RainSceneEducation::LandRain)
        .Field("ColdText", &RainSceneEducation::ColdText)
        .Field("LandSnow", &RainSceneEducation::LandSnow)
        .Field("Sun", &RainSceneEducation::Sun);
}

void RainSceneEducation::Start() {
    if (GameObject* light = GameObject::Find("light1")) {
        // Kept so that OnDestroy() can switch the same light on again without another search by
        // name.
        MainLight = light;
        light->SetActive(false);
    }
    RainSceneEducationUIsBlueprint = Instantiate("Nature_FormationofrainUI");
    GameObject* labels = RainSceneEducationUIsBlueprint.Get();
    if (!labels) {
        Log::Error("RainSceneEducation: no template Nature_FormationofrainUI");
        return;
    }
    asiaWindSceneUIs = labels->GetComponentInChildren<RainSceneEducationUIs>(true);
    // If the show does not start, the light still stays off until OnDestroy().
    if (asiaWindSceneUIs) StartCoroutine(Play());
}

void RainSceneEducation::OnDestroy() {
    if (GameObject* light = MainLight.Get()) light->SetActive(true);
    if (GameObject* labels = RainSceneEducationUIsBlueprint.Get()) GameObject::Destroy(labels);
}

FrameTask RainSceneEducation::Play() {
    using namespace ShowSteps;
    co_await WaitSeconds(1);
    if (!Show(Steam, "RainSceneEducation.Steam")) co_return;
    co_await WaitSeconds(5);
    if (!Show(SeaCloudAnim, "RainSceneEducation.SeaCloudAnim")) co_return;
    co_await WaitSeconds(1.5f);
    if (!Show(SeaCloudIdle, "RainSceneEducation.SeaCloudIdle")) co_return;
    co_await WaitSeconds(2);
    if (!Hide(SeaCloudAnim, "RainSceneEducation.SeaCloudAnim")) co_return;
    co_await WaitSeconds(1);
    if (!Show(LandCloudAnim, "RainSceneEducation.LandCloudAnim")) co_return;
    co_await WaitSeconds(1.5f);
    if (!Show(LandCloudIdle, "RainSceneEducation.LandCloudIdle")) co_return;
    co_await WaitSeconds(2);
    if (!Hide(LandCloudAnim, "RainSceneEducation.LandCloudAnim")) co_return;
    co_await WaitSeconds(1);
    if (!Hide(Steam, "RainSceneEducation.Steam") || !Hide(Sun, "RainSceneEducation.Sun")) co_return;
    // The split clouds drift to the land cloud's world coordinates, taken as a local position.
    const Ref<GameObject> split[] = {SplitCould1, SplitCould2, SplitCould3};
    // Each drift lasts 3 s but the next starts after 2 s, so they overlap. The last wait is 2.5 s,
    // which brings the dark clouds in half a second before the third drift ends.
    const float after[] = {2, 2, 2.5f};
    for (int i = 0; i < 3; ++i) {
        // Fetched again on each pass, because the cloud may be gone after a wait.
        Transform* land = TransformOf(LandCloudIdle, "RainSceneEducation.LandCloudIdle");
        if (!land || !Show(split[i], "RainSceneEducation.SplitCould")) co_return;
        MoveTo(split[i], land->Position(), 3, "RainSceneEducation.SplitCould");
        co_await WaitSeconds(after[i]);
    }
    if (!Show(SeaDarkCloudAnim, "RainSceneEducation.SeaDarkCloudAnim") ||
        !Show(LandDarkCloudAnim, "RainSceneEducation.LandDarkCloudAnim"))
        co_return;
    co_await WaitSeconds(0.5f);
    // Started without waiting for it to end: its 2.5 s run alongside the 2.5 s wait below, so the
    // cloud arrives about when LandDarkCloud takes over.
    if (isSnow && !MoveTo(LandDarkCloudAnim, kSnowCloud, 2.5f, "RainSceneEducation.LandDarkCloudAnim")) co_return;
    // The waits add up to about 22 s here, when the third split cloud finishes its drift.
    if (!Hide(SeaCloudIdle, "RainSceneEducation.SeaCloudIdle") || !Hide(LandCloudIdle, "RainSceneEducation.LandCloudIdle"))
        co_return;
    co_await WaitSeconds(2.5f);
    if (!Show(SeaDarkCloud, "RainSceneEducation.SeaDarkCloud") || !Show(LandDarkCloud, "RainSceneEducation.LandDarkCloud"))
        co_return;
    if (isSnow) {
        Transform* cloud = TransformOf(LandDarkCloud, "RainSceneEducation.LandDarkCloud");
        Transform* rain = TransformOf(LandRain, "RainSceneEducation.LandRain");
        if (!cloud || !rain) co_return;
        // LandDarkCloud is a separate object, so it gets the same coordinates that the animated
        // cloud was sent to.
        cloud->SetLocalPosition(kSnowCloud);
        rain->SetLocalPosition(kSnowGround);
    }
    // Old and new dark clouds overlap for this half second before the animated ones hide.
    co_await WaitSeconds(0.5f);
    if (!Hide(SeaDarkCloudAnim, "RainSceneEducation.SeaDarkCloudAnim") ||
        !Hide(LandDarkCloudAnim, "RainSceneEducation.LandDarkCloudAnim"))
        co_return;
    if (!Show(SeaRain, "RainSceneEducation.SeaRain") || !Show(LandRain, "RainSceneEducation.LandRain")) co_return;
    // The rain variant is complete at this point, about 25 s in.
    if (!isSnow) co_return;
    // No wait separates this from the Show above, so the land rain goes in the same step that
    // brought it, while the sea rain stays on.
    if (!Hide(LandRain, "RainSceneEducation.LandRain") || !Show(ColdText, "RainSceneEducation.ColdText")) co_return;
    co_await WaitSeconds(4);
    if (!Hide(ColdText, "RainSceneEducation.ColdText")) co_return;
    // The last step, about 29 s in; the snow then stays on.
    Show(LandSnow, "RainSceneEducation.LandSnow");
}

GLOBE_COMPONENT(RainSceneEducation);

}  // namespace globe::app
