/*
 * Turns file names, paths and raw text into tables, textures and audio clips. TaskOpenFile and
 * OpenFileAndroid both parse through TableFromBytes, which uses CsvDialect and logs repeated keys,
 * while OpenFileIOS has a parser of its own with simpler rules. TaskOpenFile and GetTexture answer
 * a failed read with an empty table or a blank texture, so callers get an object instead of null;
 * the audio functions and OpenFileIOS can come back with nothing.
 */
#include "app/content/ReadFile.h"

#include "app/content/CsvDialect.h"
#include "app/content/Utf8.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/io/PackagedFiles.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"

namespace globe::app {
namespace {

// The view copies nothing and is valid only while `bytes` lives unchanged.
std::string_view AsText(const ReadFile::Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

Task<std::optional<ReadFile::Bytes>> ReadFile::ReadBytes(std::string_view fileName) {
    return PackagedFiles::Read(fileName);
}

// `file` is taken by value so that the coroutine owns the name across the wait; ReadBytes gets
// only a view of it.
Task<std::shared_ptr<const ContentTable>> ReadFile::TaskOpenFile(std::string file) {
    std::optional<Bytes> bytes = co_await ReadBytes(file);
    if (!bytes) {
        Resources::WarnUnreadable("table", file);
        co_return std::make_shared<const ContentTable>();
    }
    const std::string_view text = AsText(*bytes);
    auto table = std::make_shared<ContentTable>(TableFromBytes(text, file));
    // Checks the raw bytes, because parsing replaces invalid sequences and the table no longer
    // shows them. NUL is valid UTF-8 and needs its own test.
    if (!Utf8::IsValid(text) || text.find('\0') != std::string_view::npos) {
        // Marked before the table becomes const. DataDefine::Cached reads the mark to warn again
        // on later uses.
        table->MarkDamaged();
        Resources::WarnDamaged("table", file);
    }
    co_return table;
}

Task<std::shared_ptr<Texture>> ReadFile::GetTexture(std::string fileName) {
    Task<PackagedPicture> decoding = PackagedFiles::ReadPicture(fileName);
    PackagedPicture decoded = co_await decoding;
    if (decoded.texture) co_return decoded.texture;
    // `found` tells a picture that exists but did not decode from one that could not be read; both
    // end in the blank texture.
    if (decoded.found)
        Resources::WarnDamaged("picture", fileName);
    else
        Resources::WarnUnreadable("picture", fileName);
    co_return std::make_shared<Texture>(10, 10);
}

std::shared_ptr<AudioClip> ReadFile::GetAudioClip(std::string_view fileName) {
    return Resources::Load<AudioClip>(fileName);
}

std::shared_ptr<AudioClip> ReadFile::GetAudioClipAS(std::string_view fileName) {
    std::optional<Bytes> bytes = PackagedFiles::ReadNow(fileName);
    if (!bytes) {
        Log::Error("cannot read packaged file {}", fileName);
        return nullptr;
    }
    return AudioClip::FromBytes(std::span<const uint8_t>(*bytes), fileName);
}

ContentTable ReadFile::TableFromBytes(std::string_view bytes, std::string_view file) {
    // Capturing `file` as a view is enough, since the handler is used only while BuildTable runs.
    return CsvDialect::BuildTable(bytes, [file](const std::string& key) {
        Log::Error("{}: an item with the same key has already been added. Key: {}", file, key);
    });
}

std::vector<ReadFile::Row> ReadFile::ReadCSV(std::string_view strin, TextEncoding) {
    return CsvDialect::ParseText(strin);
}

ReadFile::Row ReadFile::MySplit(std::string_view line, TextEncoding) {
    Row fields;
    CsvDialect::SplitLine(line, fields);
    return fields;
}

std::string ReadFile::MakeField(std::string& bl, TextEncoding) {
    CsvDialect::FinishField(bl);
    std::string text = std::move(bl);
    // A moved-from string has unspecified content, so it is cleared explicitly to be ready for the
    // next field.
    bl.clear();
    return text;
}

ContentTable ReadFile::OpenFileAndroid(std::string_view path) {
    constexpr std::string_view fileScheme = "file://";
    std::string_view local = path;
    if (local.starts_with(fileScheme)) {
        local.remove_prefix(fileScheme.size());
    } else if (local.find("://") != std::string_view::npos) {
        Log::Error("cannot read {}: unsupported URL scheme", path);
        return {};
    }
    std::optional<Bytes> bytes = PackagedFiles::ReadWholeFile(std::filesystem::path(std::string(local)));
    if (!bytes) {
        Log::Error("cannot read {}: no such file or not readable", path);
        return {};
    }
    return TableFromBytes(AsText(*bytes), path);
}

std::optional<ContentTable> ReadFile::OpenFileIOS(const std::filesystem::path& path) {
    std::optional<Bytes> bytes = PackagedFiles::ReadWholeFile(path);
    if (!bytes) return std::nullopt;
    std::string_view text = AsText(*bytes);
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    ContentTable table;
    bool header = true;
    // Lines end at LF, CR LF or a lone CR; a break at the very end opens no further line.
    for (size_t pos = 0; pos < text.size();) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end;
        // Steps over CR LF as one break: in "a\r\nb" the line ends at 1 and the next starts at 3.
        // At a final CR, compare sees just one character, finds no match and the step is 1.
        if (pos < text.size()) pos += text.compare(pos, 2, "\r\n") == 0 ? 2 : 1;
        // The header is skipped before any check, so a blank first line counts as the header.
        if (header) {
            header = false;
            continue;
        }
        constexpr std::string_view space = " \t\n\v\f\r";
        size_t first = line.find_first_not_of(space);
        // Trims the whole line only; spaces next to inner commas stay in their pieces.
        line = first == std::string_view::npos ? std::string_view() : line.substr(first, line.find_last_not_of(space) - first + 1);
        Row row;
        // "a,,b" gives "a" and "b", as the empty stretch at 2 is skipped. An empty line runs one
        // round and gives no piece.
        for (size_t p = 0; p <= line.size();) {
            size_t comma = line.find(',', p);
            if (comma == std::string_view::npos) comma = line.size();
            if (comma > p) row.emplace_back(line.substr(p, comma - p));
            p = comma + 1;
        }
        // A blank line after the header arrives here without pieces and so fails the whole read.
        if (row.empty() || !table.Add(std::move(row))) return std::nullopt;
    }
    return table;
}

}  // namespace globe::app
