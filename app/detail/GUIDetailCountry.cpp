/*
 * Fills and switches the two pages of a country sheet and narrates it once. Two paths run side by
 * side: Create starts Fill, which loads two rows and gives them to Set for the texts, pictures and
 * clips, while Start runs a coroutine that shows page 0 and waits. They meet in `clipsSet`, which
 * Set raises last, when the clip list and the audio source are both ready. SetPage works on the
 * labels and images alone, so it can be called before the fill is done.
 */
#include "app/detail/GUIDetailCountry.h"

#include "app/content/DataDefine.h"
#include "app/content/ItemId.h"
#include "app/content/ReadFile.h"
#include "app/content/language/Language.h"
#include "app/detail/DetailNarration.h"
#include "app/globe/ArCamera.h"
#include "engine/render/Texture.h"

#include <charconv>
#include <iterator>

namespace globe::app {
namespace {

void Show(GameObject* o, bool visible) {
    if (o) o->SetActive(visible);
}

template <class T>
void Show(const Ref<T>& ref, bool visible) {
    if (T* c = ref.Get()) Show(c->gameObject(), visible);
}

// `from` must not be empty, or the search would match at every step and never end. The search goes
// on behind the inserted text, so a `to` that contained `from` would not be replaced again.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

void GUIDetailCountry::Bind(ClassBinder<GUIDetailCountry>& b) {
    using C = GUIDetailCountry;
    b.Field("P1TextHeader", &C::P1TextHeader)
        .Field("P1TextContent", &C::P1TextContent)
        .Field("P1RawImageCountryFlag", &C::P1RawImageCountryFlag)
        .Field("P2RawImageCountriesArea", &C::P2RawImageCountriesArea)
        .Field("P2TextName", &C::P2TextName)
        .Field("P2TextEName", &C::P2TextEName)
        .Field("P2TextCapital", &C::P2TextCapital)
        .Field("P2TextArea", &C::P2TextArea)
        .Field("P2TextLanguage", &C::P2TextLanguage)
        .Field("P2TextMoney", &C::P2TextMoney)
        .Field("P2TextTel", &C::P2TextTel)
        .Field("P2ImageBG", &C::P2ImageBG)
        .Field("P1ImageBG1", &C::P1ImageBG1)
        .Field("button1Image", &C::button1Image)
        .Field("button2Image", &C::button2Image)
        .Field("button1Selected", &C::button1Selected)
        .Field("button1Waiting", &C::button1Waiting)
        .Field("button2Selected", &C::button2Selected)
        .Field("button2Waiting", &C::button2Waiting)
        .Field("ButtonClose", &C::ButtonClose)
        .Message("SetPage", [](C& c, const std::string& page) {
            // from_chars leaves the value alone when it finds no number, so a text such as "x"
            // stays -1 and hides both pages, while "1" shows the second.
            int value = -1;
            std::from_chars(page.data(), page.data() + page.size(), value);
            c.SetPage(value);
        });
}

// "A@@1#comma#000 km" becomes "A@@1,000km" and then the parts "A", "" and "1,000km". The empty
// part has to stay, because Set assigns facts to labels by position.
std::vector<std::string> GUIDetailCountry::DecodeCountry(std::string field) {
    ReplaceAll(field, "#comma#", ",");
    std::erase(field, ' ');
    // The ideographic space takes more than one byte in UTF-8, so it is replaced as a string and
    // not erased as a single char.
    ReplaceAll(field, "\u3000", "");
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        const size_t at = field.find('@', start);
        parts.push_back(field.substr(start, at == std::string::npos ? std::string::npos : at - start));
        // The part behind the last "@" is added before the loop ends, so an empty field still
        // gives one empty part.
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

// The model is not passed on to KeepForClose, so closing this view leaves it alone.
void GUIDetailCountry::Create(GameObject*, const std::string& id, std::function<void()> close) {
    KeepForClose(std::move(close));
    // Wired at once, so that a row that never loads still lets the user leave.
    if (auto* b = ButtonClose.Get()) b->onClick.Add([this] { Close(); }, this);
    Fill(Ref<GUIDetailCountry>(this), WithoutClone(id));
}

Task<> GUIDetailCountry::Fill(Ref<GUIDetailCountry> self, std::string id) {
    const std::string code = NameOf(Language::Get());
    // The rows load one after the other; the view is looked up once both are there, since nothing
    // touches it in between.
    ContentTable::Row humanity = co_await DataDefine::GetData(id, "Text_Humanity_" + code + ".csv");
    ContentTable::Row country = co_await DataDefine::GetData(id, "Text_Country_" + code + ".csv");
    if (!OpenView(self)) co_return;  // closed while the rows were loading
    Set(self, std::move(humanity), DecodeCountry(Column(country, 1)));
}

Task<> GUIDetailCountry::Set(Ref<GUIDetailCountry> self, ContentTable::Row humanity, std::vector<std::string> country) {
    GUIDetailCountry* view = OpenView(self);
    if (!view) co_return;
    view->audioSource = view->GetComponent<AudioSource>();
    if (!view->audioSource) view->audioSource = view->gameObject()->AddComponent<AudioSource>();
    SetText(view->P1TextHeader, Column(humanity, 1));
    SetText(view->P1TextContent, Column(humanity, 3));

    // Both pictures are named after the id in the people row, not after the id the view was opened
    // with.
    const std::string id = Column(humanity, 0);
    std::shared_ptr<Texture> flag = co_await ReadFile::GetTexture("Texture_NationalFlag/" + id + ".jpg");
    if (!(view = OpenView(self))) co_return;
    if (auto* image = view->P1RawImageCountryFlag.Get()) image->texture = std::move(flag);
    std::shared_ptr<Texture> area = co_await ReadFile::GetTexture("Texture_Country/" + id + ".png");
    if (!(view = OpenView(self))) co_return;
    if (auto* image = view->P2RawImageCountriesArea.Get()) image->texture = std::move(area);

    // A row of fewer than seven facts stops at the first missing one, with no narration.
    const Ref<Text>* labels[] = {&view->P2TextName,     &view->P2TextEName, &view->P2TextCapital, &view->P2TextArea,
                                 &view->P2TextLanguage, &view->P2TextMoney, &view->P2TextTel};
    // With three facts the name, English name and capital are written, and i = 3 ends the task.
    // `clipsSet` then stays false, so the opening narration goes on waiting.
    for (size_t i = 0; i < std::size(labels); ++i) {
        if (i >= country.size()) co_return;
        SetText(*labels[i], country[i]);
    }
    view->MyAudioClips = NameAndDescriptionClips(id);
    // Raised after the list is built, because the waiting coroutine copies the list as soon as it
    // sees the flag.
    view->clipsSet = true;
}

void GUIDetailCountry::Start() { StartCoroutine("OpeningNarration", OpeningNarration()); }

FrameTask GUIDetailCountry::OpeningNarration() {
    SetPage(0);
    // The list is taken once; the fill always ends after the view's first frame, so wait for it.
    co_await WaitUntil([this] { return clipsSet; });
    // Set has assigned the audio source by now; without the wait the list would still be empty and
    // nothing would play.
    co_await PlayInTurn(audioSource, MyAudioClips, true);
}

// The page number is stored even when it is neither 0 nor 1, so CurrentPage can return such a
// value.
void GUIDetailCountry::SetPage(int page) {
    Page = page;
    const bool first = page == 0, second = page == 1;
    Show(P1TextHeader, first);
    Show(P1TextContent, first);
    Show(P1RawImageCountryFlag, first);
    Show(P1ImageBG1.Get(), first);
    Show(P2RawImageCountriesArea, second);
    for (const Ref<Text>* label : {&P2TextName, &P2TextEName, &P2TextCapital, &P2TextArea, &P2TextLanguage,
                                   &P2TextMoney, &P2TextTel})
        Show(*label, second);
    Show(P2ImageBG.Get(), second);
    if (!first && !second) return;
    // One tab gets its selected sprite and the other its waiting one: page 1 gives button 1 the
    // waiting sprite and button 2 the selected one.
    if (Image* tab = button1Image.Get()) tab->sprite = first ? button1Selected : button1Waiting;
    if (Image* tab = button2Image.Get()) tab->sprite = first ? button2Waiting : button2Selected;
}

void GUIDetailCountry::OnClosing() { ArCamera::SetBg(false); }

GLOBE_COMPONENT(GUIDetailCountry);

}  // namespace globe::app
