#pragma once
// The content page ("SGGuiContent"): the pages named by a catalogue entry (field 2 of its row, content ids
// separated by "&"), one at a time: title, body text, "k/n", a strip of all page titles with the current
// one in white, and the page's model (seen through the scene camera's picture), still picture or animated
// picture, whichever exists first in that order. Dubbing, a zoomable picture view, an in-page catalogue and
// AR for pages with a model. At most one page is open; opening an entry while one is open reuses it.
//
// A content id without a row in "Data_SG_Content_CN.csv" stops showing that page where the row is needed:
// the texts of the previous page stay. Only the latest page request reaches the texts and the picture frame.
#include "app/content/ReadFile.h"
#include "app/textbook/Catalogue.h"
#include "app/textbook/ContentMesh.h"
#include "app/textbook/UICatalogue.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Task.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GifPlayer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace globe::app {

class SGGuiContent : public Component {
public:
    static inline Ref<SGGuiContent> instance;
    static constexpr const char* Data_SG_Content = "Data_SG_Content_CN.csv";
    static constexpr float imageWight = 660;

    Ref<RectTransform> rtParent;
    Ref<RawImage> rawInmage;
    Ref<RawImage> rawImageCamera;
    Ref<Text> textContent;
    Ref<Button> buttonClose;
    Ref<Text> textTitle;
    Ref<Text> textTitle2;
    Ref<Text> textAllTitle;
    Ref<GameObject> GoArButton;
    Ref<Button> buttonDetail;
    Ref<Button> buttonDub;
    Ref<AudioSource> audioSource;
    Ref<GameObject> Go;
    Ref<GifPlayer> animatedRawImage;
    Ref<ContentMesh> contentMesh;
    std::function<void()> Exit;
    std::vector<std::string> data;
    std::vector<std::string> indexes;
    int current = 0;
    Catalogue catalogue = Catalogue::Main;
    Ref<Button> buttonLeft;
    Ref<Button> buttonRight;
    Ref<Button> buttonCatalogue;
    Ref<Button> buttonAr;
    Ref<Text> textPage;
    Ref<RectTransform> parent;
    Ref<UICatalogue> uicatalogue;

    // Opens the page unless one is open, then sets it; null when the template is missing.
    static SGGuiContent* Add(const std::string& title, const std::vector<std::string>& data, Catalogue catalogue,
                             std::function<void()> exit);
    void Set(const std::string& title, const std::vector<std::string>& data, Catalogue catalogue,
             std::function<void()> exit);
    Task<> SetContent(int c);
    void Left();
    void Right();
    void AddGifData(const std::optional<ReadFile::Bytes>& bytes);
    void PlayDub();
    Task<> SetCatalogue();
    void Set(const std::shared_ptr<const ContentTable>& data, Catalogue catalog, Transform* t);
    void Click(const std::string& title, const std::vector<std::string>& data);
    void Close();
    void EnterAr();
    void OpenDetail();

    // The picture frame for a still picture of w x h pixels: its long side 660.
    static Vector2 FrameSize(int w, int h);
    // The catalogue button's place while the in-page catalogue is shown and while it is hidden.
    static constexpr Vector2 CatalogueShownAt{1550, 0};
    static constexpr Vector2 CatalogueHiddenAt{100, 0};

    static void ResetForNewEngine() { instance.Reset(); }
    static void Bind(ClassBinder<SGGuiContent>& b);

    SGGuiContent() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ReturnFromAr();
    void PlaceCatalogueButton(bool shown);
    void StopGif();
    int request = 0;  // the latest page request; earlier ones stop at their next wait
    bool closing = false;
    bool loadingCatalogue = false;
};

}  // namespace globe::app
