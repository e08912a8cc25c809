/*
 * Runs a multiple-choice quiz that remembers its place between openings. ResetValue reads the
 * questions if none are held, takes the stored index and shows that page; InputAnswer judges a
 * tap, stores progress and schedules either a redraw a second later or the finish panel. Two
 * indices drive it: `currentQuestionIndex` is the question to be solved, `cacheQuestionIndex` the
 * one on screen. While they differ, answers are ignored and a picture loaded for another page is
 * dropped. Question ids, page numbers and the stored index all count from 0.
 */
#include "app/detail/GUIDetailQuestionsAnswers.h"

#include "app/content/alerts/DamagedContentNotice.h"
#include "app/content/language/Language.h"
#include "app/content/sound/Captions.h"
#include "app/shell/DataGlobal.h"
#include "engine/core/Log.h"
#include "engine/io/PackagedFiles.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/XmlDocument.h"
#include "engine/scene/Template.h"
#include "engine/scene/TextAsset.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace globe::app {
namespace {

constexpr const char* StoredIndexKey = "currentQuestionIndex";

// A whole integer, white space around it allowed; none for anything else.
std::optional<int> ParseInt(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the trimmed text: " 2\n" gives 2, while "2b", "+2" and an empty text
    // give none.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Each call makes a new sprite, so two calls give different pictures for a pointer comparison even
// with the same colour.
std::shared_ptr<Sprite> FlatSprite(Color32 colour) {
    auto texture = std::make_shared<Texture>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, colour);
    return Sprite::Create(texture, Rect{0, 0, 4, 4});
}

void SetText(const Ref<Text>& label, const std::string& text) {
    if (auto* t = label.Get()) t->SetText(text);
}

}  // namespace

void GUIDetailQuestionsAnswers::Bind(ClassBinder<GUIDetailQuestionsAnswers>& b) {
    using Q = GUIDetailQuestionsAnswers;
    b.Field("PanelQuestions", &Q::PanelQuestions)
        .Field("PanelFinish", &Q::PanelFinish)
        .Field("TextQuestion", &Q::TextQuestion)
        .Field("ImageQuestion", &Q::ImageQuestion)
        .Field("TextAnswerA", &Q::TextAnswerA)
        .Field("TextAnswerB", &Q::TextAnswerB)
        .Field("TextAnswerC", &Q::TextAnswerC)
        .Field("ButtonAnswerA", &Q::ButtonAnswerA)
        .Field("ButtonAnswerB", &Q::ButtonAnswerB)
        .Field("ButtonAnswerC", &Q::ButtonAnswerC)
        .Field("SpriteAnswerA", &Q::SpriteAnswerA)
        .Field("SpriteAnswerB", &Q::SpriteAnswerB)
        .Field("SpriteAnswerC", &Q::SpriteAnswerC)
        .Field("SpriteAnswerRight", &Q::SpriteAnswerRight)
        .Field("SpriteAnswerError", &Q::SpriteAnswerError)
        .Field("myAS", &Q::myAS)
        .Field("ASTitle", &Q::ASTitle)
        .Field("ACRight", &Q::ACRight)
        .Field("ACError", &Q::ACError)
        .Field("ButtonClose", &Q::ButtonClose)
        .Field("ButtonExit", &Q::ButtonExit)
        .Message("ResetValue", &Q::ResetValue)
        .Message("AnswerFinish", &Q::AnswerFinish)
        .Message("UpdateQuestionsFromXml", &Q::UpdateQuestionsFromXml)
        .Message("InputAnswer", [](Q& q, const std::string& arg) {
            // "0", "1" and "2" stand for the answers A, B and C. Text that is no number is logged
            // and dropped, so it doesn't count as a wrong answer.
            if (auto answer = ParseInt(arg))
                q.InputAnswer(*answer);
            else
                Log::Error("InputAnswer: \"{}\" is not an answer number", arg);
        });
}

GUIDetailQuestionsAnswers* GUIDetailQuestionsAnswers::Add() {
    // Taken before Instantiate, so that damage met while the panel is being made counts as new.
    const long damagedBefore = Resources::DamagedCount();
    GameObject* panel = Instantiate("GUIDetailQuestionsAnswers");
    auto* quiz = panel ? panel->GetComponentInChildren<GUIDetailQuestionsAnswers>(true) : nullptr;
    if (!quiz) {
        Log::Error("the template GUIDetailQuestionsAnswers is missing or has no quiz");
        if (panel) GameObject::Destroy(panel);
        return nullptr;
    }
    // The questions are read as the quiz wakes: a damaged question file is said over the quiz.
    DamagedContentNotice::Watch(panel, damagedBefore);
    return quiz;
}

void GUIDetailQuestionsAnswers::Awake() {
    // Flat colours stand in for pictures the template leaves out; each state needs its own picture,
    // because the wrong-answer check compares pictures.
    const auto normal = FlatSprite({234, 242, 255, 255});
    // The three buttons may share one normal picture, because the comparison in SetButtonsImage is
    // with the error picture.
    if (!SpriteAnswerA) SpriteAnswerA = normal;
    if (!SpriteAnswerB) SpriteAnswerB = normal;
    if (!SpriteAnswerC) SpriteAnswerC = normal;
    if (!SpriteAnswerRight) SpriteAnswerRight = FlatSprite({61, 190, 122, 255});
    if (!SpriteAnswerError) SpriteAnswerError = FlatSprite({229, 83, 75, 255});
}

void GUIDetailQuestionsAnswers::Start() {
    ResetValue();
    // Closing has nothing to save: InputAnswer has already stored the index, and the next opening
    // goes on from there.
    auto close = [this] { GameObject::Destroy(gameObject()); };
    if (auto* b = ButtonClose.Get()) b->onClick.Add(close, this);
    if (auto* b = ButtonExit.Get()) b->onClick.Add(close, this);
}

void GUIDetailQuestionsAnswers::UpdateQuestionsFromXml() {
    // Every slot gets a blank question first, so the early returns below still leave a list of
    // full length and the index checks elsewhere hold. Since the list is then no longer empty,
    // ResetValue doesn't read the file again.
    QAAS.assign(questionsCount, QAStruct{});
    const std::string resource = "questionsandanswers_" + DataGlobal::GetLangugeShot();
    auto asset = Resources::Load<TextAsset>(resource);
    if (!asset || asset->Text().empty()) return;
    std::string error;
    auto document = XmlDocument::Parse(asset->Text(), &error);
    if (!document) {
        Log::Warning("{}: {}", resource, error);
        Resources::WarnDamaged("table", resource);
        return;
    }
    XmlNode root = document->Root();
    if (root.Name() != "questionsandanswers") {
        Log::Warning("{}: the root element is {}, not questionsandanswers", resource, root.Name());
        Resources::WarnDamaged("table", resource);
        return;
    }
    for (const XmlNode& question : root.Children()) {
        QAStruct qa;
        // A question with no right-answer element counts as 0, answer A. An element whose text is
        // not a whole number makes this empty instead, and the question is skipped below.
        std::optional<int> right = 0;
        for (const XmlNode& child : question.Children()) {
            const std::string name = child.Name();
            if (name == "questioncontent") qa.QuestionContent = child.Text();
            else if (name == "answeracontent") qa.AnswerAContent = child.Text();
            else if (name == "answerbcontent") qa.AnswerBContent = child.Text();
            else if (name == "answerccontent") qa.AnswerCContent = child.Text();
            else if (name == "therightanswer") right = ParseInt(child.Text());
            else if (name == "questionpicture") qa.QuestionPicture = child.Text();
        }
        // A missing id attribute is read as an empty text, which ParseInt turns into none.
        const std::optional<int> id = ParseInt(question.Attribute("id").value_or(""));
        if (!id || !right) {
            Log::Warning("{}: a question without a whole-number id or right answer is skipped", resource);
            continue;
        }
        // An id outside the list is passed over without a log line; the question has no slot to go
        // to.
        if (*id < 0 || *id >= questionsCount) continue;
        qa.QuestionIndex = *id;
        qa.TheRightAnswer = *right;
        // The id picks the slot, so the order in the file doesn't matter, gaps stay blank, and of
        // two questions with the same id the later one wins.
        QAAS[static_cast<size_t>(*id)] = std::move(qa);
    }
}

void GUIDetailQuestionsAnswers::ResetValue() {
    if (QAAS.empty()) UpdateQuestionsFromXml();
    // The stored index is read anew each time, so a reset returns to the last saved question and
    // not necessarily to the first.
    currentQuestionIndex = PlayerPrefs::GetInt(StoredIndexKey, 0);
    // A negative index names no question either, so it restarts the quiz like one past the end.
    if (currentQuestionIndex >= questionsCount || currentQuestionIndex < 0) {
        currentQuestionIndex = 0;
        PlayerPrefs::SetInt(StoredIndexKey, 0);
    }
    // Equal indices mean that the question on screen is the one to solve, which is what
    // InputAnswer requires.
    cacheQuestionIndex = currentQuestionIndex;
    SetQuestionPage(currentQuestionIndex);
    if (auto* o = PanelQuestions.Get()) o->SetActive(true);
    if (auto* o = PanelFinish.Get()) o->SetActive(false);
}

void GUIDetailQuestionsAnswers::SetQuestionPage(int page) {
    if (page < 0 || page >= static_cast<int>(QAAS.size())) return;
    const QAStruct& qa = QAAS[static_cast<size_t>(page)];
    SetText(TextQuestion, qa.QuestionContent);
    SetText(TextAnswerA, qa.AnswerAContent);
    SetText(TextAnswerB, qa.AnswerBContent);
    SetText(TextAnswerC, qa.AnswerCContent);
    // A question without a third answer hides that button; the next one that has a third answer
    // brings it back.
    if (auto* c = ButtonAnswerC.Get()) c->gameObject()->SetActive(!qa.AnswerCContent.empty());
    // A state of -1 puts the normal pictures back on all three buttons.
    SetButtonsImage(-1, false);
    // This opens the page for answers again after a right one. It also has to come before
    // ShowPicture, which compares its page with this index.
    cacheQuestionIndex = page;
    if (RawImage* image = ImageQuestion.Get()) {
        // The old picture is hidden and released at once, so it doesn't stand beside the new
        // question while the next one loads or if there is none.
        image->gameObject()->SetActive(false);
        image->texture.reset();
        if (!qa.QuestionPicture.empty()) ShowPicture(Ref<GUIDetailQuestionsAnswers>(this), page, qa.QuestionPicture);
    }
    // Audio clips are numbered from 1: page 0 plays clip "1".
    if (auto clip = DataGlobal::GetAudioClip(std::to_string(page + 1), "QuestionsAnswers"))
        if (auto* title = ASTitle.Get()) {
            CaptionFollower::Follow(*title);
            title->SetClip(clip);
            title->Play();
        }
}

// The file name is taken by value, so the task keeps its own copy while it waits, whatever happens
// to the question list.
Task<> GUIDetailQuestionsAnswers::ShowPicture(Ref<GUIDetailQuestionsAnswers> self, int page, std::string file) {
    PackagedPicture picture = co_await PackagedFiles::ReadPicture(file);
    GUIDetailQuestionsAnswers* quiz = self.Get();
    // The question may have changed while the picture loaded: a picture shows only with its own question.
    if (!quiz || quiz->cacheQuestionIndex != page) co_return;
    // Without a texture the image stays hidden, as SetQuestionPage left it, and the question can
    // still be answered.
    if (!picture.texture) {
        Log::Warning("quiz question {}: no picture {}", page, file);
        co_return;
    }
    if (RawImage* image = quiz->ImageQuestion.Get()) {
        image->texture = std::move(picture.texture);
        image->gameObject()->SetActive(true);
    }
}

// Say question 3 is on screen and answered correctly: the current index becomes 4 while the shown
// one stays 3, so further taps return at the first check. A second later SetQuestionPage(4) makes
// them equal again. After a wrong answer both stay 3 and the user may try again at once.
void GUIDetailQuestionsAnswers::InputAnswer(int answer) {
    if (currentQuestionIndex != cacheQuestionIndex) return;  // a right answer waits for the next question
    if (currentQuestionIndex < 0 || currentQuestionIndex >= static_cast<int>(QAAS.size())) return;
    const bool right = answer == QAAS[static_cast<size_t>(currentQuestionIndex)].TheRightAnswer;
    if (right) {
        ++currentQuestionIndex;
        if (currentQuestionIndex >= questionsCount) {
            // The index now equals the question count and names no question. Storing 0 instead
            // makes the next opening start over, even if the quiz is closed before the finish
            // panel shows.
            PlayerPrefs::SetInt(StoredIndexKey, 0);
            Invoke("AnswerFinish", 1, [this] { AnswerFinish(); });
            SetButtonsImage(answer, true);
            // A redraw still pending from an earlier wrong answer is dropped, since there is no
            // next question to show.
            StopCoroutine("UpdateQuestionLater");
            return;
        }
        // Stored at once and not after the pause, so closing the quiz during that second keeps the
        // progress.
        PlayerPrefs::SetInt(StoredIndexKey, currentQuestionIndex);
    }
    SetButtonsImage(answer, right);
    // Each tap restarts the one-second pause. Without the stop, the redraw from a wrong answer
    // just before could cut short the time the right one is shown.
    StopCoroutine("UpdateQuestionLater");
    StartCoroutine("UpdateQuestionLater", UpdateQuestionLater());
}

FrameTask GUIDetailQuestionsAnswers::UpdateQuestionLater() {
    co_await WaitSeconds(1);
    // The index is read after the pause: a right answer has moved it on, while a wrong one leaves
    // it, so the same question is redrawn with its marks cleared and its clip played again.
    SetQuestionPage(currentQuestionIndex);
}

// Any other number gives null, which SetButtonsImage takes as nothing to mark.
Image* GUIDetailQuestionsAnswers::AnswerButton(int index) const {
    switch (index) {
        case 0: return ButtonAnswerA.Get();
        case 1: return ButtonAnswerB.Get();
        case 2: return ButtonAnswerC.Get();
        default: return nullptr;
    }
}

std::shared_ptr<Sprite> GUIDetailQuestionsAnswers::NormalSprite(int index) const {
    switch (index) {
        case 0: return SpriteAnswerA;
        case 1: return SpriteAnswerB;
        default: return SpriteAnswerC;
    }
}

// A state from 0 to 2 marks that one button as right or wrong and leaves the others alone; any
// other state resets all three and ignores `answer`.
void GUIDetailQuestionsAnswers::SetButtonsImage(int state, bool answer) {
    if (state < 0 || state > 2) {
        for (int i = 0; i < 3; ++i)
            if (Image* button = AnswerButton(i)) button->sprite = NormalSprite(i);
        return;
    }
    Image* button = AnswerButton(state);
    if (!button) return;
    if (answer) {
        button->sprite = SpriteAnswerRight;
        if (auto* player = myAS.Get()) player->PlayOneShot(ACRight);
    } else if (button->sprite != SpriteAnswerError) {
        // The picture doubles as the record that this button was already marked wrong: tapping it
        // again is silent until a redraw restores the normal picture. A different wrong button
        // still gets its own mark and sound.
        button->sprite = SpriteAnswerError;
        if (auto* player = myAS.Get()) player->PlayOneShot(ACError);
    }
}

// Both indices return to 0 together, so they agree again. The page isn't redrawn here; ResetValue
// does that and swaps the panels back.
void GUIDetailQuestionsAnswers::AnswerFinish() {
    currentQuestionIndex = 0;
    cacheQuestionIndex = 0;
    if (auto* o = PanelQuestions.Get()) o->SetActive(false);
    if (auto* o = PanelFinish.Get()) o->SetActive(true);
}

GLOBE_COMPONENT(GUIDetailQuestionsAnswers);

}  // namespace globe::app
