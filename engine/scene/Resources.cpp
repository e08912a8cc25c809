/*
 * Finds, loads and caches content files by kind and path, and reports the ones that fail. Load
 * looks in the cache, then has FileOf find the file, reads its bytes if the kind wants them and
 * passes them to the kind's loader. Failures go through WarnUnreadable or WarnDamaged and are not
 * cached, so a later Load tries again. The kinds and the root must be set before anything can be
 * found.
 */
#include "engine/scene/Resources.h"

#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <set>

namespace globe {
namespace {

struct Store {
    std::filesystem::path root;
    std::map<std::string, ResourceKind, std::less<>> kinds;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<Resource>> cache;
    // Guards warned and onTheWay only. The root, kinds and cache have no lock, so calls that use
    // them must not run concurrently with one that changes them.
    std::mutex warnedMutex;
    std::set<std::pair<std::string, std::string>> warned;
    std::function<bool(std::string_view)> onTheWay;
    std::atomic<long> damaged{0};
};

Store& S() {
    static Store s;
    return s;
}

}  // namespace

// Registering a name again replaces the earlier kind; resources already cached under it stay.
void Resources::RegisterKind(ResourceKind kind) {
    std::string name = kind.name;
    S().kinds[name] = std::move(kind);
}

// Cached resources and past warnings belong to the old folder, so both are dropped: the same path
// is looked up afresh and may warn again.
void Resources::SetRoot(std::filesystem::path resourcesDir) {
    S().root = std::move(resourcesDir);
    S().cache.clear();
    std::lock_guard lock(S().warnedMutex);
    S().warned.clear();
}

const std::filesystem::path& Resources::Root() { return S().root; }

std::filesystem::path Resources::FileOf(std::string_view path, std::string_view kind) {
    auto it = S().kinds.find(kind);
    if (it == S().kinds.end()) return {};
    // The first extension with an existing regular file wins, so their order sets the preference.
    // The extension is appended, not substituted: "a.b" with ".json" becomes "a.b.json".
    for (const auto& ext : it->second.extensions) {
        std::filesystem::path file = ResolveInside(S().root, std::string(path) + ext);
        std::error_code ec;
        if (!file.empty() && std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

std::shared_ptr<Resource> Resources::Load(std::string_view path, std::string_view kind) {
    // The kind is part of the key, so one path can be cached as several kinds at once.
    auto key = std::make_pair(std::string(kind), std::string(path));
    auto& cache = S().cache;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto k = S().kinds.find(kind);
    if (k == S().kinds.end()) {
        Log::Error("no resource kind named {}", kind);
        return nullptr;
    }
    std::filesystem::path file = FileOf(path, kind);
    if (file.empty()) {
        WarnUnreadable(kind, path);
        return nullptr;
    }
    // A kind that reads no bytes gets an empty vector inside a filled optional, so the check below
    // does not take it for a failed read.
    std::optional<std::vector<std::uint8_t>> bytes =
        k->second.readsBytes ? ReadFileBytes(file) : std::optional<std::vector<std::uint8_t>>(std::in_place);
    if (!bytes) {
        WarnUnreadable(kind, path);
        return nullptr;
    }
    auto resource = k->second.load(std::move(*bytes), file, path);
    if (!resource) {
        WarnDamaged(kind, path);
        return nullptr;
    }
    // A kind that decodes on a worker may already read the path it was given there.
    if (resource->path != path) resource->path = std::string(path);
    cache[key] = resource;
    return resource;
}

bool Resources::Exists(std::string_view path, std::string_view kind) {
    auto key = std::make_pair(std::string(kind), std::string(path));
    if (S().cache.count(key)) return true;
    return !FileOf(path, kind).empty();
}

void Resources::UnloadUnused() {
    // A use count of 1 means the cache is the sole holder. A resource held by another cached one
    // may go only on a later call.
    std::erase_if(S().cache, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void Resources::ClearCache() { S().cache.clear(); }

void Resources::SetOnTheWay(std::function<bool(std::string_view name)> onTheWay) {
    std::lock_guard lock(S().warnedMutex);
    S().onTheWay = std::move(onTheWay);
}

void Resources::WarnUnreadable(std::string_view what, std::string_view name) {
    std::function<bool(std::string_view)> onTheWay;
    {
        std::lock_guard lock(S().warnedMutex);
        // Copied under the lock but called outside it, so the callback may itself call SetOnTheWay
        // or WarnUnreadable without deadlocking on this mutex.
        onTheWay = S().onTheWay;
    }
    if (onTheWay && onTheWay(name)) return;
    {
        std::lock_guard lock(S().warnedMutex);
        // The check and the insertion are one step under the lock, so when two threads miss the
        // same file only one logs it.
        if (!S().warned.emplace(std::string(what), std::string(name)).second) return;
    }
    Log::Warning("content: the {} {} is missing or damaged", what, name);
}

void Resources::WarnDamaged(std::string_view what, std::string_view name) {
    // Counted first, because the warning may be held back as a repeat or as content still on its
    // way.
    ++S().damaged;
    WarnUnreadable(what, name);
}

long Resources::DamagedCount() { return S().damaged.load(); }

std::vector<std::string> Resources::KindNames() {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, kind] : S().kinds) names.push_back(name);
    return names;
}

}  // namespace globe
