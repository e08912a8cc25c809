/*
 * Keeps one globe alive across scene loads and swaps the model set it shows. Init creates the
 * globe, whose Awake sets sole, and the TrySet calls pass through sole to the instance methods.
 * Choosing a category hides the stored sets, then shows the matching one or builds it; built sets
 * stay in GlobeModelSort, so returning to a category only switches its set on again.
 */
#include "app/globe/EarthConsole.h"

#include "app/content/DataDefine.h"
#include "engine/core/Log.h"
#include "engine/scene/Startup.h"
#include "engine/scene/Template.h"

namespace globe::app {

void EarthConsole::Bind(ClassBinder<EarthConsole>& b) {
    b.Field("root", &EarthConsole::root)
        .Field("data", &EarthConsole::data)
        .Field("GlobeMask", &EarthConsole::GlobeMask)
        .Field("GlobeMesh", &EarthConsole::GlobeMesh);
}

void EarthConsole::Init() {
    if (sole) return;
    GameObject* globe = Instantiate("EarthConsole");
    if (!globe) {
        Log::Warning("EarthConsole: no template \"EarthConsole\"; the AR scenes show no globe");
        return;
    }
    globe->KeepAcrossSceneLoads();
}

void EarthConsole::TrySetRoot(bool visible) {
    if (auto* c = sole.Get()) c->SetRoot(visible);
}
void EarthConsole::TrySetGlobeMesh(bool visible) {
    if (auto* c = sole.Get()) c->SetGlobeMesh(visible);
}
void EarthConsole::TrySetGlobeMeshFade(bool fade) {
    if (auto* c = sole.Get()) c->SetGlobeMeshFade(fade);
}
// Without a globe the current category stays as it was too, because SetModelSort is what writes
// it.
void EarthConsole::TrySetGlobeSort(const std::string& sort) {
    if (auto* c = sole.Get()) c->SetModelSort(sort);
}

void EarthConsole::SetRoot(bool visible) {
    if (auto* o = root.Get()) o->SetActive(visible);
}

void EarthConsole::SetGlobeMesh(bool visible) {
    if (auto* o = data.Get()) o->SetActive(visible);
}

void EarthConsole::SetGlobeMeshFade(bool fade) {
    if (auto* o = GlobeMask.Get()) o->SetActive(fade);
    if (auto* o = GlobeMesh.Get()) o->SetActive(!fade);
}

void EarthConsole::SetModelSort(const std::string& sort) {
    // Stored before a set is shown or built, because AddIconButtonInput takes its table path from
    // SortTemp in Start.
    DataDefine::SortTemp = sort;
    for (auto& [name, set] : GlobeModelSort)
        if (auto* o = set.Get()) o->SetActive(false);
    // An entry whose object no longer exists counts as absent, so the set is built again and the
    // entry replaced.
    if (auto it = GlobeModelSort.find(sort); it != GlobeModelSort.end() && it->second) {
        it->second->SetActive(true);
        return;
    }
    // A missing template stores nothing, so the next choice of the category tries again.
    if (GameObject* set = AddGo(sort)) GlobeModelSort[sort] = set;
}

GameObject* EarthConsole::AddGo(const std::string& sort) {
    // Falls back to the globe's own transform when the template left data out.
    GameObject* set = Instantiate("EarthConsole_" + sort, data ? data->transform() : transform());
    if (!set) return nullptr;
    Transform* t = set->transform();
    // Clears any offset, turn or scale of the template, so that the set lines up with its parent.
    t->SetLocalPosition(Vector3::zero);
    t->SetLocalEulerAngles(Vector3::zero);
    t->SetLocalScale(Vector3::one);
    return set;
}

GLOBE_COMPONENT(EarthConsole);

}  // namespace globe::app

GLOBE_ON_ENGINE_START(EarthConsoleState) { globe::app::EarthConsole::ResetForNewEngine(); }
