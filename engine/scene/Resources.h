#pragma once
// Built-in resources: files of the content pack's resources/ folder, named by their path without
// extension ("AudioClips/MusicBG", "GUIAlertText"). Each kind of resource registers a loader and the
// extensions it reads; loaded resources are cached by kind and path until UnloadUnused.
// A path that would leave the resources folder (".." or absolute) is not found.
#include "engine/core/PathInside.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace globe {

// A resource whose content is decoded off the main thread is Loading until the hand-over in a later
// frame, then Ready, or Failed when the decoder found nothing usable (logged by the decoder).
enum class ResourceState { Loading, Ready, Failed };

class Resource {
public:
    virtual ~Resource() = default;
    // Ready for every kind that decodes as it loads.
    virtual ResourceState State() const { return ResourceState::Ready; }
    // The resource path it was loaded from.
    const std::string& Path() const { return path; }
    void SetPath(std::string p) { path = std::move(p); }

private:
    friend class Resources;
    std::string path;
};

struct ResourceKind {
    std::string name;                     // "Template", "AudioClip", "Sprite", ...
    std::vector<std::string> extensions;  // tried in order: ".json", ".ogg", ...
    // Decodes the file's bytes, as Resources read them (ReadFileBytes); `file` is where they came from, for
    // the files it names beside it. Null when they cannot be decoded (logged by the loader).
    std::function<std::shared_ptr<Resource>(std::vector<std::uint8_t> bytes, const std::filesystem::path& file,
                                            std::string_view path)>
        load;
    // False for a kind made from another kind's resource of the same path (a sprite from its texture):
    // its load gets no bytes, and the file is read once, by the other kind.
    bool readsBytes = true;
};

class Resources {
public:
    static void RegisterKind(ResourceKind kind);
    static void SetRoot(std::filesystem::path resourcesDir);
    static const std::filesystem::path& Root();

    // Null when there is no such resource of that kind, or it cannot be read.
    static std::shared_ptr<Resource> Load(std::string_view path, std::string_view kind);
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(Load(path, T::Kind));
    }
    static bool Exists(std::string_view path, std::string_view kind);
    // The file a resource path names for a kind, or empty when absent.
    static std::filesystem::path FileOf(std::string_view path, std::string_view kind);
    // Drops cached resources nobody else holds.
    static void UnloadUnused();
    static void ClearCache();
    static std::vector<std::string> KindNames();

    // One Warning per engine run for each missing or damaged content file, naming it: content authors
    // read the log, and a picture that is not there otherwise shows as a grey frame without a word.
    // `what` says what the file was wanted as ("picture", "table", "AudioClip").
    static void WarnUnreadable(std::string_view what, std::string_view name);
    // Where content may still be on its way (the browser build fetches a module's files in the
    // background), `onTheWay` hears of each file found missing first, by the name WarnUnreadable has, and
    // says whether it is coming: then there is no Warning, and a later miss asks again. Any thread.
    static void SetOnTheWay(std::function<bool(std::string_view name)> onTheWay);
    // A content file that is there but cannot be decoded: WarnUnreadable's warning, and one more on
    // DamagedCount each time (from any thread), which views watch to say they could not use a file.
    static void WarnDamaged(std::string_view what, std::string_view name);
    // How many times a content file turned out damaged since the program started.
    static long DamagedCount();
};

}  // namespace globe
