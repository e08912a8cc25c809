/*
 * Runs the eclipse as one coroutine: it puts picture 0 on the material, reveals the effects and
 * the strip, sets the animator and then steps through kPhases. Load() hands each picture back
 * through a reference and keeps it in `pictures` for numbers that come up again. A failed step
 * ends the sequence and leaves what is already showing as it is.
 */
#include "app/shows/EclipseMoon.h"

#include "app/content/ReadFile.h"
#include "app/content/language/Language.h"
#include "app/shows/ShowSteps.h"

#include <array>
#include <utility>

namespace globe::app {
namespace {

// Picture and the wait after it, once the Moon begins to darken.
constexpr std::array<std::pair<int, float>, 12> kPhases{{{1, 5}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 5}, {7, 1},
                                                         {8, 1}, {9, 1}, {10, 1}, {1, 5}, {0, 1}}};

}  // namespace

void EclipseMoon::Bind(ClassBinder<EclipseMoon>& b) {
    b.Field("Effects", &EclipseMoon::Effects)
        .Field("MoonState", &EclipseMoon::MoonState)
        .Field("anim", &EclipseMoon::anim)
        .Field("MaterialMoon", &EclipseMoon::MaterialMoon)
        .Field("NameID", &EclipseMoon::NameID);
}

std::string EclipseMoon::PicturePath(int number) {
    return "Texture_Language/yshi" + std::to_string(number) + "_" + NameOf(Language::Get()) + ".png";
}

void EclipseMoon::Start() { StartCoroutine("Play", Play()); }

// `shown` is written after a suspension, so it must outlive the load; Play() passes a local of its
// own frame and awaits the result.
FrameTask EclipseMoon::Load(int number, std::shared_ptr<Texture>& shown) {
    shown = nullptr;
    if (auto it = pictures.find(number); it != pictures.end()) {
        shown = it->second;
        co_return;
    }
    std::shared_ptr<Texture> texture = co_await ReadFile::GetTexture(PicturePath(number));
    // Whatever came back is kept, even a null, so a number that has finished loading is not read
    // again.
    pictures[number] = texture;
    shown = texture;
}

FrameTask EclipseMoon::Play() {
    if (!MaterialMoon) {
        ShowSteps::Missing("EclipseMoon.MaterialMoon");
        co_return;
    }
    std::shared_ptr<Texture> picture;
    co_await Load(0, picture);
    if (!picture) co_return;
    MaterialMoon->mainTexture = picture;
    co_await WaitSeconds(10);
    if (!ShowSteps::Show(Effects, "EclipseMoon.Effects") || !ShowSteps::Show(MoonState, "EclipseMoon.MoonState")) co_return;
    co_await WaitSeconds(2);
    if (!ShowSteps::SetParameter(anim, "pose", true, "EclipseMoon.anim")) co_return;
    // Leaving loading time aside, picture 6 comes at 12 + 5 + 4 x 1 = 21 s, picture 1 returns at
    // 30 s and picture 0 at 35 s.
    for (const auto& [number, wait] : kPhases) {
        co_await Load(number, picture);
        if (!picture) co_return;
        MaterialMoon->mainTexture = picture;
        co_await WaitSeconds(wait);
    }
    // Only the strip goes; the effects and picture 0 stay.
    ShowSteps::Hide(MoonState, "EclipseMoon.MoonState");
}

GLOBE_COMPONENT(EclipseMoon);

}  // namespace globe::app
