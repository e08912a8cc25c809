#pragma once
// The multiple-choice quiz panel (the template "GUIDetailQuestionsAnswers"), opened over the main AR
// screen: 129 questions of two or three answers from the text resource "questionsandanswers_" + short
// language code, each read aloud. The index of the next question is stored ("currentQuestionIndex"),
// so the quiz continues where it was left; a right answer moves on after 1 second, a wrong one asks the
// same question again after 1 second.
//
// A missing, empty or malformed quiz resource leaves every question empty and the quiz still opens; a
// question whose id is not an integer from 0 to 128 is skipped, and so is one whose right answer is not an
// integer. A stored index of 129 or more starts again from question 0.
//
// A question may show a packaged picture (its child "questionpicture", a file under the packaged assets,
// such as a flag for "Which country's flag is this?") in ImageQuestion, which is hidden for a question
// without one; a picture that does not load leaves it hidden.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Task.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace globe::app {

class GUIDetailQuestionsAnswers : public Component {
public:
    struct QAStruct {
        int QuestionIndex = 0;
        std::string QuestionContent;
        std::string AnswerAContent;
        std::string AnswerBContent;
        std::string AnswerCContent;
        int TheRightAnswer = 0;
        std::string QuestionPicture;
    };

    Ref<GameObject> PanelQuestions;
    Ref<GameObject> PanelFinish;
    Ref<Text> TextQuestion;
    Ref<RawImage> ImageQuestion;
    Ref<Text> TextAnswerA;
    Ref<Text> TextAnswerB;
    Ref<Text> TextAnswerC;
    Ref<Image> ButtonAnswerA;
    Ref<Image> ButtonAnswerB;
    Ref<Image> ButtonAnswerC;
    // Pictures left unset in the template are made as flat colours when the panel wakes.
    std::shared_ptr<Sprite> SpriteAnswerA;
    std::shared_ptr<Sprite> SpriteAnswerB;
    std::shared_ptr<Sprite> SpriteAnswerC;
    std::shared_ptr<Sprite> SpriteAnswerRight;
    std::shared_ptr<Sprite> SpriteAnswerError;
    Ref<AudioSource> myAS;
    Ref<AudioSource> ASTitle;
    std::shared_ptr<AudioClip> ACRight;
    std::shared_ptr<AudioClip> ACError;
    Ref<Button> ButtonClose;
    Ref<Button> ButtonExit;

    // Opens the quiz panel; null when its template is missing.
    static GUIDetailQuestionsAnswers* Add();

    // Loads the questions if needed and shows the stored next question.
    void ResetValue();
    void AnswerFinish();
    // The answer buttons' handler: 0 = A, 1 = B, 2 = C.
    void InputAnswer(int answer);
    void UpdateQuestionsFromXml();

    static constexpr int questionsCount = 129;
    // The question on screen, for the panel's readers.
    int CurrentPage() const { return cacheQuestionIndex; }
    const std::vector<QAStruct>& Questions() const { return QAAS; }

    static void Bind(ClassBinder<GUIDetailQuestionsAnswers>& b);
    GUIDetailQuestionsAnswers() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void Awake() override;
    void Start() override;

private:
    void SetQuestionPage(int page);
    static Task<> ShowPicture(Ref<GUIDetailQuestionsAnswers> self, int page, std::string file);
    void SetButtonsImage(int state, bool answer);
    FrameTask UpdateQuestionLater();
    Image* AnswerButton(int index) const;
    std::shared_ptr<Sprite> NormalSprite(int index) const;

    std::vector<QAStruct> QAAS;  // empty until loaded
    int currentQuestionIndex = 0;
    int cacheQuestionIndex = 0;
};

}  // namespace globe::app
