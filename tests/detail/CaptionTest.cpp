// Captions of the narration as a child without sound meets them: the strip shows the text a clip was
// made from while that clip plays and leaves with it, follows the sound switch until the setting is
// chosen, and goes when the view closes in the middle of a clip.
#include "app/content/sound/Captions.h"
#include "app/content/sound/SoundEmitter.h"
#include "tests/detail/DetailFixture.h"

#include "engine/audio/Audio.h"
#include "engine/io/PlayerPrefs.h"

namespace globe::app::test {
namespace {

constexpr const char* View = "GUIDetailCountry(Clone)";

class CaptionTest : public DetailTest {
protected:
    CaptionTest() {
        WriteAsset("Text_Humanity_CN.csv", "# Peoples\nChina,中国,China,中国位于亚洲东部。\n");
        WriteAsset("Text_Country_CN.csv", "# Facts\nChina,中国@China@北京@约960万平方千米@汉语@人民币@+86\n");
        WriteClip("AudioClip_Humanity_CN/China_cn", 0.5f);
        WriteResource("AudioClip_Humanity_CN/China_cn_caption.txt", "中国");
        WriteClip("AudioClip_Humanity_EN/China_en", 0.5f);  // captioned from the Chinese name's caption
        WriteClip("AudioClip_Humanity_CN/China_des_cn", 1.0f);
        WriteResource("AudioClip_Humanity_CN/China_des_cn_caption.txt", "中国位于亚洲东部。");
    }
    // The engine, with the stored settings as given (the store lives in the engine).
    void StartWith(bool soundOn, int captions) {
        Start();
        SoundEmitter::SetIsPlayAudioClipSound(soundOn);
        if (captions < 0) PlayerPrefs::DeleteKey(Captions::kSetting);
        else Captions::SetOn(captions == 1);
    }
    ~CaptionTest() override {
        PlayerPrefs::DeleteKey(Captions::kSetting);
        SoundEmitter::SetIsPlayAudioClipSound(true);
    }

    // Per frame, the clip the view's player holds and the caption on screen, each change once.
    std::vector<std::pair<std::string, std::string>> Seen(int frames) {
        std::vector<std::pair<std::string, std::string>> seen;
        for (int i = 0; i < frames; ++i) {
            app->Step();
            GameObject* view = app->Find(View);
            std::string clip;
            if (auto* player = view ? view->GetComponent<AudioSource>() : nullptr)
                for (const VoiceInfo& v : player->ActiveVoices()) clip = v.clip;
            std::pair<std::string, std::string> now{clip, UICaptionStrip::Shown()};
            if (seen.empty() || seen.back() != now) seen.push_back(now);
        }
        return seen;
    }
};

TEST_F(CaptionTest, EachCaptionComesWithItsClipAndLeavesWithIt) {
    StartWith(false, -1);  // sound off: captions on by default
    ASSERT_TRUE(Open("Humanity", "China"));
    // The other language's name is captioned in Chinese, as heard in English.
    const std::vector<std::pair<std::string, std::string>> want = {
        {"", ""},
        {"AudioClip_Humanity_CN/China_cn", "中国"},
        {"AudioClip_Humanity_EN/China_en", "中国（英文读法）"},
        {"AudioClip_Humanity_CN/China_des_cn", "中国位于亚洲东部。"},
        {"", ""},
    };
    EXPECT_EQ(Seen(60), want);
    EXPECT_EQ(app->Find("UICaptionStrip(Clone)"), nullptr);
}

TEST_F(CaptionTest, TheStandardViewCaptionsItsNarrationToo) {
    WriteClip("AudioClip_Terrain_CN/Everest_cn", 0.5f);
    WriteResource("AudioClip_Terrain_CN/Everest_cn_caption.txt", "珠穆朗玛峰");
    WriteClip("AudioClip_Terrain_CN/Everest_des_cn", 0.5f);
    WriteResource("AudioClip_Terrain_CN/Everest_des_cn_caption.txt", "世界最高峰。");
    StartWith(true, 1);
    ASSERT_TRUE(Open("Terrain", "Everest"));
    std::vector<std::pair<std::string, std::string>> seen;
    for (int i = 0; i < 60; ++i) {
        app->Step();
        std::pair<std::string, std::string> now{ClipOf(app->Find("GUIDetailStandard(Clone)")), UICaptionStrip::Shown()};
        if (seen.empty() || seen.back() != now) seen.push_back(now);
    }
    const std::vector<std::pair<std::string, std::string>> want = {
        {"AudioClip_Terrain_CN/Everest_cn", "珠穆朗玛峰"},  // the view narrates as it opens
        {"AudioClip_Terrain_CN/Everest_des_cn", "世界最高峰。"},
        {"", ""},
    };
    EXPECT_EQ(seen, want);
}

TEST_F(CaptionTest, TheSettingDecidesAndUnsetFollowsTheSoundSwitch) {
    struct Case {
        const char* what;
        bool soundOn;
        int stored;  // -1: unset
        bool noDevice;
        bool captions;
    };
    const Case cases[] = {
        {"sound on, unset", true, -1, false, false},
        {"sound off, unset", false, -1, false, true},
        {"sound on, switched on", true, 1, false, true},
        {"sound off, switched off", false, 0, false, false},
        {"no audio device, unset", true, -1, true, true},
        {"no audio device, switched off", true, 0, true, false},
    };
    for (const Case& c : cases) {
        StartWith(c.soundOn, c.stored);
        Audio::SetSilent(c.noDevice);
        EXPECT_EQ(Captions::IsOn(), c.captions) << c.what;
        Audio::SetSilent(false);
    }
}

TEST_F(CaptionTest, ClosingTheViewInTheMiddleOfAClipTakesTheCaptionAway) {
    StartWith(true, 1);
    ASSERT_TRUE(Open("Humanity", "China"));
    for (int i = 0; i < 40 && UICaptionStrip::Shown() != "中国位于亚洲东部。"; ++i) app->Step();
    ASSERT_EQ(UICaptionStrip::Shown(), "中国位于亚洲东部。");
    GameObject::Destroy(app->Find(View));
    app->Step(2);
    EXPECT_EQ(UICaptionStrip::Shown(), "");
    EXPECT_EQ(app->Find("UICaptionStrip(Clone)"), nullptr);
}

}  // namespace
}  // namespace globe::app::test
