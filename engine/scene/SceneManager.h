#pragma once
// Scenes: templates listed by name in the content pack's "resources/Scenes.json"
// ({"scenes": ["SceneFirst", "SceneEnter", ...]}, each the template "Scenes/" + name). The first
// listed is the scene the program starts with. Loading replaces every root object that is not kept
// across scene loads by the scene's objects; it takes effect at the end of the frame that asked for it.
#include "engine/core/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace globe {

class Template;

// The progress of a background scene load.
struct SceneLoadOperation {
    float progress = 0;              // 0 to 0.9 while reading, 1 once the scene is in
    bool isDone = false;
    bool allowSceneActivation = true;  // false holds the new scene back at 0.9 until set again
};

class SceneManager {
public:
    // Reads the scene list of the content pack; false when it has none.
    bool ReadSceneList();
    const std::vector<std::string>& SceneNames() const { return names; }
    const std::string& FirstScene() const;
    bool CanLoad(std::string_view name) const;
    // The name of the scene loaded last (empty before the first).
    const std::string& ActiveScene() const { return active; }

    // Replaces the scene at the end of this frame. An unknown name is logged and ignored.
    void LoadScene(std::string_view name);
    // Reads the scene over the next frames and replaces it once read and allowed.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);

    // Whether a LoadScene replaces the scene at the end of this frame, so that this frame's picture of it
    // would be seen by nobody. A load found waiting for its files replaces nothing yet, so the old scene is
    // still drawn meanwhile.
    bool ReplacedAtFrameEnd() const { return !pending.empty() && !pendingWaits; }

    // Where a scene's files may still be on their way (the browser build fetches a module's files when it
    // opens), a load waits, the old scene running on, until `ready(name)` says they are in; it is asked
    // once a frame and starts the fetch itself. Without one every scene is ready.
    using ContentReady = std::function<bool(const std::string& scene)>;
    void SetContentReady(ContentReady ready) { contentReady = std::move(ready); }

    // Engine use, at the end of each frame.
    void ApplyPending();

private:
    void Replace(const std::string& name, const std::shared_ptr<Template>& scene);

    std::vector<std::string> names;
    std::string active;
    std::string pending;
    bool pendingWaits = false;
    struct AsyncLoad {
        std::string name;
        std::shared_ptr<SceneLoadOperation> op;
        Task<std::shared_ptr<Template>> read;
    };
    std::vector<AsyncLoad> asyncLoads;
    ContentReady contentReady;
};

}  // namespace globe
