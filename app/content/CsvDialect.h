#pragma once
// The content files' CSV dialect, byte by byte. Text is parsed line by line: carriage returns are
// dropped, lines end at line feeds, a UTF-8 byte-order mark opening the first line is dropped, and empty
// lines and lines starting with '#' give no row. Fields are split at commas outside double quotes;
// backslash t, n and r stand for a tab, a line feed and nothing, any other backslash stays; then
// surrounding quotes are dropped, a doubled quote stands for one and any other quote is removed.
// There is no header row and no trimming; a field never spans lines.
//
// Any bytes are accepted. Bytes that are not UTF-8 pass through the line and field functions
// unchanged; BuildTable decodes its input first, so its tables hold valid UTF-8 only.
#include "app/content/ContentTable.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace globe::app {

class CsvDialect {
public:
    using Row = ContentTable::Row;
    // Told the key of each row that BuildTable drops because its key came earlier.
    using DuplicateHandler = std::function<void(const std::string& key)>;

    CsvDialect() = delete;

    // Appends the fields of one line (without its line feed) to `fields`: always at least one.
    static void SplitLine(std::string_view line, Row& fields);
    // Turns the raw bytes of one field, escapes already applied, into its text in place.
    static void FinishField(std::string& field);
    // The rows of a whole text, in order.
    static std::vector<Row> ParseText(std::string_view text);
    // The table of a file's bytes: decoded as UTF-8, parsed, each row added under its field 0 in order.
    static ContentTable BuildTable(std::string_view bytes, const DuplicateHandler& onDuplicate = {});
};

}  // namespace globe::app
