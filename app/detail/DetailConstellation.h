#pragma once
// The detail of a constellation model: before its first frame it dresses the model with a star sky
// ("Constellation_Skybox", under the model's "Sky" when it has one, which turns the sky picture to the
// model's own frame), a marker on every star point ("Constellation_StarElement" under every
// transform below TransformStarsParent) and a segment on every line point ("Constellation_LineElement"
// under every transform below TransformLinesParent). The point lists are taken before any dressing is
// added, so the markers themselves are never dressed. One finger dragging turns the model's own camera
// where it stands, as the other detail views turn theirs (pitch limited to -80..80).
#include "app/detail/Detail.h"
#include "app/globe/TranformHandle.h"
#include "engine/scene/Transform.h"

namespace globe::app {

class DetailConstellation : public Detail {
public:
    Ref<Transform> TransformStarsParent;
    Ref<Transform> TransformLinesParent;

    static void Bind(ClassBinder<DetailConstellation>& b);
    DetailConstellation() { wantsUpdate = wantsLateUpdate = true; }

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void CreateSkybox();
    void CreateStars();
    void CreateLines();
    TranformHandle look;
};

}  // namespace globe::app
