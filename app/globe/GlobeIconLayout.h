#pragma once
// Keeps a model set's icons readable and tappable on screen, on the model set's root, after each frame's
// updates, from the main camera:
// - an icon whose name label would read smaller than LabelPixels grows (up to MaxGrow times), and one
//   seen from so near that its label reads over 1.6 times that shrinks (down to 1 / MaxGrow);
// - every shown icon's collider covers at least TargetPixels across, so a fingertip finds it;
// - icons closer on screen than TargetPixels gather into a cluster: the leader (an id in Leaders first,
//   then the one that led it before, then the first in the set) stays with a badge counting the cluster, the
//   others hide. A tap on a leader zooms the touch orbit in towards the cluster; when the camera is as
//   near as it goes, or the tracker drives it, the cluster spreads its icons round the leader instead,
//   each with a line back to its place (the template "IconLeaderLine", along its z axis).
// Pixels are measured on a screen whose shorter side is 720 pixels and scale with a larger one. Icons
// on the far side of the globe or seen edge-on at its rim hide.
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <string>
#include <vector>

namespace globe::app {

class GlobeIconLayout : public Component {
public:
    std::vector<std::string> Leaders;
    float TargetPixels = 44;
    float LabelPixels = 16;
    float MaxGrow = 3;

    // The icons `anchor` stands for on screen after the last layout: 1 alone, more when it leads a
    // cluster, 0 when it is hidden in one or not laid out.
    int CountOf(const GameObject* anchor) const;
    // The icon that stands for `anchor` while it is hidden in a cluster; null when it is not.
    GameObject* LeaderOf(const GameObject* anchor) const;
    // A tap on `anchor`: when it leads a cluster, zooms in towards it (or spreads it) and returns true.
    static bool TryOpenCluster(GameObject* anchor);

    static void Bind(ClassBinder<GlobeIconLayout>& b);
    GlobeIconLayout() { wantsUpdate = false; }

protected:
    void LateUpdate() override;

private:
    struct Icon {
        Ref<GameObject> anchor;
        Ref<SphereCollider> collider;
        Vector3 home;        // local position
        Vector3 homeScale;   // local scale
        float radius = 0;    // the collider's own radius
        bool leads = false;  // a name in Leaders
        int leader = -1;     // the icon it is gathered under, or -1
        int was = -1;        // the same in the last layout
        bool led = false;    // it led a cluster in the last layout
        int count = 0;
        Vector3 screen;
        bool front = false;
        Ref<GameObject> badge;
        Ref<GameObject> line;  // back to its place while its cluster is spread
        bool lineShown = false;
    };
    std::vector<Icon> icons;
    std::vector<std::string> spread;  // leaders whose clusters are spread out

    void Gather();
    void Show(Icon& icon, int count);
    void Spread(size_t leader, float pxPerUnit);
    bool OpenCluster(GameObject* anchor);
};

}  // namespace globe::app
