#pragma once
// The information dialog of a map-puzzle region: its picture ("SpellMap/" + id), its first and second
// names and its description as the region's row has them (the texts are the same in both UI languages;
// only the description's font size follows the language), and a narration (the name in the UI language,
// the name in the other language, the description). One dialog at a time;
// filling it again restarts the narration.
#include "app/content/ContentTable.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace globe::app {

class UIDialogSpellMapGraphic : public Component {
public:
    static inline const std::string TemplateName = "UIDialogSpellMapGraphic";
    static inline const std::string ClipCategory = "SpellMap";

    static inline Ref<UIDialogSpellMapGraphic> instance;  // the live dialog
    Ref<RawImage> TextureArea;
    Ref<Text> TextLocalName;
    Ref<Text> TextNonlocalName;
    Ref<Text> TextContent;
    std::vector<std::shared_ptr<AudioClip>> MyAudioClips;
    Ref<AudioSource> audioSourceDescript;

    // The live dialog, created from the template when there is none (or the last one is closing); null
    // when the template cannot be made.
    static UIDialogSpellMapGraphic* Instance();

    // Fills the dialog from a region row (key, first name, second name, description) and starts the
    // narration.
    void AddFiles(const ContentTable::Row& data);
    // Plays the clips of MyAudioClips that exist, one after another, each for its length.
    FrameTask PlayAudio();
    void CloseUI();

    // The narration of region `id`: its name in the UI language, in the other language, its description
    // in the UI language; missing clips are null.
    static std::vector<std::shared_ptr<AudioClip>> NarrationClips(const std::string& id);
    // `text` with every remaining backslash-n pair turned into a line feed.
    static std::string WithLineFeeds(std::string text);

    static void Bind(ClassBinder<UIDialogSpellMapGraphic>& b);

protected:
    void OnDestroy() override;
};

}  // namespace globe::app
