#pragma once
// The detail of a constellation model: before its first frame it dresses the model with a star sky
// ("Constellation_Skybox"), a marker on every star point ("Constellation_StarElement" under every
// transform below TransformStarsParent) and a segment on every line point ("Constellation_LineElement"
// under every transform below TransformLinesParent). The point lists are taken before any dressing is
// added, so the markers themselves are never dressed.
#include "app/detail/Detail.h"
#include "engine/scene/Transform.h"

namespace globe::app {

class DetailConstellation : public Detail {
public:
    Ref<Transform> TransformStarsParent;
    Ref<Transform> TransformLinesParent;

    static void Bind(ClassBinder<DetailConstellation>& b);

protected:
    void Start() override;

private:
    void CreateSkybox();
    void CreateStars();
    void CreateLines();
};

}  // namespace globe::app
