#pragma once
// The two-page sheet of a country in the category "Humanity": page 0 the people (heading, description,
// flag), page 1 the country's facts (area map, name, English name, capital, area, languages, currency,
// calling code), each behind a tab. It reads the people table "Text_Humanity_" + code and the country
// table "Text_Country_" + code by the same id, and narrates the item once when it opens.
//
// A country row holds its facts in one field, "@"-separated, with "#comma#" for commas; spaces and
// ideographic spaces are dropped (the tables keep words apart with no-break spaces). The close button
// works from the moment the view opens; the opening narration waits for the fill, which a view always
// finishes after its first frame. A row that cannot be loaded leaves the template's texts and is silent.
#include "app/content/ContentTable.h"
#include "app/detail/GUIDetail.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Task.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FrameTask.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace globe::app {

class GUIDetailCountry : public GUIDetail {
public:
    Ref<Text> P1TextHeader;
    Ref<Text> P1TextContent;
    Ref<RawImage> P1RawImageCountryFlag;
    Ref<RawImage> P2RawImageCountriesArea;
    Ref<Text> P2TextName;
    Ref<Text> P2TextEName;
    Ref<Text> P2TextCapital;
    Ref<Text> P2TextArea;
    Ref<Text> P2TextLanguage;
    Ref<Text> P2TextMoney;
    Ref<Text> P2TextTel;
    Ref<GameObject> P2ImageBG;
    Ref<GameObject> P1ImageBG1;
    Ref<Image> button1Image;
    Ref<Image> button2Image;
    std::shared_ptr<Sprite> button1Selected;
    std::shared_ptr<Sprite> button1Waiting;
    std::shared_ptr<Sprite> button2Selected;
    std::shared_ptr<Sprite> button2Waiting;
    Ref<Button> ButtonClose;

    // The country field decoded: "#comma#" to ",", spaces and ideographic spaces removed, split at every
    // "@" with empty fields kept.
    static std::vector<std::string> DecodeCountry(std::string field);

    // Fills both pages from the people row and the decoded country fields.
    static Task<> Set(Ref<GUIDetailCountry> self, ContentTable::Row humanity, std::vector<std::string> country);
    // Shows page 0 or 1 (the tabs call it); any other value hides both and leaves the tabs as they are.
    void SetPage(int page);
    int CurrentPage() const { return Page; }

    static void Bind(ClassBinder<GUIDetailCountry>& b);

protected:
    void Create(GameObject* model, const std::string& id, std::function<void()> close) override;
    void Start() override;

private:
    static Task<> Fill(Ref<GUIDetailCountry> self, std::string id);
    FrameTask OpeningNarration();
    void OnClosing() override;

    std::vector<std::shared_ptr<AudioClip>> MyAudioClips;
    bool clipsSet = false;  // the fill has built the narration list
    Ref<AudioSource> audioSource;
    int Page = 0;

};

}  // namespace globe::app
