// The content page: texts, page label and title strip, pictures and their frame, animated pictures, the
// model view, dubbing, the in-page catalogue, the zoom view, and content errors.
#include "tests/textbook/TextbookFixture.h"

#include "app/content/sound/Captions.h"
#include "app/textbook/GuiAlertTexture.h"
#include "app/textbook/SGArCamera.h"
#include "tests/support/ToastTexts.h"
#include "app/globe/ArCamera.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/GifImage.h"
#include "engine/ui/GifPlayer.h"

#include <cstdint>
#include <vector>

namespace globe::app::test {
namespace {

// A 4 x 2 GIF of two frames, red then blue, each with a delay of 0.01 s.
const std::vector<std::uint8_t> kTwoFrames = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x04, 0x00, 0x02, 0x00, 0xf0, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x21, 0xf9, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00, 0x21, 0xff, 0x0b, 0x4e, 0x45, 0x54, 0x53, 0x43, 0x41,
    0x50, 0x45, 0x32, 0x2e, 0x30, 0x03, 0x01, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x02,
    0x00, 0x00, 0x02, 0x03, 0x84, 0x6f, 0x05, 0x00, 0x21, 0xf9, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00, 0x2c, 0x00,
    0x00, 0x00, 0x00, 0x04, 0x00, 0x02, 0x00, 0x80, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x02, 0x03, 0x84, 0x6f,
    0x05, 0x00, 0x3b};

// Adds an animated picture and two dubbing clips with captions to the textbook scene, and opens
// pages directly by their content ids. The clips exist for Wide and Tall only, so Shape serves as
// the page without a dub. Tests reach the page through Content(), which follows its current
// instance.
class ContentPageTest : public TextbookTest {
protected:
    // The files are written before Start because the engine boots on the folder as it is then. The
    // GIF is copied by iterators, since its bytes contain zeros that would cut a C string short.
    void SetUp() override {
        Asset("SGTexture/Animated.gif", std::string(kTwoFrames.begin(), kTwoFrames.end()));
        Clip("SGDub/Wide", 3);
        Clip("SGDub/Tall", 3);
        Resource("SGDub/Wide_caption.txt", "宽的图。");
        Resource("SGDub/Tall_caption.txt", "高的图。");
        Start();
    }
    // Builds a catalogue row with the fixed id T_1 and ids joined by &, one page for each id. The
    // dubbing tests find their audio object by that id.
    void OpenIds(const std::string& ids) { Open("测试", {"T_1", "测试", ids}); }
    RectTransform* Frame() const { return Content()->rtParent.Get(); }
    bool FrameShown() const { return Frame()->gameObject()->ActiveSelf(); }
    AudioSource* Dub() const { return Content()->audioSource.Get(); }
};

TEST_F(ContentPageTest, OnePageReadsOneOfOneWithItsTitleHighlightedAndPagingDoesNothing) {
    OpenIds("Shape");
    EXPECT_EQ(PageText("Header/TextPage"), "1/1");
    EXPECT_EQ(PageText("TextAllTitle"), "<color=white>地球的形状</color>");
    EXPECT_EQ(PageText("TextPanel/TextTitle"), "地球的形状");
    // The content table holds a backslash followed by n as two characters; the page has to turn
    // them into a real line break.
    EXPECT_EQ(PageText("TextPanel/TextContent"), "地球是一个球体。\n它两极稍扁。");
    EXPECT_FALSE(FrameShown());  // no model, picture or animation: only the texts
    // With a single page neither arrow may wrap around or leave the range, so current stays 0.
    for (const char* b : {"ButtonLeft", "ButtonRight"}) {
        ASSERT_TRUE(app->TapObject(std::string(Page) + "/" + b));
        app->Step(4);
        EXPECT_EQ(Content()->current, 0);
        EXPECT_EQ(PageText("Header/TextPage"), "1/1");
    }
}

// The picture is scaled so that its longer side becomes 660, up as well as down: 800 x 400 gives
// 660 x 330, and 300 x 300 gives 660 x 660.
TEST_F(ContentPageTest, PicturesGetAFrameWithTheirLongSide660AndAJpgWinsOverAPng) {
    struct Case {
        const char* id;
        Vector2 frame;
        int width;  // of the picture shown
    };
    OpenIds("Wide&Tall&Square&Both");
    // Both exists as a 60 x 90 JPG and a 100 x 50 PNG. The JPG gives 60 * 660 / 90 = 440 by 660,
    // while the PNG would give 660 x 330, so frame and width both tell which was used.
    const Case cases[] = {{"Wide", {660, 330}, 800}, {"Tall", {330, 660}, 400}, {"Square", {660, 660}, 300}, {"Both", {440, 660}, 60}};
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(cases[k].id);
        EXPECT_EQ(PageText("Header/TextPage"), std::to_string(k + 1) + "/4");
        EXPECT_TRUE(FrameShown());
        EXPECT_EQ(Frame()->SizeDelta(), cases[k].frame);
        ASSERT_TRUE(Content()->rawInmage->texture);
        EXPECT_EQ(Content()->rawInmage->texture->Width(), cases[k].width);
        EXPECT_FALSE(Content()->GoArButton->ActiveSelf());
        // Also runs on the fourth page, where it must change nothing: the title strip checked
        // after the loop still highlights the last title.
        Content()->Right();
        app->Step(6);
    }
    EXPECT_EQ(PageText("TextAllTitle"), "宽图|高图|方图|<color=white>两种图</color>");
}

// A page's picture damaged on disk: the page shows its texts without it and says so once for the entry;
// the next page's picture shows as ever.
TEST_F(ContentPageTest, ADamagedPictureIsLeftOutAndTheEntrySaysSoOnce) {
    // Overwrites the good picture with data that starts like a PNG but cannot be decoded. The
    // restart then gives an engine that has not loaded the good one.
    Asset("SGTexture/Wide.png", "\x89PNG\r\n damaged on disk");
    Restart();
    OpenIds("Wide&Tall");
    EXPECT_EQ(PageText("TextPanel/TextTitle"), "宽图");
    EXPECT_FALSE(FrameShown());
    EXPECT_EQ(globe::test::ToastTexts(), std::vector<std::string>{"部分内容文件已损坏，无法使用"});
    Content()->Right();
    app->Step(6);
    EXPECT_TRUE(FrameShown());
    // Returns to the damaged page, which would raise a second message if the entry did not
    // remember the first.
    Content()->Left();
    app->Step(6);
    EXPECT_EQ(globe::test::ToastTexts().size(), 1u);  // the same entry does not say it again
}

TEST_F(ContentPageTest, OnlyTheLatestPageRequestReachesTheFrame) {
    // The animation takes three reads (jpg, png, gif), the tall picture two: the animation would land last.
    OpenIds("Wide&Animated&Tall");
    // Both turns happen with no frame in between, so the reads for the skipped page are still
    // pending when the last page asks for its own.
    Content()->Right();
    Content()->Right();
    // Long enough for the slower animation to finish too; otherwise a late arrival could go
    // unnoticed.
    app->Step(8);
    EXPECT_EQ(Content()->current, 2);
    EXPECT_EQ(PageText("TextPanel/TextTitle"), "高图");
    EXPECT_EQ(Frame()->SizeDelta(), (Vector2{330, 660}));
    ASSERT_TRUE(Content()->rawInmage->texture);
    EXPECT_EQ(Content()->rawInmage->texture->Width(), 400);
    // An animation that landed late would have left its player here, even if the frame size looked
    // right.
    EXPECT_EQ(Content()->animatedRawImage.Get(), nullptr);
}

TEST_F(ContentPageTest, AContentIdWithoutARowStopsThePagesWhereTheRowIsNeeded) {
    // Every page's title strip needs the missing row: the first page shows its texts, then stops.
    OpenIds("Wide&Gone");
    EXPECT_EQ(PageText("TextPanel/TextTitle"), "宽图");
    EXPECT_EQ(PageText("Header/TextPage"), "1/2");
    // The strip joins the titles of all pages, so one missing row leaves it empty even on a page
    // whose own row exists.
    EXPECT_EQ(PageText("TextAllTitle"), "");
    EXPECT_FALSE(FrameShown());
    Content()->Right();
    app->Step(6);
    // The index moves before the row is looked up, so current is already 1 while the texts and the
    // page label still belong to the first page.
    EXPECT_EQ(Content()->current, 1);
    EXPECT_EQ(PageText("TextPanel/TextTitle"), "宽图");  // the previous page's texts stay
    EXPECT_EQ(PageText("Header/TextPage"), "1/2");
}

// Checks the decoded frames, their timing, the copy in the zoom view, and that the player is gone
// after turning to a page without a picture.
TEST_F(ContentPageTest, AnAnimatedPictureRunsInAFrameOfItsFirstFramesProportionsAndLoops) {
    OpenIds("Animated&Shape");
    EXPECT_TRUE(FrameShown());
    EXPECT_EQ(Frame()->SizeDelta(), (Vector2{660, 330}));
    GifPlayer* player = Content()->animatedRawImage.Get();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->Gif()->Frames().size(), 2u);
    // Red and blue are read at opposite corners, so the second frame must cover the 4 x 2 picture
    // up to its far edge.
    EXPECT_EQ(player->Gif()->Frames()[0].texture->GetPixel(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(player->Gif()->Frames()[1].texture->GetPixel(3, 1), (Color32{0, 0, 255, 255}));
    // Delays under 0.02 s show for 0.1 s: two frames of 0.05 s each.
    std::vector<int> shown;
    // Each step is 0.05 s, so a frame shown for 0.1 s is seen in two samples running.
    for (int i = 0; i < 8; ++i) {
        shown.push_back(player->FrameIndex());
        app->Step();
    }
    // The phase at the first sample is left open: the first two samples are compared with
    // themselves. If the second is 0, the rest must read 1, 1, 0, 0, 1, 1, which also proves that
    // the animation loops.
    EXPECT_EQ(shown, (std::vector<int>{shown[0], shown[1], 1 - shown[1], 1 - shown[1], shown[1], shown[1], 1 - shown[1], 1 - shown[1]}));
    EXPECT_EQ(Content()->rawInmage->texture, player->Gif()->Frames()[static_cast<size_t>(player->FrameIndex())].texture);

    Content()->OpenDetail();  // the zoom view shows the animation too
    app->Step(2);
    auto* zoom = app->Find("GuiAlertTexture(Clone)")->GetComponent<GuiAlertTexture>();
    EXPECT_NE(zoom->rawImage->GetComponent<GifPlayer>(), nullptr);
    zoom->CloseUI();
    app->Step();

    Content()->Right();
    app->Step(6);
    // Both the page's reference and the component on the picture must go. A player left behind
    // would keep writing its frames into the image the next page uses.
    EXPECT_EQ(Content()->animatedRawImage.Get(), nullptr);
    EXPECT_EQ(Content()->rawInmage->GetComponent<GifPlayer>(), nullptr);
    EXPECT_FALSE(FrameShown());
    // Four bytes are not even a complete signature; decoding them must return null.
    EXPECT_EQ(GifImage::Decode(std::vector<std::uint8_t>{'G', 'I', 'F', '8'}), nullptr);
}

// The model template has a Page child and an inactive Ar child; the page view must show the first
// and leave the second off.
TEST_F(ContentPageTest, AModelPageShowsTheCameraViewItsPageVariantAndTheArButton) {
    OpenIds("Model&Shape");
    GameObject* model = Content()->Go.Get();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(Content()->GoArButton->ActiveSelf());
    EXPECT_TRUE(Content()->rawImageCamera->gameObject()->ActiveSelf());
    // The model is seen through a texture that the camera renders into, so the image must hold
    // that very target.
    EXPECT_EQ(Content()->rawImageCamera->texture, SG::ArCamera::sole->Rt);
    EXPECT_TRUE(model->transform()->Find("Page")->gameObject()->ActiveSelf());
    EXPECT_FALSE(model->transform()->Find("Ar")->gameObject()->ActiveSelf());
    EXPECT_TRUE(ArCamera::sole->enable);  // touch turns the camera around the model
    Content()->Right();
    app->Step(6);
    // Turning the page must remove the instance from the scene as well as clear the reference to
    // it.
    EXPECT_EQ(Content()->Go.Get(), nullptr);
    EXPECT_EQ(app->Find("Model(Clone)"), nullptr);
    EXPECT_FALSE(Content()->GoArButton->ActiveSelf());
    EXPECT_FALSE(Content()->rawImageCamera->gameObject()->ActiveSelf());
}

// PlayDub is one switch for start, pause and resume, so each call here depends on the state the
// previous one left.
TEST_F(ContentPageTest, TheDubPausesAndResumesAndTurningThePageStopsItForTheNextPagesClip) {
    OpenIds("Wide&Tall&Shape");
    Content()->PlayDub();
    app->Step(10);
    ASSERT_NE(Dub(), nullptr);
    EXPECT_EQ(Dub()->gameObject()->Name(), "Audio_T_1");
    EXPECT_TRUE(Dub()->IsPlaying());
    EXPECT_EQ(Dub()->Clip()->Path(), "SGDub/Wide");
    const float at = Dub()->Time();
    Content()->PlayDub();
    // Half a second passes while paused. Had the clip kept running, the time after resuming would
    // be about 0.5 s off, far beyond the tolerance of 0.06, which is just over one frame.
    app->Step(10);
    EXPECT_FALSE(Dub()->IsPlaying());
    Content()->PlayDub();
    EXPECT_TRUE(Dub()->IsPlaying());
    EXPECT_NEAR(Dub()->Time(), at, 0.06f);  // resumed where it was

    Content()->Right();
    app->Step(6);
    EXPECT_FALSE(Dub()->IsPlaying());
    // Clearing the clip makes the next PlayDub fetch the new page's clip instead of resuming the
    // old one.
    EXPECT_EQ(Dub()->Clip(), nullptr);
    Content()->PlayDub();
    EXPECT_EQ(Dub()->Clip()->Path(), "SGDub/Tall");
    EXPECT_TRUE(Dub()->IsPlaying());

    Content()->Right();  // no clip for Shape: nothing plays
    app->Step(6);
    Content()->PlayDub();
    EXPECT_FALSE(Dub()->IsPlaying());

    Content()->Close();
    app->Step();
    // The audio object is found by its own name outside the page, so closing the page has to
    // remove it as well.
    EXPECT_EQ(app->Find("Audio_T_1"), nullptr);
}

// Walks the caption through start, pause, resume, page turn, natural end and close, checking the
// strip's text after each.
TEST_F(ContentPageTest, TheDubsCaptionShowsWhileItPlaysAndNotWhilePausedOrOnTheNextPage) {
    Captions::SetOn(true);
    OpenIds("Wide&Tall");
    EXPECT_EQ(UICaptionStrip::Shown(), "");  // the dub waits for its button
    Content()->PlayDub();
    app->Step();
    EXPECT_EQ(UICaptionStrip::Shown(), "宽的图。");
    Content()->PlayDub();  // paused
    app->Step();
    EXPECT_EQ(UICaptionStrip::Shown(), "");
    Content()->PlayDub();
    app->Step();
    EXPECT_EQ(UICaptionStrip::Shown(), "宽的图。");
    Content()->Right();
    app->Step(6);
    EXPECT_EQ(UICaptionStrip::Shown(), "");
    Content()->PlayDub();
    app->Step();
    EXPECT_EQ(UICaptionStrip::Shown(), "高的图。");
    // The clip lasts 3 s, so 3.2 s take it past its end without a pause or a page turn to clear
    // the caption.
    app->Advance(3.2f);  // the dub has ended
    EXPECT_EQ(UICaptionStrip::Shown(), "");
    // Starts the finished dub again so that the page is closed while a caption is showing; the
    // strip must go with it.
    Content()->PlayDub();
    app->Step();
    ASSERT_EQ(UICaptionStrip::Shown(), "高的图。");
    Content()->Close();
    app->Step(2);
    EXPECT_EQ(app->Find("UICaptionStrip(Clone)"), nullptr);
    PlayerPrefs::DeleteKey(Captions::kSetting);
}

TEST_F(ContentPageTest, TheInPageCatalogueOpensAnotherEntryAtItsFirstPageAndClosingStillReturnsToTheScreen) {
    Open("地球的运动", {"Earth_2", "地球的运动", "Shape&Wide&Tall"});
    // Leaves the first page on purpose, so that the later return to index 0 is a visible change
    // and not the starting value.
    Content()->Right();
    app->Step(6);
    EXPECT_EQ(Content()->current, 1);
    // Reads the button's position anew on each call: 100 while the catalogue is closed, 1550 while
    // it is open.
    auto at = [&] { return Content()->buttonCatalogue->rectTransform()->AnchoredPosition(); };
    EXPECT_EQ(at(), (Vector2{100, 0}));
    ASSERT_TRUE(app->TapObject(std::string(Page) + "/ButtonCatalogue"));
    app->Step(4);
    ASSERT_NE(Content()->uicatalogue.Get(), nullptr);
    EXPECT_EQ(Content()->uicatalogue->gameObject()->Name(), "UICatalogueAlertMain(Clone)");
    EXPECT_EQ(at(), (Vector2{1550, 0}));
    // The same call hides and shows the catalogue. It is only deactivated, so the reference stays
    // valid and the next call brings it back.
    Content()->SetCatalogue();
    EXPECT_FALSE(Content()->uicatalogue->gameObject()->ActiveSelf());
    EXPECT_EQ(at(), (Vector2{100, 0}));
    Content()->SetCatalogue();
    app->Step(4);
    ASSERT_TRUE(app->TapObject(std::string(Page) + "/CatalogueParent/UICatalogueAlertMain(Clone)/Viewport/Content/Items1/ItemCatalogueMain(Clone)"));
    app->Step(6);
    // Choosing another entry refills the existing page; a second page would break the way back to
    // the catalogue screen checked at the end.
    EXPECT_EQ(app->Find(Page), Content()->gameObject());  // the same page, reused
    EXPECT_EQ(Content()->current, 0);
    EXPECT_EQ(Content()->indexes, std::vector<std::string>{"Square"});
    EXPECT_EQ(PageText("Header/TextTitle2"), "大洲和大洋");
    EXPECT_EQ(at(), (Vector2{100, 0}));
    EXPECT_FALSE(Content()->uicatalogue->gameObject()->ActiveSelf());
    Content()->Close();
    app->Step();
    EXPECT_TRUE(app->Find(Screen)->ActiveSelf());
}

// Checks the fitted size, then pushes drag and scale past their limits, and finally tries real
// pinch gestures.
TEST_F(ContentPageTest, TheZoomViewFitsThePictureAndKeepsDragsAndPinchesWithinTheirLimits) {
    OpenIds("Wide");
    ASSERT_TRUE(app->TapObject(std::string(Page) + "/TextPanel/ButtonDetail"));
    app->Step(2);
    auto* zoom = app->Find("GuiAlertTexture(Clone)")->GetComponent<GuiAlertTexture>();
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->rawImage->texture->Width(), 800);
    // The tighter side decides: 1700 / 800 = 2.125 against 900 / 400 = 2.25, so the picture
    // becomes 1700 x 850.
    EXPECT_EQ(zoom->bgScale->SizeDelta(), (Vector2{1700, 850}));  // 1700 x 900 area, a 2:1 picture
    EXPECT_FLOAT_EQ(zoom->minScale, 0.3f);
    EXPECT_FLOAT_EQ(zoom->maxScale, 5);
    EXPECT_FLOAT_EQ(zoom->distance, 2048);
    // Forty drags of 200 ask for 8000 in all, far beyond the limit of 2048. The lower bound of
    // 1000 rules out a view that stays put.
    for (int i = 0; i < 40; ++i) zoom->UpdatePoint({200, 0});
    EXPECT_LE(zoom->bgMove->AnchoredPosition().Magnitude(), 2048);
    EXPECT_GT(zoom->bgMove->AnchoredPosition().x, 1000);
    // One step far below and one far above the range must end exactly on the limits 0.3 and 5.
    for (float f : {-10.0f, 100.0f}) {
        zoom->UpdateScale(f);
        EXPECT_FLOAT_EQ(zoom->bgScale->LocalScale().x, f < 0 ? 0.3f : 5.0f);
    }
    // Fingers moving apart scale up, moving together scale down.
    zoom->UpdateScale(-10);
    const Vector2 c = app->Backend().ScreenSize() * 0.5f;
    app->Pinch(c, 100, 400, 0.5f);
    const float spread = zoom->bgScale->LocalScale().x;
    EXPECT_GT(spread, 0.3f);
    app->Pinch(c, 400, 150, 0.5f);
    EXPECT_LT(zoom->bgScale->LocalScale().x, spread);
    // A coordinate of 0 is accepted, while a negative one makes the pair no move.
    EXPECT_TRUE(GuiAlertTexture::IsMove({0, 1}, {2, 3}));
    EXPECT_FALSE(GuiAlertTexture::IsMove({-1, 1}, {2, 3}));
    ASSERT_TRUE(app->TapObject("GuiAlertTexture(Clone)/ButtonClose"));
    app->Step();
    EXPECT_EQ(app->Find("GuiAlertTexture(Clone)"), nullptr);
}

}  // namespace
}  // namespace globe::app::test
