#include "app/globe/IconButtonFlag.h"

#include "engine/render/Material.h"
#include "engine/scene/Template.h"

namespace globe::app {

void IconButtonFlag::Bind(ClassBinder<IconButtonFlag>& b) { b.Field("mRenderer", &IconButtonFlag::mRenderer); }

IconButtonFlag* IconButtonFlag::Add(Transform* parent, std::shared_ptr<Texture> flag) {
    GameObject* o = Instantiate("IconButtonFlag", parent);
    if (!o) return nullptr;
    auto* icon = o->GetComponent<IconButtonFlag>();
    if (!icon) return nullptr;
    if (auto* r = icon->mRenderer.Get()) {
        // Each flag owns its material: the flags of one model set never share a picture.
        auto material = std::make_shared<Material>();
        material->shader = ShaderKind::Diffuse;
        material->mainTexture = std::move(flag);
        r->material = std::move(material);
    }
    return icon;
}

GLOBE_COMPONENT(IconButtonFlag);

}  // namespace globe::app

