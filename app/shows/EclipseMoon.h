#pragma once
// The lunar eclipse: the Moon's material shows the phase pictures "Texture_Language/yshi" + n + "_" +
// language + ".png" (CN or EN, the UI language) in a fixed sequence (pictures 1 to 10 from 12 s to 30 s,
// picture 1 again at 35 s, picture 0 at 36 s), the effects and the phase strip appear at 10 s, the
// animator's "pose" is set at 12 s and the strip hides at 36 s. Each picture shows once it has loaded,
// so the times drift by the loading frames. Pictures are read as every packaged picture is
// (ReadFile::GetTexture): one that is missing or does not decode shows blank and the show goes on.
#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <map>
#include <memory>
#include <string>

namespace globe::app {

class EclipseMoon : public Component {
public:
    Ref<GameObject> Effects;
    Ref<GameObject> MoonState;
    Ref<Animator> anim;
    std::shared_ptr<Material> MaterialMoon;
    std::string NameID;

    // The packaged path of picture `number` in the current UI language.
    static std::string PicturePath(int number);

    static void Bind(ClassBinder<EclipseMoon>& b);
    EclipseMoon() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void Start() override;

private:
    FrameTask Play();
    // Loads picture `number` (once; later uses take the loaded one) into `shown`.
    FrameTask Load(int number, std::shared_ptr<Texture>& shown);

    std::map<int, std::shared_ptr<Texture>> pictures;
};

}  // namespace globe::app
