/*
 * Pins down how table text turns into rows and keyed tables. ReadCSV and MySplit handle the full
 * dialect with quotes, escapes, comments and a byte-order mark, and TableFromBytes adds UTF-8
 * repair and unique keys on top. OpenFileIOS follows a simpler dialect with a header line and
 * gives no table at all on bad input, whereas OpenFileAndroid logs the trouble and still returns a
 * table. The log is shared by all tests, so those that count its lines clear it first.
 */
#include "app/content/ReadFile.h"
#include "app/content/Utf8.h"
#include "engine/core/Log.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace globe::app {
namespace {

using Rows = std::vector<ContentTable::Row>;
constexpr auto UTF8 = TextEncoding::UTF8;

struct LineCase {
    const char* line;
    ContentTable::Row fields;
};

// A quote anywhere in a field switches quoting on or off, and commas count as separators only
// while it is off: x"y,z"w is one field, xy,zw. Of the escapes, \n and \t are replaced and \r
// vanishes, while a backslash before another character stays. A doubled backslash is no escape
// either, so \\n gives a backslash followed by a line break.
TEST(CsvDialect, SplitsLinesByteForByte) {
    const LineCase cases[] = {
        {"x,y,z", {"x", "y", "z"}},
        {"a,,b,", {"a", "", "b", ""}},
        {R"(1,"x, y",z)", {"1", "x, y", "z"}},
        {R"(2,"say ""hi""",3)", {"2", "say \"hi\"", "3"}},
        {R"(3,line\nnext)", {"3", "line\nnext"}},
        {R"(4,a\tb\rc)", {"4", "a\tbc"}},
        {R"(5,D:\x)", {"5", "D:\\x"}},
        {R"(6,ab"cd)", {"6", "abcd"}},
        // The backslash does not protect the quote, so the second comma ends up inside the field.
        {R"(7,"a\"b",z)", {"7", "a\\b,z"}},
        {"a,", {"a", ""}},
        {",", {"", ""}},
        {"", {""}},
        {"\"", {""}},
        {"\"\"", {""}},
        {"\"\"\"", {""}},
        {"\"\"\"\"", {"\""}},
        {R"("a"",b)", {"a\",b"}},
        {R"(x"y,z"w)", {"xy,zw"}},
        {R"("a",b)", {"a", "b"}},
        {" #x, y ", {" #x", " y "}},
        {"   ", {"   "}},
        {R"(8,end\)", {"8", "end\\"}},
        {R"(\)", {"\\"}},
        {R"(\,)", {"\\", ""}},
        {R"(\\n)", {"\\\n"}},
        {R"(\r\q)", {"\\q"}},
        {R"("\t",")", {"\t", ""}},
        {"名字,\"北京, 中国\"", {"名字", "北京, 中国"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadFile::MySplit(c.line, UTF8), c.fields) << "line: " << c.line;
}

// Outer quotes go, a doubled quote inside becomes one, and a single stray one is dropped. Four
// quotes in a row thus leave one: the outer two enclose a doubled pair. The buffer must come back
// empty, ready for the next field.
TEST(CsvDialect, MakeFieldDropsQuotesAndEmptiesTheBuffer) {
    const std::pair<std::string, std::string> cases[] = {
        {"\"quoted\"", "quoted"}, {"say \"\"hi\"\"", "say \"hi\""}, {"ab\"cd", "abcd"},
        {"\"", ""},               {"\"\"\"\"\"", "\""},             {"\"a", "a"},
    };
    for (const auto& [raw, text] : cases) {
        std::string buffer = raw;
        EXPECT_EQ(ReadFile::MakeField(buffer, UTF8), text) << "raw: " << raw;
        EXPECT_TRUE(buffer.empty());
    }
}

struct TextCase {
    const char* what;
    std::string text;
    Rows rows;
};

// The byte-order mark has to go before the comment test, or a first line starting with # would be
// read as data. Lines are cut before quotes are looked at, so a quote left open ends with its
// line, and the one in b",c opens a new quoted part that swallows the comma. Some literals are
// split after \xBF because a following hex digit such as a would be read as part of the escape.
TEST(CsvDialect, ReadsWholeTexts) {
    const TextCase cases[] = {
        {"nothing", "", {}},
        {"LF", "a,1\nb,2\n", {{"a", "1"}, {"b", "2"}}},
        {"CR LF", "a,1\r\nb,2\r\n", {{"a", "1"}, {"b", "2"}}},
        {"lone CR inside a line", "a\rb,1\r", {{"ab", "1"}}},
        {"CR removed before escapes", "x,\\\rn", {{"x", "\n"}}},
        {"byte-order mark", "\xEF\xBB\xBF" "a,1\nb,2", {{"a", "1"}, {"b", "2"}}},
        {"mark before a comment", "\xEF\xBB\xBF#c\na", {{"a"}}},
        {"only one mark removed", "\xEF\xBB\xBF\xEF\xBB\xBF" "a", {{"\xEF\xBB\xBF" "a"}}},
        {"mark on a later line stays", "a\n\xEF\xBB\xBF" "b", {{"a"}, {"\xEF\xBB\xBF" "b"}}},
        {"empty and comment lines", "\n#c,1\n\na,1\n\n#", {{"a", "1"}}},
        {"space before #", " #x,1", {{" #x", "1"}}},
        {"spaces only", "  \n", {{"  "}}},
        {"column names are a row", "id,name\n1,a", {{"id", "name"}, {"1", "a"}}},
        {"no field spans lines", "1,\"a\nb\",c", {{"1", "a"}, {"b,c"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadFile::ReadCSV(c.text, UTF8), c.rows) << c.what;
}

// Counts log lines, not hits: a line that holds the text twice adds one.
int LogLinesWith(std::string_view text) {
    int n = 0;
    for (const auto& line : Log::Recent()) n += line.find(text) != std::string::npos;
    return n;
}

// Key 5 comes three times; the row with a stays, and those with c and e are dropped with one log
// line each, naming the table.
TEST(CsvDialect, TablesKeepTheFirstRowOfAKeyAndLogEachDroppedOne) {
    Log::SetConsoleLevel(LogLevel::Warning);
    Log::ClearRecent();
    ContentTable table = ReadFile::TableFromBytes("5,a\n6,b\n5,c\n7,d\n5,e", "T.csv");
    EXPECT_EQ(table.Keys(), (std::vector<std::string>{"5", "6", "7"}));
    ASSERT_NE(table.Find("5"), nullptr);
    EXPECT_EQ(*table.Find("5"), (ContentTable::Row{"5", "a"}));
    EXPECT_EQ(LogLinesWith("same key"), 2);
    EXPECT_EQ(LogLinesWith("T.csv"), 2);
}

TEST(CsvDialect, TablesHoldDecodedText) {
    // The stray \xFF and the character cut short after \xE4\xB8 become one replacement character
    // each, and the line break behind them still ends the row.
    ContentTable table = ReadFile::TableFromBytes("\xEF\xBB\xBFk,\xFF\xE4\xB8\n\xE5\x9B\xBD,ok", "T.csv");
    EXPECT_EQ(table.Keys(), (std::vector<std::string>{"k", "\xE5\x9B\xBD"}));
    EXPECT_EQ(*table.Find("k"), (ContentTable::Row{"k", "\xEF\xBF\xBD\xEF\xBF\xBD"}));
    EXPECT_EQ(table.Find("K"), nullptr);
}

TEST(Utf8, ReplacesEachMaximalIllFormedPart) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain \xE4\xB8\xAD \xF0\x9F\x8C\x8D", "plain \xE4\xB8\xAD \xF0\x9F\x8C\x8D"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                              // overlong
        {"a\xE4\xB8", "a\xEF\xBF\xBD"},                                        // cut short
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},              // surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // above U+10FFFF
        {"\xE4\xB8" "x\x80", "\xEF\xBF\xBDx\xEF\xBF\xBD"},
    };
    // \xE4\xB8 could begin a real character, so the two bytes share one replacement, while \xC0
    // can begin none and is replaced alone. Text is valid exactly when decoding leaves it
    // unchanged.
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(Utf8::Decode(in), out);
        EXPECT_EQ(Utf8::IsValid(in), in == out);
    }
}

TEST(ReadFileSync, OpenFileIOSReadsTheSimpleDialectAndFailsWhole) {
    test::TempDir dir;
    dir.Write("ok.csv", "id,name\n a, b ,,c \r\nd\r");
    dir.Write("dup.csv", "h\na,1\na,2\n");
    dir.Write("blank.csv", "h\na,1\n\nb,2\n");
    auto ok = ReadFile::OpenFileIOS(dir.Path() / "ok.csv");
    ASSERT_TRUE(ok);
    // The header is skipped, each line is trimmed at its ends and empty fields are left out, so "
    // a, b ,,c " gives three fields, with the spaces around b kept.
    EXPECT_EQ(ok->Rows(), (Rows{{"a", " b ", "c"}, {"d"}}));
    EXPECT_FALSE(ReadFile::OpenFileIOS(dir.Path() / "dup.csv"));
    EXPECT_FALSE(ReadFile::OpenFileIOS(dir.Path() / "blank.csv"));
    EXPECT_FALSE(ReadFile::OpenFileIOS(dir.Path() / "missing.csv"));
}

TEST(ReadFileSync, OpenFileAndroidLogsFailedReads) {
    test::TempDir dir;
    dir.Write("t.csv", "1,\"a,b\"\n1,dup\n");
    Log::SetConsoleLevel(LogLevel::Warning);
    Log::ClearRecent();
    ContentTable table = ReadFile::OpenFileAndroid("file://" + (dir.Path() / "t.csv").string());
    EXPECT_EQ(table.Rows(), (Rows{{"1", "a,b"}}));
    EXPECT_EQ(LogLinesWith("same key"), 1);
    // A failed read gives an empty table, so the log line with the URL is what tells it from a
    // table without rows.
    for (std::string url : {"file://" + (dir.Path() / "none.csv").string(), std::string("http://localhost/t.csv")}) {
        Log::ClearRecent();
        EXPECT_TRUE(ReadFile::OpenFileAndroid(url).Empty());
        EXPECT_EQ(LogLinesWith(url), 1) << url;
    }
}

}  // namespace
}  // namespace globe::app
