#pragma once
// The one place that turns a packaged file name into bytes or a parsed content table (CsvDialect.h
// gives the dialect). Stateless; every operation is static.
//
// Bad input never throws: a missing or unreadable file, or a name that would leave the packaged-assets
// folder, reads as no bytes and as an empty table; a row whose key came earlier in the file is dropped
// with one error line in the log. Text arguments are taken as UTF-8 and passed through byte for byte.
#include "app/content/ContentTable.h"
#include "engine/core/Task.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace globe {
class AudioClip;
class Texture;
}  // namespace globe

namespace globe::app {

enum class TextEncoding { UTF8 };

class ReadFile {
public:
    using Row = ContentTable::Row;
    using Bytes = std::vector<uint8_t>;

    ReadFile() = delete;

    // The packaged file's bytes, completing on the main thread in a later frame; none when unreadable.
    static Task<std::optional<Bytes>> ReadBytes(std::string_view fileName);
    // The content table of a packaged CSV file; empty when the file cannot be read, marked Damaged (and
    // told to Resources::WarnDamaged) when its bytes are not text.
    static Task<std::shared_ptr<const ContentTable>> TaskOpenFile(std::string file);
    // The rows of a whole file's text, in file order.
    static std::vector<Row> ReadCSV(std::string_view strin, TextEncoding encoding);
    // The fields of one line (without its line feed): always at least one.
    static Row MySplit(std::string_view line, TextEncoding encoding);
    // Finishes one field from its raw bytes (escapes applied, quotes still in) and returns its text;
    // `bl` is left empty, ready for the next field.
    static std::string MakeField(std::string& bl, TextEncoding encoding);

    // The packaged PNG or JPEG picture as a texture, read and decoded on a worker and handed over in a
    // later frame. A missing file gives a blank 10 x 10 texture; a file that does not decode leaves it so
    // too, with the decoder's log line.
    static Task<std::shared_ptr<Texture>> GetTexture(std::string fileName);
    // The clip at a built-in resource path ("AudioClips/MusicBG"), or null.
    static std::shared_ptr<AudioClip> GetAudioClip(std::string_view fileName);
    // The packaged audio file decoded as a clip, blocking until read; null, with a log line, when it
    // cannot be read or decoded.
    static std::shared_ptr<AudioClip> GetAudioClipAS(std::string_view fileName);

    // Reads the CSV file at a URL ("file://" + path, or a plain path) and blocks until done. A failed
    // read is logged and gives an empty table; other schemes count as failed reads.
    static ContentTable OpenFileAndroid(std::string_view path);
    // Reads a local file in a simpler dialect: the first line is skipped, every other line is trimmed of
    // ASCII white space and split at each comma, empty pieces dropped, no quoting or escapes. Any failure
    // (unreadable file, a line with no pieces, a repeated key) fails the whole read: none.
    static std::optional<ContentTable> OpenFileIOS(const std::filesystem::path& path);

    // TaskOpenFile's parsing path from the bytes on: decode, parse, add rows, log dropped duplicates.
    // `file` only names the file in log lines.
    static ContentTable TableFromBytes(std::string_view bytes, std::string_view file);
};

}  // namespace globe::app
