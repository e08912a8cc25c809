/*
 * Chooses the narration clips for an item and plays a list of them in sequence, each with its
 * caption.
 */
#include "app/detail/DetailNarration.h"

#include "app/content/language/Language.h"
#include "app/content/sound/Captions.h"
#include "app/shell/DataGlobal.h"

namespace globe::app {

// Gives the name in the UI language, the name in the other language, then the description; entries
// may be null.
std::vector<std::shared_ptr<AudioClip>> NameAndDescriptionClips(const std::string& nameid) {
    const LanguageType lt = Language::Get();
    return {DataGlobal::GetAudioClip(nameid, lt), DataGlobal::GetAudioClip(nameid, OtherLanguage(lt)),
            DataGlobal::GetAudioClip(nameid + "_des", lt)};
}

FrameTask PlayInTurn(Ref<AudioSource> player, std::vector<std::shared_ptr<AudioClip>> clips, bool oneShots) {
    for (const auto& clip : clips) {
        AudioSource* p = player.Get();
        // Checked again after every wait, since the player may have been destroyed meanwhile.
        if (!p) co_return;
        if (!clip) continue;
        if (oneShots) {
            p->PlayOneShot(clip);
        } else {
            p->SetClip(clip);
            p->Play();
        }
        // The caption leaves with its clip, also when the view goes while the clip plays.
        const CaptionWhilePlaying caption(*clip);
        co_await WaitSeconds(clip->Length());
    }
}

}  // namespace globe::app
