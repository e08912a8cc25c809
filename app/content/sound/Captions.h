#pragma once
// Captions of the narration: each clip's caption is the text the clip was spoken from, a text resource
// beside it (clip path + "_caption"), shown in a strip at the bottom of the screen while the clip plays.
// The stored setting "NarrationCaptions" switches them: 1 on, 0 off; while it is unset, captions follow
// the sound switch and are on when the sound effects are off, or when there is no audio device to hear
// the narration on.
#include "app/content/language/LanguageType.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>

namespace globe::app {

class Captions {
public:
    Captions() = delete;
    static constexpr const char* kSetting = "NarrationCaptions";

    static bool IsOn();
    static void SetOn(bool on);
    // The clip's caption in the UI language, or "" when it has none. A narration clip in the other
    // language ("AudioClip_<category>_<CODE>/<name>_<code>") is captioned from its counterpart in the UI
    // language, marked as heard in the other language.
    static std::string CaptionOf(const AudioClip& clip);
    static std::string CaptionOf(const std::string& clipPath);

    struct Counterpart {
        LanguageType spoken;   // the language the clip speaks
        std::string clipPath;  // the same words' clip in the UI language
    };
    // For a narration clip in a language other than `ui`, its counterpart; none for any other clip.
    static std::optional<Counterpart> CounterpartOf(const std::string& clipPath, LanguageType ui);
};

// The caption strip ("UICaptionStrip"): one at a time, made by Show and destroyed by Hide. It keeps
// clear of the buttons of the screens under it (CaptionClearance.h).
class UICaptionStrip : public Component {
public:
    static inline Ref<UICaptionStrip> Instance;
    Ref<Text> CaptionText;
    Ref<RectTransform> Strip;

    // Shows `text` in the strip, making the strip if there is none.
    static void Show(const std::string& text);
    static void Hide();
    static std::string Shown();

    static void Bind(ClassBinder<UICaptionStrip>& b);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Vector2 homePosition, homeSize;  // the template's place, stretched along the bottom
};

// Shows a clip's caption for as long as it lives, when captions are on and the clip has one.
class CaptionWhilePlaying {
public:
    explicit CaptionWhilePlaying(const AudioClip& clip);
    ~CaptionWhilePlaying();
    CaptionWhilePlaying(const CaptionWhilePlaying&) = delete;
    CaptionWhilePlaying& operator=(const CaptionWhilePlaying&) = delete;

private:
    bool shown = false;
};

// Captions a player's own clip (not its one-shots) while it sounds: the caption comes when the clip
// starts, goes when it ends, is stopped, paused or changed, and goes with the player. For players whose
// clip is set and played from many places (the solar-term modes, the quiz question, the lesson pages,
// the textbook dubbing).
class CaptionFollower : public Component {
public:
    // Follows `player`; a player is followed once however often this is called.
    static CaptionFollower* Follow(AudioSource& player);
    // Also captions `clip` while it sounds on `other`, on its own line above this player's caption: a
    // one-shot that begins together with this player's clip (a solar term's name on the effects player
    // beside its description). Captioned once: it leaves when it ends and does not come back.
    void Beside(AudioSource& other, const AudioClip& clip);

protected:
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowCaption(const std::string& caption);

    std::string clipPath;  // the clip sounding at the last look, "" when none
    std::string clipCaption;
    std::string shown;  // what this follower put in the strip
    Ref<AudioSource> besidePlayer;
    std::string besidePath;  // the one-shot beside, "" once it has ended
    std::string besideCaption;
};

}  // namespace globe::app
