/*
 * Keeps typed settings in a sorted map in memory and moves them to and from a JSON file as whole
 * snapshots. Load reads the main file, or the backup if that fails, through ReadFile and Decode;
 * Save turns the map into text with Encode and hands it to WriteFile, which swaps the finished
 * file in by renaming. Setters and deletes change only the map and mark it dirty, so their changes
 * reach the disk when Save is called. One mutex guards this state; ReadFile, WriteFile and
 * MoveAside take no lock because Load and Save already hold it.
 */
#include "engine/io/PrefsStore.h"

#include "engine/core/Log.h"
#include "engine/core/BitCast.h"
#include "engine/core/JsonText.h"
#include "engine/core/NumberText.h"

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

namespace globe {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Value = std::variant<int32_t, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

// Decode refuses any other number, so raising this makes existing files unreadable unless Decode
// learns to accept the old format too.
constexpr int kFormat = 1;
// Past this many ".damaged.N" files the last name is overwritten rather than searching forever.
constexpr int kMaxDamagedCopies = 100;

// JSON has no spelling for these, so they are stored as strings in a "float" entry.
constexpr std::string_view kNaN = "NaN";
constexpr std::string_view kInfinity = "Infinity";
constexpr std::string_view kMinusInfinity = "-Infinity";

// Appends to the whole name rather than replacing the extension: "prefs.json" with ".bak" gives
// "prefs.json.bak", in the same folder, so renames between these names stay on one file system.
fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

// Same rules as the JSON library applies when writing: no overlong forms, no surrogates, nothing past
// U+10FFFF. Checked up front so that Save can never fail on a value that was accepted.
bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The high bits of the lead byte give the sequence length. A stray continuation byte such
        // as 0x80 matches no pattern and gets 0, which is refused.
        const size_t length = (lead & 0xE0) == 0xC0   ? 2
                              : (lead & 0xF0) == 0xE0 ? 3
                              : (lead & 0xF8) == 0xF0 ? 4
                                                      : 0;
        if (length == 0) return false;
        // Smallest code point that needs each length, indexed by length. C0 80 decodes to 0, below
        // the 0x80 required of two bytes, so it is refused as overlong.
        static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // Keeps only the payload bits of the lead byte: for length 3 the mask is 0x7F >> 3 = 0x0F.
        uint32_t code = lead & (0x7Fu >> length);
        // Checked before the loop below so that a sequence cut off at the end of the text is not
        // read past its last byte.
        if (text.size() - i < length) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // ED A0 80 decodes to 0xD800, long enough for three bytes but a surrogate, so it is
        // refused here.
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

json EncodeFloat(float value) {
    if (std::isnan(value)) return kNaN;
    if (std::isinf(value)) return value > 0 ? kInfinity : kMinusInfinity;
    // The shortest decimal for the float ("0.1", not "0.10000000149011612") keeps the file readable.
    // It is used only when it is proven to read back as the same bits; the widened value always does,
    // since the library prints doubles with enough digits to round-trip.
    double shortest = 0;
    // Comparing bits instead of values also catches a lost sign: -0 equals 0 as a number, but its
    // bits differ, and then the widened value is written.
    if (ParseDecimal(ShortestFloatText(value), shortest) &&
        BitCast<uint32_t>(static_cast<float>(shortest)) == BitCast<uint32_t>(value))
        return shortest;
    return static_cast<double>(value);
}

std::optional<float> DecodeFloat(const json& value) {
    if (value.is_number()) {
        // Halfway between the largest float and the next power of two: anything below still rounds
        // to a finite float (the shortest spelling of the largest float reads as a double above it).
        constexpr double kRoundsToInfinity = 0x1.ffffffp127;
        const double number = value.get<double>();
        // Written as a negated "less than" so that a NaN would be refused too. The bound itself is
        // refused because a tie rounds to even, which here is infinity.
        if (!(std::fabs(number) < kRoundsToInfinity)) return std::nullopt;
        return static_cast<float>(number);
    }
    if (!value.is_string()) return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    if (text == kNaN) return std::numeric_limits<float>::quiet_NaN();
    if (text == kInfinity) return std::numeric_limits<float>::infinity();
    if (text == kMinusInfinity) return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

// Accepts JSON integers only, so 1.0 under "int" is refused rather than truncated.
std::optional<int32_t> DecodeInt(const json& value) {
    // The library also reports unsigned numbers as integers, so this branch must come first: read
    // as int64_t, a value above that type's range would wrap and could pass the check below.
    // 3000000000 stops here, being above 2147483647.
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return static_cast<int32_t>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return static_cast<int32_t>(number);
    }
    return std::nullopt;
}

std::optional<Value> DecodeEntry(const json& entry) {
    // The single member name is the type tag, as in {"int":5}. An entry with two tags would be
    // ambiguous and is refused.
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    const auto item = entry.begin();
    const json& value = item.value();
    if (item.key() == "int") {
        if (auto number = DecodeInt(value)) return Value(*number);
    } else if (item.key() == "float") {
        if (auto number = DecodeFloat(value)) return Value(*number);
    } else if (item.key() == "string" && value.is_string()) {
        return Value(value.get<std::string>());
    }
    return std::nullopt;
}

// One entry per line: readable and diffable by hand, and still plain JSON.
std::string Encode(const Values& values) {
    // The outer braces and line breaks are written by hand to get one entry per line; keys and
    // entries go through dump, which does the quoting and escaping. The map is sorted, so equal
    // contents give the same text in the same order.
    std::string text = fmt::format("{{\n  \"format\": {},\n  \"values\": {{", kFormat);
    // The first entry follows the opening brace directly; later ones need a comma before them, so
    // the separator changes after the first pass.
    const char* separator = "\n    ";
    for (const auto& [key, value] : values) {
        json entry = json::object();
        if (const auto* number = std::get_if<int32_t>(&value)) entry["int"] = *number;
        if (const auto* real = std::get_if<float>(&value)) entry["float"] = EncodeFloat(*real);
        if (const auto* string = std::get_if<std::string>(&value)) entry["string"] = *string;
        text += separator;
        text += json(key).dump();
        text += ": ";
        text += entry.dump();
        separator = ",\n    ";
    }
    // An empty table closes on the same line as "{}"; otherwise the closing brace gets a line of
    // its own.
    text += values.empty() ? "}\n}\n" : "\n  }\n}\n";
    return text;
}

// Strict: anything this store would not have written makes the whole file unusable, since it means
// the bytes on disk are not the ones that were saved.
bool Decode(const std::string& text, Values& into, std::string& why) {
    if (text.empty()) {
        why = "the file is empty";
        return false;
    }
    const json document = ParseJsonText(text);
    if (document.is_discarded()) {
        why = "it is not valid JSON";
        return false;
    }
    // contains has to be tested before the lookup, because operator[] on a const object must not
    // be given a missing key.
    if (!document.is_object() || !document.contains("format") || document["format"] != kFormat) {
        why = "it is not a settings file of a known format";
        return false;
    }
    const auto values = document.find("values");
    if (values == document.end() || !values->is_object()) {
        why = "it has no settings table";
        return false;
    }
    // Entries collect in a local map and replace the caller's only once all have decoded. A file
    // that breaks halfway therefore leaves the target untouched, which lets Load try the backup
    // with the same map.
    Values parsed;
    for (const auto& [key, entry] : values->items()) {
        auto value = DecodeEntry(entry);
        if (!value) {
            why = fmt::format("the entry for \"{}\" is malformed", key);
            return false;
        }
        parsed.emplace(key, std::move(*value));
    }
    into = std::move(parsed);
    return true;
}

enum class FileRead { Missing, Ok, Error };

// Reads to end of file instead of asking for the size first. The text is meaningful only with Ok;
// after Error it may hold the part read before the failure.
FileRead ReadWhole(const fs::path& path, std::string& text, int& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        // ENOTDIR means a parent in the path is not a folder, so the file cannot exist either and
        // counts as missing.
        return error == ENOENT || error == ENOTDIR ? FileRead::Missing : FileRead::Error;
    }
    text.clear();
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            // Saved before close, which may change errno.
            error = errno;
            ::close(fd);
            return FileRead::Error;
        }
        text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return FileRead::Ok;
}

// Loops because write may accept only part of the data: if 4096 of 10000 bytes go out, the next
// round sends the remaining 5904. A size of zero writes nothing and succeeds.
bool WriteAll(int fd, const char* data, size_t size, int& error) {
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        if (put < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        data += put;
        size -= static_cast<size_t>(put);
    }
    return true;
}

// Makes the renames in the folder durable. Some file systems cannot sync a folder (EINVAL); the
// rename has still happened there, so that is not a failure.
int SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which open would reject, so the current folder is
    // used.
    const fs::path target = folder.empty() ? fs::path(".") : folder;
    const int fd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int result = (::fsync(fd) == 0 || errno == EINVAL) ? 0 : errno;
    ::close(fd);
    return result;
}

bool SameValue(const Value& a, const Value& b) {
    // Types must match before std::get below, which throws when the other value does not hold a
    // float. It also makes the int 1 and the float 1 different, so a change of type is saved.
    if (a.index() != b.index()) return false;
    // Bit comparison so that NaN equals itself and -0 differs from 0: both round-trip as written.
    if (const auto* x = std::get_if<float>(&a))
        return BitCast<uint32_t>(*x) == BitCast<uint32_t>(std::get<float>(b));
    return a == b;
}

}  // namespace

// Does not touch the disk. Until Load finds a good file, mainIsGood_ stays false, and a Save
// replaces whatever file is there without turning it into the backup.
PrefsStore::PrefsStore(std::filesystem::path file) : file_(std::move(file)) {}

bool PrefsStore::Load() {
    std::lock_guard lock(mutex_);
    values_.clear();
    dirty_ = false;
    mainIsGood_ = false;

    // The temporary file is dropped, not recovered, because it may be cut short. If the save
    // stopped between its two renames, the previous settings are in the backup and are read from
    // there.
    const fs::path temporary = WithSuffix(file_, ".tmp");
    std::error_code ec;
    if (fs::remove(temporary, ec)) Log::Debug("Removed {} left by an interrupted save", temporary.string());

    const ReadResult main = ReadFile(file_, values_);
    if (main == ReadResult::Ok) {
        mainIsGood_ = true;
        Log::Debug("Loaded {} settings from {}", values_.size(), file_.string());
        return true;
    }
    const fs::path backup = WithSuffix(file_, ".bak");
    // values_ is still empty here, since a failed ReadFile does not write to it.
    const ReadResult fallback = ReadFile(backup, values_);
    if (fallback == ReadResult::Ok) {
        // mainIsGood_ stays false on this path, so the next Save writes a new main file and leaves
        // the backup just used in its place.
        dirty_ = true;
        Log::Info("Restored {} settings from {}", values_.size(), backup.string());
    } else if (main == ReadResult::Unusable || fallback == ReadResult::Unusable) {
        Log::Info("Starting with default settings");
    }
    // A missing file is not an error, so a first start returns true. A damaged main file returns
    // false even when the backup restored the settings.
    return main != ReadResult::Unusable && fallback != ReadResult::Unusable;
}

// Sorts the outcome into missing, usable and unusable, and logs the reason for the last. Contents
// that do not decode are moved aside; a file that could not be read stays where it is, as its
// contents may be intact.
PrefsStore::ReadResult PrefsStore::ReadFile(const std::filesystem::path& path, Values& into) const {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        // Moved aside once, so the next save can put a file there instead of failing on every start.
        MoveAside(path, "it is a folder");
        return ReadResult::Unusable;
    }
    std::string text;
    int error = 0;
    switch (ReadWhole(path, text, error)) {
        case FileRead::Missing:
            return ReadResult::Missing;
        case FileRead::Error:
            Log::Warning("Could not read settings file {}: {}", path.string(), ErrnoText(error));
            return ReadResult::Unusable;
        case FileRead::Ok:
            break;
    }
    std::string why;
    if (!Decode(text, into, why)) {
        MoveAside(path, why);
        return ReadResult::Unusable;
    }
    return ReadResult::Ok;
}

void PrefsStore::MoveAside(const std::filesystem::path& path, std::string_view why) const {
    fs::path target = WithSuffix(path, ".damaged");
    std::error_code ec;
    // Tries ".damaged", then ".damaged.1" and so on: with the first two taken, the result is
    // ".damaged.2". symlink_status does not follow links, so a dangling link also counts as a
    // taken name.
    for (int n = 1;
         n <= kMaxDamagedCopies && fs::symlink_status(target, ec).type() != fs::file_type::not_found; ++n)
        target = WithSuffix(path, fmt::format(".damaged.{}", n));
    fs::rename(path, target, ec);
    if (ec) {
        Log::Warning("Settings file {} is damaged ({}) and could not be moved aside: {}", path.string(), why,
                     ec.message());
    } else {
        Log::Warning("Settings file {} is damaged ({}); moved it to {}", path.string(), why, target.string());
    }
}

bool PrefsStore::Save() {
    // Held through the disk work as well, so the saved text and the dirty flag describe the same
    // moment. Other calls on the store wait until the flush is done.
    std::lock_guard lock(mutex_);
    if (!dirty_) return true;
    std::string text;
    try {
        text = Encode(values_);
    } catch (const std::exception&) {
        Log::Warning("Could not save settings to {}: a value could not be encoded", file_.string());
        return false;
    }
    // Counts attempts, not successes: a write that fails or is stopped is included, a clean store
    // or a failed encoding is not.
    ++writeCount_;
    std::string error;
    switch (WriteFile(text, error)) {
        case WriteResult::Ok:
            // Cleared only on success, so after a failure or a stop the next Save tries again with
            // the current values.
            dirty_ = false;
            Log::Debug("Saved {} settings to {}", values_.size(), file_.string());
            return true;
        case WriteResult::Failed:
            Log::Warning("Could not save settings to {}: {}", file_.string(), error);
            return false;
        case WriteResult::Stopped:
            return false;
    }
    return false;
}

// The order carries the guarantee: write the temporary file, flush it, rename the main file to the
// backup, rename the temporary file into place, flush the folder. A stop at any step leaves the
// old or the new contents complete under the main or the backup name, provided the main file was
// good.
PrefsStore::WriteResult PrefsStore::WriteFile(const std::string& text, std::string& error) {
    const fs::path temporary = WithSuffix(file_, ".tmp");
    const fs::path folder = file_.parent_path();
    std::error_code ec;
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec) {
            error = fmt::format("cannot create folder {}: {}", folder.string(), ec.message());
            return WriteResult::Failed;
        }
    }

    // A file cannot be renamed over a folder, so one that has appeared since Load is cleared out
    // of the way first.
    if (fs::is_directory(file_, ec)) MoveAside(file_, "it is a folder");

    // Truncation discards leftovers of an earlier attempt, and mode 0600 gives a newly created
    // file to its owner alone.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = fmt::format("cannot create {}: {}", temporary.string(), ErrnoText(errno));
        return WriteResult::Failed;
    }
    // With a text of 100 bytes, a cut of 40 writes 40 bytes and stops, 100 stops after the flush,
    // 101 stops between the renames, and 102 or more changes nothing.
    const size_t limit = faultAfterBytes_.value_or(std::numeric_limits<size_t>::max());
    const size_t length = std::min(limit, text.size());
    int code = 0;
    bool written = WriteAll(fd, text.data(), length, code);
    if (written && length < text.size()) {
        ::close(fd);
        return WriteResult::Stopped;
    }
    // The data must be on disk before the rename. Otherwise a power loss could keep the new name
    // but lose the contents behind it.
    if (written && ::fsync(fd) != 0) {
        written = false;
        code = errno;
    }
    // Close can report a delayed write error, so it counts as a failure too; an earlier error
    // keeps its own code.
    if (::close(fd) != 0 && written) {
        written = false;
        code = errno;
    }
    if (!written) {
        error = fmt::format("cannot write {}: {}", temporary.string(), ErrnoText(code));
        fs::remove(temporary, ec);
        return WriteResult::Failed;
    }
    if (limit == text.size()) return WriteResult::Stopped;

    if (mainIsGood_) {
        const fs::path backup = WithSuffix(file_, ".bak");
        fs::rename(file_, backup, ec);
        if (!ec) {
            // The main name is now empty. If the last rename fails, the backup holds the only
            // copy, and the flag must not claim a good main file.
            mainIsGood_ = false;
        } else if (ec != std::errc::no_such_file_or_directory) {
            // The older backup stays; saving the new values matters more than a fresh backup.
            Log::Warning("Could not keep {} as {}: {}", file_.string(), backup.string(), ec.message());
        }
    }
    if (limit == text.size() + 1) return WriteResult::Stopped;

    // Within one folder this replaces any existing file in a single step, so a reader sees the old
    // file or the new one.
    fs::rename(temporary, file_, ec);
    if (ec) {
        // The message is built before the cleanup, because remove overwrites ec.
        error = fmt::format("cannot replace it: {}", ec.message());
        fs::remove(temporary, ec);
        return WriteResult::Failed;
    }
    mainIsGood_ = true;
    // The new file is already in place, so a failed folder flush is only logged and Save still
    // reports success.
    if (const int failure = SyncFolder(folder))
        Log::Warning("Saved {} but could not flush its folder: {}", file_.string(), ErrnoText(failure));
    return WriteResult::Ok;
}

bool PrefsStore::Dirty() const {
    std::lock_guard lock(mutex_);
    return dirty_;
}

void PrefsStore::Set(std::string_view key, Value value) {
    // The key is checked before the value, so the second warning can print a key known to be valid
    // text.
    if (!IsValidUtf8(key)) {
        Log::Warning("Ignored a setting whose key is not valid UTF-8");
        return;
    }
    if (const auto* text = std::get_if<std::string>(&value); text && !IsValidUtf8(*text)) {
        Log::Warning("Ignored setting \"{}\": its value is not valid UTF-8", key);
        return;
    }
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        // Writing the same value again leaves the store clean, so code that sets a value every
        // frame does not cause a file write each time.
        if (SameValue(found->second, value)) return;
        found->second = std::move(value);
    }
    dirty_ = true;
}

// Returns a copy made under the lock, so a later Set cannot change it. There is no conversion
// between types: an entry stored as the int 3 gives GetFloat its fallback.
template <class T>
T PrefsStore::Get(std::string_view key, T fallback) const {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

void PrefsStore::SetInt(std::string_view key, int32_t value) {
    Set(key, Value(value));
}
void PrefsStore::SetFloat(std::string_view key, float value) {
    Set(key, Value(value));
}
void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, Value(std::string(value)));
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t fallback) const {
    return Get(key, fallback);
}
float PrefsStore::GetFloat(std::string_view key, float fallback) const {
    return Get(key, fallback);
}
std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
    // The fallback becomes a std::string so that T is the type held in the variant.
    return Get(key, std::string(fallback));
}

bool PrefsStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void PrefsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    // Deleting an absent key is not a change and does not make the store dirty.
    if (found == values_.end()) return;
    values_.erase(found);
    dirty_ = true;
}

// Memory only; the next Save writes a file with an empty table, and a good previous file becomes
// the backup.
void PrefsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

std::vector<std::string> PrefsStore::Keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

size_t PrefsStore::WriteCount() const {
    std::lock_guard lock(mutex_);
    return writeCount_;
}

void PrefsStore::SetWriteFaultForTesting(std::optional<size_t> stopAfterBytes) {
    std::lock_guard lock(mutex_);
    faultAfterBytes_ = stopAfterBytes;
}

}  // namespace globe
