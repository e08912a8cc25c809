// The flag-raising and parade show: the flag-raising set replacing the rostrum, the guard of honour,
// the parade set replacing the flag-raising at 19.7 s with its music, the columns that walk off and go,
// and the end of the music at 57.9 s; a missing set ends the show where it was needed.
#include "tests/shows/ShowFixture.h"

#include "app/shows/VMSBuildingsTiananmenA.h"

#include <map>

namespace globe::app::test {
namespace {

// A template whose root carries `type` with each field set to a child of the same name.
std::string PartsTemplate(const std::string& name, const std::string& type, const std::vector<std::string>& parts,
                          const std::map<std::string, std::string>& components) {
    std::string fields, children;
    for (const auto& p : parts) {
        fields += ",\"" + p + "\":\"" + p + "\"";
        auto c = components.find(p);
        // Parts with a component (players, animators) are shown, so that they wake; the others wait hidden.
        const bool shown = c != components.end();
        children += std::string(children.empty() ? "" : ",") + "{\"name\":\"" + p + "\",\"active\":" + (shown ? "true" : "false") +
                    ",\"transform\":{},\"components\":[" +
                    (c == components.end() ? "" : c->second) + "],\"children\":[]}";
    }
    return "{\"name\":\"" + name + "\",\"transform\":{},\"components\":[{\"type\":\"" + type + "\"" + fields + "}],\"children\":[" + children +
           "]}";
}

const std::string kMusic = R"({"type":"AudioSource","clip":"AudioClips/Long","playOnAwake":false})";
const std::string kFlagAnimator = R"({"type":"Animator","controller":"Parade/Flag"})";

class ParadeShowTest : public ShowTest {
protected:
    void WriteSets() {
        std::vector<std::string> b = {"ComeTianAnMenBuildingCopy", "HoistFlagStep1", "HoistFlagFlags", "HoistFlagFlag1", "HoistFlagFlag2",
                                      "HoistFlagStep2", "HoistFlagStep2TwoSoldierHoistFlag", "HoistFlagStep2FourSoldierHoistFlag",
                                      "HoistFlagStep2Peoples1", "HoistFlagStep2Peoples2", "HoistFlagStep2Peoples3",
                                      "HoistFlagStep2SoldierHoistAnimator"};
        for (int i = 1; i <= 6; ++i) b.push_back("HoistFlagSoldierWalk" + std::to_string(i));
        for (int i = 1; i <= 5; ++i) b.push_back("HoistFlagSoldierWalk" + std::to_string(i) + "OffsetY");
        WriteResource("Building_tiananmenrostrumB.json",
                      PartsTemplate("Building_tiananmenrostrumB", "VMSBuildingsTiananmenB", b, {{"HoistFlagStep2SoldierHoistAnimator", kFlagAnimator}}));
        WriteResource("Parade/Flag.controller", R"({"parameters":{"jl":false},"states":[{"name":"idle","clip":{"length":1}}]})");
        const std::vector<std::string> c = {"ParadeRoadRed", "ParadeRoadAnimation", "ParadeSoldiers1", "ParadeSoldiers2", "ParadeSoldiers3",
                                            "ParadeTanks1", "ParadeMissileCar2", "helicopters", "fighters", "ParadeYanhuo2",
                                            "myAudioSourceBGM2", "myAudioSourceFoot"};
        WriteResource("Building_tiananmenrostrumC.json",
                      PartsTemplate("Building_tiananmenrostrumC", "VMSBuildingsTiananmenC", c,
                                    {{"myAudioSourceBGM2", kMusic}, {"myAudioSourceFoot", kMusic}}));
        content.Write("resources/AudioClips/Long.wav", globe::test::RampWav(8000 * 90, 8000));
    }

    // The show's model: its own parts hidden, its first music playing.
    VMSBuildingsTiananmenA* Build() {
        model = Part("Model_Tiananmen");
        auto* show = model->AddComponent<VMSBuildingsTiananmenA>();
        for (auto field : {&VMSBuildingsTiananmenA::ChineseShadow, &VMSBuildingsTiananmenA::ComeLandMap,
                           &VMSBuildingsTiananmenA::ComeTianAnMenBuilding, &VMSBuildingsTiananmenA::ComeTrees,
                           &VMSBuildingsTiananmenA::ComeBirds, &VMSBuildingsTiananmenA::ComeYanhuo})
            show->*field = Part("Part", model, false);
        bgm1 = PlayerWith(model, 90);
        bgm1->Play();
        show->myAudioSourceBGM1 = bgm1;
        RestartClock();
        return show;
    }

    GameObject* model = nullptr;
    AudioSource* bgm1 = nullptr;
};

TEST_F(ParadeShowTest, TheParadeReplacesTheFlagRaisingAt19Point7SecondsAndTheShowEndsAt57Point9) {
    WriteSets();
    // Each of the show's waits ends on the first frame past it: on short frames the drift stays within
    // a few tenths, and the checks below leave that much room after each time.
    Start("zh-CN", 0.01f);
    VMSBuildingsTiananmenA* show = Build();
    AdvanceTo(7.9);
    EXPECT_FALSE(show->ModelsHoistFlag);
    AdvanceTo(8.1);
    VMSBuildingsTiananmenB* b = show->myChineseBuildingsModelsHoistFlag.Get();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->transform()->Parent(), model->transform());
    EXPECT_TRUE(b->HoistFlagStep1->ActiveSelf());
    EXPECT_FALSE(show->ComeTianAnMenBuilding);
    Transform* walker = b->HoistFlagSoldierWalk1.Get();
    AdvanceTo(11.2);
    EXPECT_NEAR(walker->LocalPosition().z, 0.17f, 1e-4f);  // marched in over 3 s
    AdvanceTo(12.8);
    EXPECT_FALSE(b->HoistFlagSoldierWalk1);  // the six walkers gave way to the flag-raising group
    EXPECT_TRUE(b->HoistFlagStep2->ActiveSelf());
    EXPECT_FALSE(b->HoistFlagFlag1);
    AdvanceTo(19.0);
    ASSERT_TRUE(b->HoistFlagStep2SoldierHoistAnimator);
    EXPECT_TRUE(b->HoistFlagStep2SoldierHoistAnimator->GetBool("jl"));

    AdvanceTo(19.6);
    EXPECT_FALSE(show->ModelsParade);
    EXPECT_TRUE(bgm1->IsPlaying());
    AdvanceTo(20.0);
    VMSBuildingsTiananmenC* c = show->myChineseBuildingsModelsParade.Get();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(b->HoistFlagStep1);
    EXPECT_FALSE(bgm1->IsPlaying());
    EXPECT_TRUE(c->myAudioSourceBGM2->IsPlaying());
    EXPECT_TRUE(c->ParadeRoadAnimation->ActiveSelf());
    AdvanceTo(21.5);
    EXPECT_TRUE(c->ParadeSoldiers1->ActiveSelf());
    EXPECT_TRUE(c->myAudioSourceFoot->IsPlaying());
    AdvanceTo(36.1);
    EXPECT_TRUE(c->ParadeSoldiers1);  // walking for 15 s from 21.2 s
    AdvanceTo(36.6);
    EXPECT_FALSE(c->ParadeSoldiers1);
    AdvanceTo(50);
    EXPECT_TRUE(c->helicopters->ActiveSelf());
    EXPECT_FALSE(c->myAudioSourceFoot->IsPlaying());
    AdvanceTo(57.8);
    EXPECT_TRUE(c->ParadeYanhuo2);
    EXPECT_TRUE(c->myAudioSourceBGM2->IsPlaying());
    AdvanceTo(58.3);
    EXPECT_FALSE(c->ParadeYanhuo2);
    EXPECT_FALSE(c->myAudioSourceBGM2->IsPlaying());
}

TEST_F(ParadeShowTest, WithoutTheParadeSetTheShowStopsAfterTheFlagRaisingWithAnError) {
    WriteSets();
    std::filesystem::remove(content.Path() / "resources/Building_tiananmenrostrumC.json");
    Start();
    VMSBuildingsTiananmenA* show = Build();
    AdvanceTo(25);
    EXPECT_FALSE(show->ModelsParade);
    EXPECT_TRUE(bgm1->IsPlaying());  // the music is stopped only once the parade set is there
    EXPECT_TRUE(app->LogContains("no template Building_tiananmenrostrumC"));
}

}  // namespace
}  // namespace globe::app::test
