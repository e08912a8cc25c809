#pragma once
// What the image-text, country and world-region views share: writing a label that may be missing, their
// narration list (the name in the UI language, the name in the other language, the description) and
// playing such a list clip after clip.
#include "app/detail/DetailRow.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/FrameTask.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace globe::app {

inline void SetText(const Ref<Text>& label, const std::string& text) {
    if (auto* t = label.Get()) t->SetText(text);
}

// The clips of `nameid` in the current category: its name in the UI language, its name in the other
// language, its description (`nameid` + "_des"); missing ones are null.
std::vector<std::shared_ptr<AudioClip>> NameAndDescriptionClips(const std::string& nameid);

// Plays each clip that exists in turn on `player` (as its clip, or over it as a one-shot), waiting each
// clip's length, with the clip's caption in the caption strip while it plays (when captions are on);
// ends early when the player goes.
FrameTask PlayInTurn(Ref<AudioSource> player, std::vector<std::shared_ptr<AudioClip>> clips, bool oneShots = false);

}  // namespace globe::app
