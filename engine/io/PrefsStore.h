#pragma once
// The engine's stored settings: typed values under string keys, kept in one small JSON file.
//
// Each key holds one value: an int32, a float or a UTF-8 string. Setting a key with another type
// replaces the value; reading a key as the wrong type gives the caller's default, as if it were absent.
// Keys and string values must be valid UTF-8; a setter given anything else logs a Warning and leaves
// the store unchanged.
//
// Saving never leaves a half-written file in place: the new contents go to "<file>.tmp", are flushed
// to disk and then renamed over the file; the file they replace is kept as "<file>.bak". If the main
// file is damaged at Load it is moved aside to "<file>.damaged" (or "<file>.damaged.N" when that name
// is taken), one Warning names it, and the backup is used instead; without a usable backup the store
// starts empty. Load and Save never throw.
//
// Log lines name files and keys, never values: games and apps keep tokens in settings like these.
// All members are safe to call from any thread.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace globe {

class PrefsStore {
public:
    explicit PrefsStore(std::filesystem::path file);
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Replaces everything in memory with the file's contents. A missing file gives an empty store
    // (or the backup, when an interrupted save left only that). Returns false when a damaged or
    // unreadable file was met; the store then holds the backup's values or nothing.
    // A leftover "<file>.tmp" is removed. After recovering from the backup the store is Dirty, so
    // the next Save puts a main file back.
    bool Load();

    // Writes the file when something changed since the last Load or Save; otherwise touches nothing.
    // On failure logs a Warning, keeps the values in memory, stays Dirty and returns false.
    bool Save();
    bool Dirty() const;

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Every key, sorted by bytes.
    std::vector<std::string> Keys() const;

    const std::filesystem::path& File() const { return file_; }
    // How many times Save has started writing the file (lets tests prove a Save wrote nothing).
    size_t WriteCount() const;

    // Makes every following Save behave as if the process died part way: it writes only the first
    // stopAfterBytes bytes of "<file>.tmp" and returns false without putting anything in place.
    // A cut equal to the full size stops after the temporary file is complete; one more stops after
    // the old file became the backup and before the new one took its place. Larger cuts let Save
    // finish normally, so a test can step the cut up from zero until Save succeeds. nullopt turns
    // the fault off.
    void SetWriteFaultForTesting(std::optional<size_t> stopAfterBytes);

private:
    using Value = std::variant<int32_t, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    enum class ReadResult { Missing, Ok, Unusable };
    enum class WriteResult { Ok, Failed, Stopped };

    void Set(std::string_view key, Value value);
    template <class T>
    T Get(std::string_view key, T fallback) const;

    ReadResult ReadFile(const std::filesystem::path& path, Values& into) const;
    void MoveAside(const std::filesystem::path& path, std::string_view why) const;
    WriteResult WriteFile(const std::string& text, std::string& error);

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    Values values_;
    bool dirty_ = false;
    // True while the main file on disk is one this store read or wrote; only such a file becomes
    // the backup, so a damaged or foreign file never replaces a good backup.
    bool mainIsGood_ = false;
    size_t writeCount_ = 0;
    std::optional<size_t> faultAfterBytes_;
};

}  // namespace globe
