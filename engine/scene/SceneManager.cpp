/*
 * Swaps one scene for another at a fixed point of the frame. LoadScene and LoadSceneAsync check a
 * name against the list that ReadSceneList filled and then just record the request: the first in
 * the single slot pending, the second as an entry of asyncLoads whose file a background task
 * reads. ApplyPending later takes up both kinds, pending first, and hands a scene that is read and
 * ready to Replace. ReadSceneList has to run before any load, as until then CanLoad refuses every
 * name.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/JsonText.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace globe {
namespace {

std::string ScenePath(std::string_view name) { return "Scenes/" + std::string(name); }

std::string ReadText(const std::filesystem::path& file) {
    std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(file);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

}  // namespace

// The old names go first, so a failed read leaves an empty list. A missing file returns false
// without a log line, while a malformed one is logged.
bool SceneManager::ReadSceneList() {
    names.clear();
    std::filesystem::path file = Resources::Root() / "Scenes.json";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    auto doc = ParseJsonText(ReadText(file));
    if (doc.is_discarded() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        Log::Error("the scene list {} cannot be read", file.string());
        return false;
    }
    for (const auto& n : doc["scenes"])
        if (n.is_string()) names.push_back(n.get<std::string>());
    return !names.empty();
}

const std::string& SceneManager::FirstScene() const {
    static const std::string none;
    return names.empty() ? none : names.front();
}

bool SceneManager::CanLoad(std::string_view name) const {
    return std::find(names.begin(), names.end(), name) != names.end() &&
           Resources::Exists(ScenePath(name), Template::Kind);
}

void SceneManager::LoadScene(std::string_view name) {
    if (!CanLoad(name)) {
        Log::Error("scene {} cannot be loaded: it is not in the scene list of the content pack", name);
        return;
    }
    // There is one slot, so a second call before ApplyPending replaces the first request.
    pending = std::string(name);
    pendingWaits = false;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<SceneLoadOperation>();
    if (!CanLoad(name)) {
        Log::Error("scene {} cannot be loaded: it is not in the scene list of the content pack", name);
        return nullptr;
    }
    std::string sceneName(name);
    std::filesystem::path file = Resources::FileOf(ScenePath(name), Template::Kind);
    // The task holds its own copies of path and name, since the caller's string_view may be gone
    // by the time it runs.
    auto read = RunInBackground<std::shared_ptr<Template>>([file, sceneName] {
        std::string error;
        auto t = Template::Parse(ReadText(file), ScenePath(sceneName), &error);
        if (!t) FailTask("scene " + sceneName + " cannot be read: " + error);
        t->SetPath(ScenePath(sceneName));
        return t;
    });
    op->progress = 0.1f;
    asyncLoads.push_back({sceneName, op, read});
    return op;
}

void SceneManager::ApplyPending() {
    pendingWaits = !pending.empty() && contentReady && !contentReady(pending);
    if (!pending.empty() && !pendingWaits) {
        // Emptied before Replace, so that a LoadScene made while the new scene is being created is
        // kept for the next call.
        std::string name = std::exchange(pending, {});
        if (auto scene = Resources::Load<Template>(ScenePath(name)))
            Replace(name, scene);
        else
            Log::Error("scene {} cannot be read", name);
    }
    for (size_t i = 0; i < asyncLoads.size();) {
        auto& load = asyncLoads[i];
        if (!load.read.Done()) {
            // Not a measure of what has been read: it grows by 0.1 a call from 0.1 and stops at
            // 0.8.
            load.op->progress = std::min(0.8f, load.op->progress + 0.1f);
            ++i;
            continue;
        }
        if (load.read.Failed()) {
            Log::Error("scene {} cannot be loaded", load.name);
            load.op->isDone = true;
            asyncLoads.erase(asyncLoads.begin() + static_cast<long>(i));
            continue;
        }
        load.op->progress = 0.9f;
        if (!load.op->allowSceneActivation || (contentReady && !contentReady(load.name))) {
            ++i;
            continue;
        }
        // Taken out of the list before Replace, because a LoadSceneAsync made during it may grow
        // the vector and leave the reference load dangling. i stays as it is, since the next entry
        // has moved into its place.
        auto done = std::move(load);
        asyncLoads.erase(asyncLoads.begin() + static_cast<long>(i));
        Replace(done.name, *done.read.Value());
        done.op->progress = 1;
        done.op->isDone = true;
    }
}

void SceneManager::Replace(const std::string& name, const std::shared_ptr<Template>& scene) {
    Engine* engine = Engine::Current();
    engine->DestroySceneObjects();
    // What only the old scene held goes with it: otherwise every model, picture and clip a long session
    // has visited stays in memory.
    Resources::UnloadUnused();
    // Set before the objects are created, so that code running meanwhile gets the new name from
    // ActiveScene.
    active = name;
    scene->InstantiateContents();
    Log::Debug("scene {} loaded", name);
}

}  // namespace globe
