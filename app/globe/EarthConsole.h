#pragma once
// The single globe model: created from the template "EarthConsole" when the AR scene first loads and
// kept across scene loads. It holds one model set (the template "EarthConsole_" + category, under `data`) per
// category shown so far. The static operations act on `sole` and do nothing while there is none; the
// instance operations skip whichever of root, data, GlobeMask and GlobeMesh the template left out.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <map>
#include <string>

namespace globe::app {

class EarthConsole : public Component {
public:
    static inline Ref<EarthConsole> sole;
    std::map<std::string, Ref<GameObject>> GlobeModelSort;
    Ref<GameObject> root;
    Ref<GameObject> data;
    Ref<GameObject> GlobeMask;
    Ref<GameObject> GlobeMesh;

    // Creates the globe model (nothing when the template is missing or a model exists).
    static void Init();
    static void TrySetRoot(bool visible);
    static void TrySetGlobeMesh(bool visible);
    // fade: the mask shown and the mesh hidden; otherwise the other way round.
    static void TrySetGlobeMeshFade(bool fade);
    // Makes `sort` the current category and shows its model set alone.
    static void TrySetGlobeSort(const std::string& sort);

    void SetRoot(bool visible);
    void SetGlobeMesh(bool visible);
    void SetGlobeMeshFade(bool fade);
    void SetModelSort(const std::string& sort);

    static void ResetForNewEngine() { sole.Reset(); }
    static void Bind(ClassBinder<EarthConsole>& b);

    EarthConsole() { wantsUpdate = wantsLateUpdate = false; }

protected:
    void Awake() override { sole = this; }

private:
    // The new model set under `data`, or null when its template is missing.
    GameObject* AddGo(const std::string& sort);
};

}  // namespace globe::app
