// The quiz panel as a child plays it: where it continues, right and wrong answers with their second of
// grace, quick double taps, two-answer questions, the last question and damaged progress or texts.
#include "app/content/sound/Captions.h"
#include "app/detail/GUIDetailQuestionsAnswers.h"
#include "tests/detail/DetailFixture.h"
#include "tests/support/ToastTexts.h"

#include "engine/io/PlayerPrefs.h"
#include "engine/io/XmlDocument.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"

#include <fstream>
#include <iterator>

namespace globe::app::test {
namespace {

// Plays the quiz through its buttons against a small question file that the fixture writes before
// starting the engine. A test stores an index in PlayerPrefs, opens the panel, taps answers and
// advances the clock past the one-second wait. A right answer saves the next index at the tap but
// turns the page only after that wait, so tests check the stored index and the shown question
// separately. Answers are numbered 0 for A, 1 for B and 2 for C.
constexpr const char* Panel = "GUIDetailQuestionsAnswers(Clone)/Panel";

// Answer texts carry the id, such as "B17", so a label shows which question filled it. Without C
// or a picture the element is left out altogether, not written empty. The text goes in unescaped
// and must not contain markup characters.
std::string Question(int id, const std::string& text, int right, bool withC = true, const std::string& picture = "") {
    std::string q = "  <question id=\"" + std::to_string(id) + "\">\n    <questioncontent>" + text + "</questioncontent>\n" +
                    "    <answeracontent>A" + std::to_string(id) + "</answeracontent>\n" + "    <answerbcontent>B" +
                    std::to_string(id) + "</answerbcontent>\n";
    if (withC) q += "    <answerccontent>C" + std::to_string(id) + "</answerccontent>\n";
    if (!picture.empty()) q += "    <questionpicture>" + picture + "</questionpicture>\n";
    return q + "    <therightanswer>" + std::to_string(right) + "</therightanswer>\n  </question>\n";
}

// SetUp writes the Chinese texts and sounds and then starts the engine in the default zh-CN
// locale. A test that needs other content or another language must call Start again after its
// changes.
class QuizTest : public DetailTest {
protected:
    void SetUp() override {
        std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<questionsandanswers>\n";
        // The first and last valid ids, one question with two answers, and one from the middle.
        // The right answers are C, A, B and B in that order.
        xml += Question(0, "Q0", 2) + Question(1, "Q1", 0, false) + Question(17, "Q17", 1) + Question(128, "Q128", 1);
        // The ids just outside 0 to 128. Their text is one that no slot may ever hold.
        xml += Question(129, "never", 0) + Question(-1, "never", 0);
        // Flag questions: one whose picture is in the pack, one whose picture is not.
        xml += Question(40, "Flag", 1, true, "Texture_NationalFlag/Red.jpg") + Question(41, "Lost flag", 0, true, "Texture_NationalFlag/Lost.jpg");
        // Any element name; children in any order, unknown ones ignored, a repeated one taken last.
        xml += "  <item><note>x</note><therightanswer>0</therightanswer><questioncontent>old</questioncontent>"
               "<answeracontent>A2</answeracontent><answerbcontent>B2</answerbcontent><answerccontent>C2</answerccontent>"
               "<questioncontent>Q2</questioncontent></item>\n";
        // An id that contains a digit but is not a whole number, so it must not land in slot 3.
        xml += "  <question id=\"x3\"><questioncontent>never</questioncontent></question>\n";
        xml += "</questionsandanswers>\n";
        // The id of the element above comes last, as an attribute of the element itself.
        xml.replace(xml.find("<item>"), 6, "<item id=\"2\">");
        WriteResource("questionsandanswers_cn.xml", xml);
        WriteClip("AudioClip_QuestionsAnswers_CN/18_cn", 0.5f);  // question 17, numbered from 1
        WriteResource("AudioClip_QuestionsAnswers_CN/18_cn_caption.txt", "第十八题");
        // Belongs to question 18, which has no element in the file: its text stays empty, yet its
        // clip and caption are there. Two seconds keep it sounding while the tests look.
        WriteClip("AudioClip_QuestionsAnswers_CN/19_cn", 2);
        WriteResource("AudioClip_QuestionsAnswers_CN/19_cn_caption.txt", "第十九题");
        // The width of 3 is what the flag test later uses to recognise this picture.
        Texture red(3, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) red.SetPixel(x, y, {222, 41, 16, 255});
        const auto png = red.EncodeToPNG();  // the picture reader goes by the bytes, not the name
        WriteAsset("Texture_NationalFlag/Red.jpg", std::string(png.begin(), png.end()));
        // Longer than question 17's half-second clip, so there is a moment when only the chime
        // sounds, and shorter than the wait before the next question.
        WriteClip("AudioClips/AnswerRight", 0.8f);
        WriteClip("AudioClips/AnswerError", 0.8f);
        Start();
    }

    // The index must be stored before the panel is added, since the quiz picks its starting
    // question from it. The step lets the panel fill before the test looks at it.
    GUIDetailQuestionsAnswers* OpenQuiz(int stored) {
        PlayerPrefs::SetInt("currentQuestionIndex", stored);
        auto* quiz = GUIDetailQuestionsAnswers::Add();
        app->Step();
        return quiz;
    }
    // An empty result means the label exists and is blank, because TextOf returns a "<no label"
    // text when it is missing.
    std::string Shown() const { return TextOf(std::string(Panel) + "/PanelQuestions/TextQuestion"); }
    bool TapAnswer(char letter) {
        return app->TapObject(std::string(Panel) + "/PanelQuestions/ButtonAnswer" + letter);
    }
    // Looks the panel up afresh on each call and gives null once it is closed, where a pointer
    // kept from OpenQuiz would dangle.
    GUIDetailQuestionsAnswers* Quiz() const {
        GameObject* o = app->Find("GUIDetailQuestionsAnswers(Clone)");
        return o ? o->GetComponent<GUIDetailQuestionsAnswers>() : nullptr;
    }
    GameObject* Find(const std::string& relative) const { return app->Find(std::string(Panel) + "/" + relative); }
};

TEST_F(QuizTest, TheQuizContinuesWhereItWasLeftAndReadsTheQuestionAloud) {
    GUIDetailQuestionsAnswers* quiz = OpenQuiz(17);
    ASSERT_NE(quiz, nullptr);
    EXPECT_EQ(Shown(), "Q17");
    EXPECT_EQ(TextOf(std::string(Panel) + "/PanelQuestions/ButtonAnswerB/TextAnswerB"), "B17");
    EXPECT_EQ(ClipOf(app->Find("GUIDetailQuestionsAnswers(Clone)/Narrator")), "AudioClip_QuestionsAnswers_CN/18_cn");
    ASSERT_TRUE(TapAnswer('B'));  // right: on to 18 after a second
    // Saved at the tap and not when the page turns, so a child who leaves during the wait still
    // continues at 18.
    EXPECT_EQ(PlayerPrefs::GetInt("currentQuestionIndex"), 18);
    app->Advance(0.5f);
    EXPECT_EQ(Shown(), "Q17");
    // 0.5 and 0.6 make 1.1 seconds, just past the wait, while the check before fell inside it.
    app->Advance(0.6f);
    EXPECT_EQ(Quiz()->CurrentPage(), 18);

    ASSERT_TRUE(app->TapObject(std::string(Panel) + "/ButtonClose"));
    EXPECT_EQ(app->Find("GUIDetailQuestionsAnswers(Clone)"), nullptr);
    OpenQuiz(PlayerPrefs::GetInt("currentQuestionIndex"));
    EXPECT_EQ(Quiz()->CurrentPage(), 18);
}

TEST_F(QuizTest, TheQuestionsCaptionShowsWhileItIsReadAndNotTheAnswerSounds) {
    Captions::SetOn(true);
    OpenQuiz(17);
    app->Step();
    EXPECT_EQ(UICaptionStrip::Shown(), "第十八题");
    ASSERT_TRUE(TapAnswer('B'));  // right; its chime has no caption and takes none away
    app->Step();
    EXPECT_EQ(UICaptionStrip::Shown(), "第十八题");
    app->Advance(0.5f);  // the question's clip has ended, the chime still sounds
    EXPECT_EQ(UICaptionStrip::Shown(), "");
    // The page has turned to 18, and its own clip brings its own caption.
    app->Advance(0.6f);
    ASSERT_EQ(Quiz()->CurrentPage(), 18);
    EXPECT_EQ(UICaptionStrip::Shown(), "第十九题");
    ASSERT_TRUE(app->TapObject(std::string(Panel) + "/ButtonClose"));
    app->Step();
    EXPECT_EQ(app->Find("UICaptionStrip(Clone)"), nullptr);

    Captions::SetOn(false);  // switched off in settings: the next question reads without one
    OpenQuiz(18);
    app->Step();
    EXPECT_EQ(ClipOf(app->Find("GUIDetailQuestionsAnswers(Clone)/Narrator")), "AudioClip_QuestionsAnswers_CN/19_cn");
    EXPECT_EQ(app->Find("UICaptionStrip(Clone)"), nullptr);
    // The setting lives in PlayerPrefs, so it is deleted to keep the switched-off state from
    // reaching other tests.
    PlayerPrefs::DeleteKey(Captions::kSetting);
}

TEST_F(QuizTest, AFlagQuestionShowsItsPictureAndTheNextQuestionOnlyItsOwn) {
    OpenQuiz(40);
    app->Step(3);  // the picture loads
    GameObject* image = Find("PanelQuestions/ImageQuestion");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Shown(), "Flag");
    EXPECT_TRUE(image->ActiveSelf());
    ASSERT_NE(image->GetComponent<RawImage>()->texture, nullptr);
    EXPECT_EQ(image->GetComponent<RawImage>()->texture->Width(), 3);

    // The right answer is 1, so A is wrong and B is right.
    ASSERT_TRUE(TapAnswer('A'));  // wrong: the same question again, with its picture
    app->Advance(1.2f);
    EXPECT_EQ(Shown(), "Flag");
    EXPECT_TRUE(image->ActiveSelf());
    ASSERT_TRUE(TapAnswer('B'));  // right: on to the question whose picture is not in the pack
    app->Advance(1.2f);
    ASSERT_EQ(Shown(), "Lost flag");
    // The same image object serves each question, so it has to be hidden and its texture cleared,
    // or the red flag would stay on under the lost one's text.
    EXPECT_FALSE(image->ActiveSelf());
    EXPECT_EQ(image->GetComponent<RawImage>()->texture, nullptr);

}

TEST_F(QuizTest, AWrongAnswerAsksAgainAndASecondWrongTapOnTheSameButtonIsSilent) {
    OpenQuiz(0);
    auto* a = Find("PanelQuestions/ButtonAnswerA")->GetComponent<Image>();
    auto* player = app->Find("GUIDetailQuestionsAnswers(Clone)")->GetComponent<AudioSource>();
    ASSERT_TRUE(TapAnswer('A'));
    EXPECT_EQ(a->sprite, Quiz()->SpriteAnswerError);
    // The error sound lasts 0.8 seconds and is still playing at the second tap, so a repeat would
    // show up as a second voice.
    EXPECT_EQ(player->ActiveVoices().size(), 1u);
    ASSERT_TRUE(TapAnswer('A'));
    EXPECT_EQ(player->ActiveVoices().size(), 1u);  // no second error sound
    app->Advance(1.1f);
    EXPECT_EQ(Shown(), "Q0");
    // Asking again must also give the button its normal sprite back, not only show the text again.
    EXPECT_EQ(a->sprite, Quiz()->SpriteAnswerA);
    EXPECT_EQ(PlayerPrefs::GetInt("currentQuestionIndex"), 0);
}

TEST_F(QuizTest, TwoQuickTapsOnTheRightAnswerAdvanceByOneQuestion) {
    OpenQuiz(0);
    ASSERT_TRUE(TapAnswer('C'));
    ASSERT_TRUE(TapAnswer('C'));
    ASSERT_TRUE(TapAnswer('A'));  // a wrong tap while waiting counts for nothing either
    app->Advance(1.1f);
    EXPECT_EQ(Shown(), "Q1");
    // The second tap on C would have made this 2 if each right tap advanced the index.
    EXPECT_EQ(PlayerPrefs::GetInt("currentQuestionIndex"), 1);
}

TEST_F(QuizTest, AQuestionWithoutAnswerCHidesItsButtonUntilAQuestionWithOne) {
    OpenQuiz(1);
    EXPECT_EQ(Shown(), "Q1");
    EXPECT_FALSE(Find("PanelQuestions/ButtonAnswerC")->ActiveSelf());
    ASSERT_TRUE(TapAnswer('A'));
    app->Advance(1.1f);
    EXPECT_EQ(Shown(), "Q2");
    // Hiding the button for question 1 is not permanent: filling question 2 has to switch it on
    // again.
    EXPECT_TRUE(Find("PanelQuestions/ButtonAnswerC")->ActiveSelf());
    EXPECT_EQ(TextOf(std::string(Panel) + "/PanelQuestions/ButtonAnswerC/TextAnswerC"), "C2");
}

TEST_F(QuizTest, TheRightLastAnswerShowsTheFinishPanelAfterASecondAndStartsOver) {
    OpenQuiz(128);
    EXPECT_EQ(Shown(), "Q128");
    ASSERT_TRUE(TapAnswer('B'));
    // After 128 the index wraps to 0 at the tap. Storing 129 would name no question.
    EXPECT_EQ(PlayerPrefs::GetInt("currentQuestionIndex"), 0);
    EXPECT_EQ(Find("PanelQuestions/ButtonAnswerB")->GetComponent<Image>()->sprite, Quiz()->SpriteAnswerRight);
    app->Advance(0.5f);
    EXPECT_TRUE(Find("PanelQuestions")->ActiveSelf());
    app->Advance(0.6f);
    EXPECT_FALSE(Find("PanelQuestions")->ActiveSelf());
    EXPECT_TRUE(Find("PanelFinish")->ActiveSelf());
    ASSERT_TRUE(app->TapObject(std::string(Panel) + "/PanelFinish/ButtonAgain"));
    EXPECT_EQ(Shown(), "Q0");
    EXPECT_TRUE(Find("PanelQuestions")->ActiveSelf());
}

// 129 is the first index past the end, 500 is far beyond it and -3 lies below zero.
TEST_F(QuizTest, AStoredIndexThatNamesNoQuestionStartsFromTheFirst) {
    for (int stored : {129, 500, -3}) {
        SCOPED_TRACE(stored);
        OpenQuiz(stored);
        EXPECT_EQ(Shown(), "Q0");
        // The default of -99 tells a key that was really rewritten to 0 from one that is missing.
        EXPECT_EQ(PlayerPrefs::GetInt("currentQuestionIndex", -99), 0);
        GameObject::Destroy(app->Find("GUIDetailQuestionsAnswers(Clone)"));
        app->Step();
    }
}

TEST_F(QuizTest, QuestionsOutsideTheRangeOrWithoutAWholeNumberIdAreNeverLoaded) {
    OpenQuiz(0);
    const auto& questions = Quiz()->Questions();
    // The list has its full length although the file holds only a few questions. Slots without an
    // element keep empty texts and 0 as the right answer.
    ASSERT_EQ(questions.size(), 129u);
    for (const auto& q : questions) EXPECT_NE(q.QuestionContent, "never");
    EXPECT_EQ(questions[2].QuestionContent, "Q2");  // the repeated child, taken last
    EXPECT_EQ(questions[2].QuestionIndex, 2);
    EXPECT_EQ(questions[5].QuestionContent, "");  // no element carries id 5
    EXPECT_EQ(questions[5].TheRightAnswer, 0);
}

// The stored index 3 is within range, so the blank question comes from the absent texts and not
// from a rejected index.
TEST_F(QuizTest, WithoutTextsForTheLanguageTheQuizStillOpensEmpty) {
    Start("en-US");  // no questionsandanswers_en
    OpenQuiz(3);
    ASSERT_NE(app->Find("GUIDetailQuestionsAnswers(Clone)"), nullptr);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(Quiz()->Questions().size(), 129u);
}

// A question file that does not parse (cut short, or another file saved under its name): the quiz opens
// empty and says once that a file is damaged; each opening says so again.
TEST_F(QuizTest, ADamagedQuestionFileOpensTheQuizEmptyAndSaysSo) {
    std::ifstream file(content.Path() / "resources/questionsandanswers_cn.xml", std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(file), {}};
    // Makes sure that cutting the file in half leaves a real fragment, not an almost empty string.
    ASSERT_GT(whole.size(), 1000u);
    // The half file breaks off inside the XML, while the HTML page is well formed and has to be
    // refused for what it holds.
    for (const std::string& damaged : {whole.substr(0, whole.size() / 2), std::string("<html><body>Not found</body></html>")}) {
        WriteResource("questionsandanswers_cn.xml", damaged);
        Start();
        for (int open = 0; open < 2; ++open) {
            SCOPED_TRACE(open);
            ASSERT_NE(OpenQuiz(17), nullptr);
            EXPECT_EQ(Shown(), "");
            EXPECT_EQ(globe::test::ToastTexts(), std::vector<std::string>{"部分内容文件已损坏，无法使用"});
            app->Step(10);
            EXPECT_EQ(globe::test::ToastTexts().size(), 1u);  // said once
            GameObject::Destroy(app->Find("GUIDetailQuestionsAnswers(Clone)"));
            // Lets the first message run out, so the single one expected at the second opening can
            // only be a new one.
            app->Advance(3.0f);
            EXPECT_TRUE(globe::test::ToastTexts().empty());
        }
        EXPECT_TRUE(app->LogContains("the table questionsandanswers_cn is missing or damaged"));
    }
}

TEST(QuizXml, MalformedTextIsRefusedWithAReasonAndAbsentNodesReadEmpty) {
    for (const char* text : {"", "<questionsandanswers>", "<a></b>", "plain words"}) {
        std::string error;
        EXPECT_FALSE(XmlDocument::Parse(text, &error)) << '"' << text << '"';
        EXPECT_FALSE(error.empty()) << '"' << text << '"';
    }
    // One document with a byte order mark, a comment, a CDATA section, a nested element and a
    // repeated child.
    auto doc = XmlDocument::Parse("\xEF\xBB\xBF<r a=\"1\"><!-- c --><x>t<![CDATA[<u>]]><y>v</y></x><x/></r>");
    ASSERT_TRUE(doc);
    XmlNode root = doc->Root();
    EXPECT_EQ(root.Name(), "r");
    EXPECT_EQ(root.Attribute("a"), "1");
    EXPECT_FALSE(root.Attribute("b"));
    ASSERT_EQ(root.Children().size(), 2u);
    // Child returns the first of the two x elements. Its text joins "t", the CDATA content taken
    // literally as "<u>", and the "v" of the nested y.
    EXPECT_EQ(root.Child("x").Text(), "t<u>v");
    // A missing child is a node that tests false but can still be read, so callers can go on to
    // its text or children without a check.
    XmlNode none = root.Child("z");
    EXPECT_FALSE(none);
    EXPECT_EQ(none.Name(), "");
    EXPECT_EQ(none.Text(), "");
    EXPECT_TRUE(none.Children().empty());
}

}  // namespace
}  // namespace globe::app::test
