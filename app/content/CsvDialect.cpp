/*
 * Turns CSV text into rows in one pass. ForEachRow cuts the text into lines and gives each line it
 * keeps to SplitLine, which finds the field ends, applies escapes and sends fields holding quotes
 * or backslashes through FinishField. ParseText collects the rows in a vector, while BuildTable
 * first makes sure the text is valid UTF-8 and then adds each row to a ContentTable.
 */
#include "app/content/CsvDialect.h"

#include "app/content/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace globe::app {
namespace {

enum class ByteClass : uint8_t { Other, Quote, Backslash, Comma };

// Entries not set here stay Other, the zero value, so the bytes of multi-byte characters count as
// ordinary content.
constexpr std::array<ByteClass, 256> kByteClass = [] {
    std::array<ByteClass, 256> classes{};
    classes['"'] = ByteClass::Quote;
    classes['\\'] = ByteClass::Backslash;
    classes[','] = ByteClass::Comma;
    return classes;
}();

// One pass over the text: each line is looked at once, and a line is copied only when it holds a
// carriage return.
template <class OnRow>
void ForEachRow(std::string_view text, OnRow&& onRow) {
    std::string withoutCr;
    size_t expectedFields = 4;
    bool firstLine = true;
    for (size_t pos = 0;;) {
        size_t feed = text.find('\n', pos);
        size_t end = feed == std::string_view::npos ? text.size() : feed;
        std::string_view line = text.substr(pos, end - pos);
        // CR LF files end nearly every line in one carriage return; only CRs inside a line need a copy.
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (size_t cr = line.find('\r'); cr != std::string_view::npos) {
            // Joins the stretches between carriage returns, so "a\rb\rc" becomes "abc". `line`
            // then views this buffer, which is declared outside the loop to outlive it and to be
            // reused by later lines.
            withoutCr.assign(line.substr(0, cr));
            for (size_t from = cr + 1; from < line.size();) {
                size_t next = std::min(line.find('\r', from), line.size());
                withoutCr.append(line.substr(from, next - from));
                from = next + 1;
            }
            line = withoutCr;
        }
        if (firstLine) {
            firstLine = false;
            if (line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
        }
        // Tested after the byte-order mark is gone, so a '#' right behind the mark still starts a
        // comment. A line of spaces is not empty and does give a row.
        if (!line.empty() && line[0] != '#') {
            CsvDialect::Row row;
            row.reserve(expectedFields);
            CsvDialect::SplitLine(line, row);
            // Each row's field count sizes the reservation for the next; a wrong guess costs only
            // memory or a reallocation.
            expectedFields = row.size();
            onRow(std::move(row));
        }
        // Text that ends in a line feed leads to one last empty line, which the test above drops.
        if (feed == std::string_view::npos) break;
        pos = feed + 1;
    }
}

}  // namespace

void CsvDialect::FinishField(std::string& field) {
    size_t begin = 0, end = field.size();
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (end >= 2 && field[0] == '"' && field[end - 1] == '"') {
        ++begin;
        --end;
    }
    size_t out = 0;
    // Compacts in place, which works because `out` never gets ahead of `i`. For example, "say
    // ""hi""" loses its outer quotes and becomes say "hi".
    for (size_t i = begin; i < end;) {
        if (field[i] != '"') {
            field[out++] = field[i++];
        } else if (i + 1 < end && field[i + 1] == '"') {
            field[out++] = '"';
            i += 2;
        } else {
            ++i;
        }
    }
    field.resize(out);
}

void CsvDialect::SplitLine(std::string_view line, Row& fields) {
    const char* const lineEnd = line.data() + line.size();
    for (const char* p = line.data();;) {
        // Find where the field ends: the first comma outside quotes. Escapes cannot hide a quote or a
        // comma, so they do not matter here.
        const char* q = p;
        bool quoted = false, plain = true;
        for (; q < lineEnd; ++q) {
            const ByteClass k = kByteClass[static_cast<uint8_t>(*q)];
            if (k == ByteClass::Other) continue;
            if (k == ByteClass::Quote) {
                quoted = !quoted;
                plain = false;
            } else if (k == ByteClass::Backslash) {
                plain = false;
            } else if (!quoted) {
                break;
            }
        }
        // Without quotes or backslashes the raw bytes already are the field, so they are copied
        // once and need no finishing.
        if (plain) {
            fields.emplace_back(p, q);
        } else {
            std::string field;
            field.reserve(static_cast<size_t>(q - p));
            for (const char* r = p; r < q; ++r) {
                if (*r != '\\') {
                    field += *r;
                } else if (r + 1 == lineEnd) {
                    // The bound is the line's end, not the field's: a backslash just before a
                    // separating comma can still look at r[1], finds the comma and is kept by the
                    // last branch.
                    field += '\\';
                } else if (r[1] == 't') {
                    field += '\t';
                    ++r;
                } else if (r[1] == 'n') {
                    field += '\n';
                    ++r;
                } else if (r[1] == 'r') {
                    ++r;
                } else {
                    // Only this backslash is written; the next character gets its own round. Two
                    // backslashes and an n therefore give a backslash and a line feed.
                    field += '\\';
                }
            }
            FinishField(field);
            fields.push_back(std::move(field));
        }
        // A comma at the very end starts one more round, so "a," gives "a" and an empty field, and
        // an empty line gives one empty field.
        if (q == lineEnd) break;
        p = q + 1;
    }
}

std::vector<CsvDialect::Row> CsvDialect::ParseText(std::string_view text) {
    std::vector<Row> rows;
    ForEachRow(text, [&rows](Row&& row) { rows.push_back(std::move(row)); });
    return rows;
}

ContentTable CsvDialect::BuildTable(std::string_view bytes, const DuplicateHandler& onDuplicate) {
    std::string decoded;
    std::string_view text = bytes;
    if (!Utf8::IsValid(bytes)) {
        decoded = Utf8::Decode(bytes);
        // `text` now views `decoded`, which has to stay alive and unchanged until parsing is done.
        text = decoded;
    }
    ContentTable table;
    // Line feeds plus one is the highest possible row count, so adding the rows never rehashes.
    table.Reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    ForEachRow(text, [&](Row&& row) {
        // SplitLine gives every row at least one field, so a refusal here means a repeated key,
        // and row[0] is there to report.
        if (!table.Add(std::move(row)) && onDuplicate) onDuplicate(row[0]);
    });
    return table;
}

}  // namespace globe::app
