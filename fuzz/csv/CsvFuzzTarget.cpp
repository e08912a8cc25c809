// libFuzzer target for the content-file dialect: the fast line scanner and the table builder must agree
// with a literal, byte-at-a-time reading of the dialect, and tables must hold valid UTF-8 only.
#include "app/content/CsvDialect.h"
#include "app/content/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using globe::app::ContentTable;
using globe::app::CsvDialect;
using globe::app::Utf8;
using Row = ContentTable::Row;

// Aborts in every build, unlike assert, and libFuzzer reports the abort as a crash with its input.
void Check(bool ok) {
    if (!ok) std::abort();
}

// Drops one enclosing pair of quotes, then turns each doubled quote into one and removes single
// ones: "a""b" becomes a""b and then a"b.
std::string LiteralField(std::string bl) {
    if (bl.size() >= 2 && bl.front() == '"' && bl.back() == '"') bl = bl.substr(1, bl.size() - 2);
    for (size_t i = 0; i < bl.size();) {
        if (bl[i] != '"') {
            ++i;
        } else if (i + 1 < bl.size() && bl[i + 1] == '"') {
            bl.erase(i + 1, 1);
            ++i;
        } else {
            bl.erase(i, 1);
        }
    }
    return bl;
}

// Quotes are kept in the field while splitting, because LiteralField needs them. Escapes are read
// the same inside and outside quotes.
Row LiteralSplit(std::string_view line) {
    Row fields;
    std::string bl;
    bool quote = false;
    const size_t n = line.size();
    for (size_t i = 0; i < n; ++i) {
        char b = line[i];
        if (b == '"') {
            bl += b;
            quote = !quote;
        } else if (b == '\\') {
            if (i == n - 1) {
                bl += '\\';
            } else if (line[i + 1] == 't') {
                bl += '\t';
                ++i;
            } else if (line[i + 1] == 'n') {
                bl += '\n';
                ++i;
            } else if (line[i + 1] == 'r') {
                ++i;
            } else {
                // Only the backslash is taken; the next character gets its own turn, so a quote
                // after it still toggles and a comma can still separate.
                bl += '\\';
            }
        } else if (b == ',' && !quote) {
            fields.push_back(LiteralField(bl));
            bl.clear();
        } else {
            bl += b;
        }
    }
    // The last field is added even when empty, so a row has at least one field and row[0] below
    // exists.
    fields.push_back(LiteralField(bl));
    return fields;
}

// Lines are cut before quotes are looked at, so a quoted field cannot span lines.
std::vector<Row> LiteralRows(std::string text) {
    std::erase(text, '\r');
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    // The byte order mark goes before the test for '#', or a comment on the first line would be
    // taken for a row.
    if (lines[0].starts_with("\xEF\xBB\xBF")) lines[0].erase(0, 3);
    std::vector<Row> rows;
    for (const auto& line : lines)
        if (!line.empty() && line[0] != '#') rows.push_back(LiteralSplit(line));
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string decoded = Utf8::Decode(bytes);
    Check(Utf8::IsValid(decoded));
    // Decoding must leave valid input as it is and change invalid input.
    Check(Utf8::IsValid(bytes) == (decoded == bytes));

    const std::vector<Row> literal = LiteralRows(std::string(bytes));
    Check(CsvDialect::ParseText(bytes) == literal);

    size_t duplicates = 0;
    ContentTable table = CsvDialect::BuildTable(bytes, [&](const std::string&) { ++duplicates; });
    const std::vector<Row> decodedRows = LiteralRows(decoded);
    // Each row is either stored or reported as a duplicate: keys a, b, a give 2 stored and 1
    // duplicate.
    Check(table.Size() + duplicates == decodedRows.size());
    size_t next = 0;
    for (const Row& row : decodedRows) {
        const Row* stored = table.Find(row[0]);
        Check(stored != nullptr);
        // A key's first row is the one stored, and stored rows come in file order.
        if (stored == &table.Rows()[next] && *stored == row) ++next;
    }
    // Reaching the end shows that every stored row was met in order, with its fields intact.
    Check(next == table.Size());
    for (const Row& row : table)
        for (const std::string& field : row) Check(Utf8::IsValid(field));
    return 0;
}
