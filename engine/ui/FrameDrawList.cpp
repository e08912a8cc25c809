/*
 * Copies what one frame shows from the live scene into plain records. FillDrawList clears the
 * list, describes the cameras, walks down from each root with Collect and leaves the canvases to
 * FillUiDrawList. Collect adds at most one mesh per object, and one text for each enabled TextMesh
 * that is not empty. Some entries still point into the scene, such as a camera's picture and a
 * mesh's material, so the list must be used while those objects live.
 */
#include "engine/ui/FrameDrawList.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraBackground.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ComponentKinds.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiDrawList.h"

#include <ctime>

namespace globe {
namespace {

// Processor time of the calling thread in milliseconds, so time spent waiting is not counted. 2 s
// and 500000 ns give 2000.5; only differences between two readings matter.
double ThreadMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

CameraDraw Describe(Camera& cam) {
    CameraDraw d;
    d.rect = cam.rect;
    d.target = cam.targetTexture;
    switch (cam.clearFlags) {
        // Both clear colour and depth; the record makes no difference between them.
        case CameraClearFlags::SolidColor:
        case CameraClearFlags::Skybox:
            d.clear = CameraDraw::Clear::ColourAndDepth;
            break;
        case CameraClearFlags::Depth:
            d.clear = CameraDraw::Clear::Depth;
            break;
        case CameraClearFlags::Nothing:
            d.clear = CameraDraw::Clear::Nothing;
            break;
    }
    d.backgroundColor = cam.backgroundColor;
    d.worldToCamera = cam.WorldToCameraMatrix();
    d.position = cam.transform()->Position();
    d.rotation = cam.transform()->Rotation();
    d.fieldOfView = cam.fieldOfView;
    d.nearClip = cam.nearClipPlane;
    d.farClip = cam.farClipPlane;
    d.cullingMask = cam.cullingMask;
    // While the picture is missing, empty or still loading, the picture fields keep their defaults
    // and the camera has only its clear.
    if (auto* bg = cam.gameObject()->GetComponent<CameraBackground>();
        bg && bg->IsActiveAndEnabled() && bg->texture && bg->texture->Width() > 0 &&
        bg->texture->State() != ResourceState::Loading) {
        // The address of the component's own field, not a copy.
        d.picture = &bg->texture;
        d.pictureColor = bg->color;
        d.pictureUv = bg->uvRect;
        d.pictureMirrored = bg->mirrored;
    }
    return d;
}

void AddWorldText(const TextMesh& tm, DrawList& out) {
    if (tm.text().empty()) return;
    Transform* t = tm.transform();
    // A character size of 1 gives 0.1, so a font size of 20 spans 2 world units.
    const float unit = tm.characterSize / 10.0f;  // world units per font-size unit
    WorldText w;
    // The component's address stays the same from frame to frame, so it can identify the text.
    w.key = &tm;
    w.text = tm.text();
    w.fontSize = tm.fontSize;
    w.color = tm.color;
    w.anchor = tm.anchor;
    w.rich = tm.richText;
    // The scale stands on the right, so it applies in the text's own space before the object's
    // transform.
    w.world = t->LocalToWorldMatrix() * Matrix4x4::Scale({unit, unit, unit});
    w.position = t->Position();
    w.forward = t->Forward();
    w.layer = tm.gameObject()->Layer();
    w.outlineColor = tm.outlineColor;
    w.outlineWidth = tm.outlineWidth;
    w.declutter = tm.declutter;
    out.texts.push_back(w);
}

enum class Kind { None, Filter, Renderer, Text };

// The table is static and so outlives the frame: the casts run only when a class is first met. A
// derived class gets its own entry with the kind of its base.
Kind KindOf(const Component& c) {
    static ComponentKinds<Kind> kinds;
    return kinds.Of(c, [](const Component& k) {
        if (dynamic_cast<const MeshFilter*>(&k)) return Kind::Filter;
        if (dynamic_cast<const MeshRenderer*>(&k)) return Kind::Renderer;
        if (dynamic_cast<const TextMesh*>(&k)) return Kind::Text;
        return Kind::None;
    });
}

void Collect(GameObject* o, DrawList& out) {
    // The walk starts at the roots and goes down only into shown objects.
    if (!o->ActiveSelf()) return;
    // The two may come in either order among the components, so the mesh is added only after the
    // loop. If there are several, the last one counts.
    MeshFilter* filter = nullptr;
    MeshRenderer* renderer = nullptr;
    for (const auto& comp : o->Components()) {
        Component* c = comp.get();
        switch (KindOf(*c)) {
            case Kind::Filter:
                // The static_cast is valid because KindOf found this class by a dynamic_cast to
                // the same type. A filter counts even when disabled; the renderer decides whether
                // the mesh shows.
                filter = static_cast<MeshFilter*>(c);
                break;
            case Kind::Renderer:
                if (c->Enabled()) renderer = static_cast<MeshRenderer*>(c);
                break;
            case Kind::Text:
                if (c->Enabled()) AddWorldText(*static_cast<TextMesh*>(c), out);
                break;
            case Kind::None:
                break;
        }
    }
    // A mesh whose picture is still decoding shows once it is ready, not in a frame without it.
    const Material* material = renderer ? renderer->material.get() : nullptr;
    // Without a material or a texture nothing is loading, and the mesh is added, if need be with a
    // null material.
    const bool loading = material && material->mainTexture && material->mainTexture->State() == ResourceState::Loading;
    if (filter && renderer && !loading)
        if (const auto& mesh = filter->SharedMesh(); mesh && !mesh->triangles.empty())
            out.meshes.push_back({mesh, renderer->material.get(), o->transform()->LocalToWorldMatrix(), o->Layer()});
    // Children are visited even when this object's own mesh was left out.
    for (Transform* child : o->transform()->Children()) Collect(child->gameObject(), out);
}

}  // namespace

void FillDrawList(int width, int height, DrawList& out) {
    const double t0 = ThreadMs();
    out.Clear();
    for (Camera* cam : Camera::AllCameras()) out.cameras.push_back(Describe(*cam));
    // Without a running engine the list still gets its cameras and canvases.
    if (Engine* e = Engine::Current())
        for (GameObject* root : e->Roots()) Collect(root, out);
    FillUiDrawList(ScreenCanvases(), Rect{0, 0, static_cast<float>(width), static_cast<float>(height)}, out.ui);
    out.fillMs = ThreadMs() - t0;
}

}  // namespace globe
