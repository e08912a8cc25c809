/*
 * Checks the settings store against real files: each test gets its own temporary folder, changes a
 * store, saves it, then opens a second store on the same path as the next run of the app would.
 * Stores are compared through one text description of their keys, types and values, and expected
 * trouble is counted through the warnings in the recent log. Because that log is shared by the
 * process, tests clear it before the step whose warnings they count. The last tests cover the
 * static front end, which works on whichever store is attached and must be detached before that
 * store goes away.
 */
#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/PrefsStore.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace globe {
namespace {

namespace fs = std::filesystem;

// Reads in binary so the comparison is byte for byte. A file that can't be opened gives an empty
// string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream closes on return, so the bytes are in the file before a store opens it.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

size_t WarningCount() {
    size_t count = 0;
    for (const auto& line : Log::Recent())
        if (line.starts_with("[warning]")) ++count;
    return count;
}

// Every key with its type and exact value, so two stores compare as one string and a failure prints
// what differs. A getter that ignores its default has found a value of that type.
std::string Describe(const PrefsStore& store) {
    std::string text;
    for (const auto& key : store.Keys()) {
        // Two different defaults tell a stored value from a missing one: a stored int 1 reads as 1
        // both times, while a string under the key reads as 1 and then 2.
        if (store.GetInt(key, 1) == store.GetInt(key, 2)) {
            text += fmt::format("{}=int:{};", key, store.GetInt(key));
        } else if (std::bit_cast<uint32_t>(store.GetFloat(key, 1.f)) ==
                   std::bit_cast<uint32_t>(store.GetFloat(key, 2.f))) {
            // Floats are compared and printed as bits, since NaN is unequal to itself and would
            // end up as "?", and -0 would look like 0. For example 0.5f prints as 3f000000.
            text += fmt::format("{}=float:{:08x};", key, std::bit_cast<uint32_t>(store.GetFloat(key)));
        } else if (store.GetString(key, "a") == store.GetString(key, "b")) {
            text += fmt::format("{}=string:{};", key, store.GetString(key));
        } else {
            text += fmt::format("{}=?;", key);
        }
    }
    return text;
}

// Tells whether a file was replaced or rewritten between two looks. The inode alone is not enough,
// because a file system may give a freed number to the next file.
struct FileId {
    ino_t inode = 0;
    timespec modified{};
    bool operator==(const FileId& other) const {
        return inode == other.inode && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

FileId IdOf(const fs::path& path) {
    struct stat info {};
    // A missing file gives the all-zero id, so two looks at a missing file compare equal.
    if (::stat(path.c_str(), &info) != 0) return {};
    return {info.st_ino, info.st_mtim};
}

// Successive states of the same settings, as an app would save them over several runs: later ones
// change, add and delete keys and change a key's type.
void ApplyGeneration(PrefsStore& store, int generation) {
    // Every generation sets its values outright, so generation 2 ends in the same state from an
    // empty store as after generations 0 and 1. On an empty store its DeleteKey simply finds
    // nothing.
    switch (generation) {
        case 0:
            store.SetString("LanguageInAPP", "EN");
            store.SetFloat("Volume", 0.5f);
            store.SetInt("Launches", 1);
            break;
        case 1:
            store.SetString("LanguageInAPP", "DE");
            store.SetFloat("Volume", 0.75f);
            store.SetInt("Launches", 2);
            store.SetInt("Muted", 0);
            break;
        default:
            store.SetString("LanguageInAPP", "日本語");
            store.DeleteKey("Volume");
            store.SetInt("Launches", 3);
            store.SetString("Muted", "yes");
            store.SetInt("🌍 Spins", 12);
            break;
    }
}

class Prefs : public ::testing::Test {
protected:
    void SetUp() override {
        // Many tests provoke warnings on purpose; this keeps them off the console, while
        // Log::Recent still holds them for WarningCount.
        Log::SetConsoleLevel(LogLevel::Error);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep test processes that run side by side out of each
        // other's folders.
        folder_ = fs::temp_directory_path() /
                  fmt::format("globe-prefs-{}-{}-{}", ::getpid(), test->test_suite_name(), test->name());
        ResetFolder();
    }

    void TearDown() override {
        // The stores are locals of the test body and are gone by now, so a pointer left attached
        // would dangle into the next test.
        PlayerPrefs::Attach(nullptr);
        fs::remove_all(folder_);
    }

    void ResetFolder() {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // Warnings from earlier steps would otherwise be added to the counts a test expects.
        Log::ClearRecent();
    }

    fs::path File() const { return folder_ / "prefs.json"; }
    // Appends to the file name itself, giving prefs.json.bak in the same folder; the / operator
    // would give a path below prefs.json instead.
    fs::path Beside(std::string_view suffix) const {
        fs::path path = File();
        path += std::string(suffix);
        return path;
    }

    // One run of the app that loads the settings, changes them to the given generation and saves;
    // returns what it saved.
    std::string SaveGeneration(int generation) {
        PrefsStore store(File());
        EXPECT_TRUE(store.Load());
        ApplyGeneration(store, generation);
        EXPECT_TRUE(store.Save());
        return Describe(store);
    }

    // Runs that save generations 0..count-1 in turn; returns what the last one saved.
    std::string SaveGenerations(int count) {
        // With a count of 0 this stays empty, which is also how Describe shows a store without
        // keys, so callers can compare the two directly.
        std::string saved;
        for (int generation = 0; generation < count; ++generation) saved = SaveGeneration(generation);
        return saved;
    }

    // Uses a new store so that the result comes from the disk and not from the memory of the store
    // that saved. The Load check also fails the test if the file was found damaged.
    std::string DescribeAfterRestart() {
        PrefsStore store(File());
        EXPECT_TRUE(store.Load());
        return Describe(store);
    }

    fs::path folder_;
};

TEST_F(Prefs, MissingKeysAndOtherTypesReadAsTheDefault) {
    PrefsStore store(File());
    EXPECT_TRUE(store.Load());
    store.SetInt("count", 7);
    store.SetFloat("ratio", 0.25f);
    store.SetString("name", "Ada");

    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_EQ(store.GetInt("absent", -4), -4);
    EXPECT_EQ(store.GetFloat("absent"), 0.f);
    EXPECT_EQ(store.GetString("absent"), "");
    EXPECT_EQ(store.GetString("absent", "fallback"), "fallback");

    // Each key is read as all three types with a default that differs from the stored value. Types
    // are not converted: the int 7 does not read as a float, although a float could hold it.
    EXPECT_EQ(store.GetInt("count", -1), 7);
    EXPECT_EQ(store.GetFloat("count", 9.f), 9.f);
    EXPECT_EQ(store.GetString("count", "x"), "x");
    EXPECT_EQ(store.GetInt("ratio", -1), -1);
    EXPECT_EQ(store.GetFloat("ratio", 9.f), 0.25f);
    EXPECT_EQ(store.GetString("ratio", "x"), "x");
    EXPECT_EQ(store.GetInt("name", -1), -1);
    EXPECT_EQ(store.GetFloat("name", 9.f), 9.f);
    EXPECT_EQ(store.GetString("name", "x"), "Ada");
}

TEST_F(Prefs, SettingAnotherTypeReplacesTheValueAndSurvivesRestart) {
    {
        // No Load comes first: a new store can be filled and saved at once.
        PrefsStore store(File());
        store.SetInt("Muted", 1);
        store.SetString("Muted", "yes");
        store.SetFloat("Level", 3.5f);
        store.SetInt("Level", 4);
        // Keys come back sorted, not in the order they were set; the expected Describe strings in
        // this file rely on that.
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Level", "Muted"}));
        EXPECT_EQ(store.GetInt("Muted", -1), -1);
        EXPECT_EQ(store.GetFloat("Level", -1.f), -1.f);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(DescribeAfterRestart(), "Level=int:4;Muted=string:yes;");
}

TEST_F(Prefs, DeleteKeyAndDeleteAllAreSaved) {
    {
        PrefsStore store(File());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        store.DeleteKey("b");
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_TRUE(store.HasKey("a"));
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(DescribeAfterRestart(), "a=int:1;c=int:3;");
    {
        PrefsStore store(File());
        ASSERT_TRUE(store.Load());
        // Emptying the store has to count as a change. If Save took an empty store for nothing to
        // write, a and c would be back after the restart.
        store.DeleteAll();
        EXPECT_TRUE(store.Keys().empty());
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(DescribeAfterRestart(), "");
}

TEST_F(Prefs, ValuesRoundTripExactlyThroughTheFile) {
    struct FloatCase {
        const char* key;
        float value;
    };
    // The edges of the float range and values that short decimal text would round. 16777218 is
    // 2^24 + 2, the next float after 2^24, and JSON has no number for the infinities and NaN, so
    // they need another form in the file.
    const std::vector<FloatCase> floats = {
        {"tenth", 0.1f},
        {"third", 1.f / 3.f},
        {"pi", 3.14159265f},
        {"negative zero", -0.f},
        {"smallest denormal", std::numeric_limits<float>::denorm_min()},
        {"smallest normal", std::numeric_limits<float>::min()},
        {"largest", std::numeric_limits<float>::max()},
        {"most negative", std::numeric_limits<float>::lowest()},
        {"past 2^24", 16777218.f},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"minus infinity", -std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
    };
    {
        PrefsStore store(File());
        for (const auto& c : floats) store.SetFloat(c.key, c.value);
        store.SetInt("int min", std::numeric_limits<int32_t>::min());
        store.SetInt("int max", std::numeric_limits<int32_t>::max());
        store.SetString("empty", "");
        store.SetString("escapes", "quote\" back\\slash\nnew line\ttab\x01");
        // The explicit length 12 is 6 + 1 + 5 bytes; without it the string would end at the NUL
        // and hold only "before".
        store.SetString("nul", std::string("before\0after", 12));
        // 0x7F800000 is the bit pattern of infinity, so the patterns below it are zero and the
        // positive finite floats. The step is 2139095040 / 4000 + 1 = 534774, which gives 4000
        // patterns spread over all magnitudes, and 8000 keys with the negated values.
        for (uint32_t bits = 0; bits < 0x7F800000u; bits += 0x7F800000u / 4000 + 1) {
            store.SetFloat(fmt::format("sweep+{:08x}", bits), std::bit_cast<float>(bits));
            store.SetFloat(fmt::format("sweep-{:08x}", bits), -std::bit_cast<float>(bits));
        }
        ASSERT_TRUE(store.Save());
    }
    PrefsStore store(File());
    ASSERT_TRUE(store.Load());
    for (const auto& c : floats) {
        SCOPED_TRACE(c.key);
        // The default 42 is not among the cases, so a lost key shows up as a wrong value.
        const float read = store.GetFloat(c.key, 42.f);
        // Only being NaN is asked for here, not the same NaN bits.
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(read));
        } else {
            // Compares bits because -0.f == 0.f would hide a lost sign.
            EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(c.value));
        }
    }
    EXPECT_EQ(store.GetInt("int min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store.GetInt("int max"), std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "x"), "");
    EXPECT_EQ(store.GetString("escapes"), "quote\" back\\slash\nnew line\ttab\x01");
    EXPECT_EQ(store.GetString("nul"), std::string("before\0after", 12));
    for (const auto& key : store.Keys()) {
        if (!key.starts_with("sweep")) continue;
        // The key carries its own expected value: in "sweep-3f000000" the character at 5 is the
        // sign and the hex digits start at 6, which gives -0.5.
        const auto bits = static_cast<uint32_t>(std::stoul(key.substr(6), nullptr, 16));
        const float expected = key[5] == '+' ? std::bit_cast<float>(bits) : -std::bit_cast<float>(bits);
        ASSERT_EQ(std::bit_cast<uint32_t>(store.GetFloat(key, 42.f)), std::bit_cast<uint32_t>(expected))
            << key;
    }
}

TEST_F(Prefs, UnicodeKeysAndValuesAreKeptAndWrittenReadably) {
    const std::string decomposed = "e\xCC\x81";  // e + combining acute: a different key from "é"
    {
        PrefsStore store(File());
        store.SetString("言語", "日本語");
        store.SetString("🌍", "Ünïcödé ✓");
        store.SetInt("é", 1);
        // Both keys look alike on screen but differ in bytes. The store must not normalise them,
        // or this value would replace the 1 set just before.
        store.SetInt(decomposed, 2);
        store.SetString("", "empty key");
        ASSERT_TRUE(store.Save());
    }
    PrefsStore store(File());
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(store.GetString("言語"), "日本語");
    EXPECT_EQ(store.GetString("🌍"), "Ünïcödé ✓");
    EXPECT_EQ(store.GetInt("é"), 1);
    EXPECT_EQ(store.GetInt(decomposed), 2);
    EXPECT_EQ(store.GetString(""), "empty key");

    // Text stays as typed rather than \u escapes, one entry to a line.
    const std::string text = ReadBytes(File());
    // The leading newline and four spaces also pin the layout, so a change of indentation in the
    // writer fails here.
    EXPECT_NE(text.find("\n    \"言語\": {\"string\":\"日本語\"}"), std::string::npos) << text;
}

TEST_F(Prefs, InvalidUtf8IsRefusedWithAWarning) {
    const std::vector<std::pair<const char*, std::string>> bad = {
        {"stray continuation byte", "\x80"},   {"overlong slash", "\xC0\xAF"},
        {"surrogate half", "\xED\xA0\x80"},    {"cut short", "\xE6\x97"},
        {"past U+10FFFF", "\xF4\x90\x80\x80"}, {"not a lead byte", "ok\xFF"},
    };
    PrefsStore store(File());
    for (const auto& [name, bytes] : bad) {
        SCOPED_TRACE(name);
        Log::ClearRecent();
        store.SetString("key", bytes);
        // The bytes are tried as a value and then as a key, hence two warnings a case. A refused
        // call must leave neither a key nor a pending change behind.
        store.SetInt(bytes, 1);
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_FALSE(store.Dirty());
        EXPECT_EQ(WarningCount(), 2u);
    }
    // The refusals must not leave the store in a state where good text is turned away too.
    store.SetString("key", "fine");
    EXPECT_TRUE(store.Save());
}

TEST_F(Prefs, ReadsAHandWrittenFile) {
    // The keys are out of order, there are no line breaks and the float is written as the whole
    // number 2; the reader has to accept all of this, not just the layout Save produces.
    WriteBytes(File(), R"({"format":1,"values":{"LanguageInAPP":{"string":"EN"},)"
                       R"("SoundEmitterBackgroundMusic":{"int":1},"Scale":{"float":2}}})");
    PrefsStore store(File());
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(Describe(store),
              fmt::format("LanguageInAPP=string:EN;Scale=float:{:08x};SoundEmitterBackgroundMusic=int:1;",
                          std::bit_cast<uint32_t>(2.f)));
    EXPECT_FALSE(store.Dirty());
    EXPECT_EQ(WarningCount(), 0u);
}

TEST_F(Prefs, SaveWritesNothingUnlessSomethingChanged) {
    PrefsStore store(File());
    // A missing file is a normal first start, so Load succeeds and leaves nothing to write.
    ASSERT_TRUE(store.Load());
    EXPECT_FALSE(store.Dirty());
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.WriteCount(), 0u);
    EXPECT_FALSE(fs::exists(File())) << "an empty store that never changed needs no file";

    store.SetInt("count", 1);
    // NaN is here for the "same nan" case below: a plain == in the store would see a change each
    // time and write the file again.
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetString("name", "Ada");
    EXPECT_TRUE(store.Dirty());
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.Dirty());
    // Taken after the first real save; both the write count and the file on disk must stay as they
    // are through the cases that follow.
    const FileId saved = IdOf(File());
    const size_t writes = store.WriteCount();

    const std::vector<std::pair<const char*, std::function<void()>>> noChanges = {
        {"saving again", [] {}},
        {"same int", [&] { store.SetInt("count", 1); }},
        {"same nan", [&] { store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN()); }},
        {"same string", [&] { store.SetString("name", "Ada"); }},
        {"deleting an absent key", [&] { store.DeleteKey("absent"); }},
        {"reloading", [&] { EXPECT_TRUE(store.Load()); }},
    };
    for (const auto& [name, change] : noChanges) {
        SCOPED_TRACE(name);
        change();
        EXPECT_FALSE(store.Dirty());
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(store.WriteCount(), writes);
        EXPECT_EQ(IdOf(File()), saved);
    }

    // The number is still 1 but the type changes from int to float, which counts as a change and
    // must replace the file.
    store.SetFloat("count", 1.f);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.WriteCount(), writes + 1);
    EXPECT_FALSE(IdOf(File()) == saved);
}

TEST_F(Prefs, EveryCutPointOfASaveLeavesTheOldOrTheNewValues) {
    struct Case {
        const char* name;
        // 0 leaves no file, 1 leaves only the main file, and 2 also leaves a backup, since
        // replacing a file turns the old one into the backup.
        int earlierSaves;
    };
    for (const Case c :
         {Case{"first save", 0}, Case{"replacing a file", 1}, Case{"replacing a file and backup", 2}}) {
        // Has no upper limit of its own: the cut moves one step further each round until Save gets
        // through, and the assertion at the end stops a run that never does.
        for (size_t cut = 0;; ++cut) {
            SCOPED_TRACE(fmt::format("{}, cut after {} bytes", c.name, cut));
            ResetFolder();
            // The files are built anew in each round, because the interrupted save and the
            // recovery of the round before have changed them.
            const std::string before = SaveGenerations(c.earlierSaves);

            PrefsStore store(File());
            ASSERT_TRUE(store.Load());
            ApplyGeneration(store, 2);
            const std::string after = Describe(store);
            store.SetWriteFaultForTesting(cut);
            const bool saved = store.Save();

            // Opened while the interrupted store still exists, as the next start would find the
            // files after a crash. Its Load has to clear the temporary file and, if the main file
            // had already been moved, read the backup, all without a warning.
            PrefsStore restarted(File());
            EXPECT_TRUE(restarted.Load());
            const std::string seen = Describe(restarted);
            EXPECT_FALSE(fs::exists(Beside(".tmp")));
            EXPECT_EQ(WarningCount(), 0u);
            if (saved) {
                // The first success fixes the number of cut points: with a file of 100 bytes, cuts
                // 0 to 101 fail and cut 102 is the first to pass. A step added to or dropped from
                // Save changes this sum.
                EXPECT_EQ(seen, after);
                // The file's bytes, then the moment the old file became the backup, were all cut points.
                EXPECT_EQ(cut, fs::file_size(File()) + 2);
                break;
            }
            // Renaming the finished file into place is the only step that publishes the new values.
            EXPECT_EQ(seen, before);
            // The change is not on disk yet, so it must stay pending for a later Save to try
            // again.
            EXPECT_TRUE(store.Dirty());

            // The recovered store must also put a main file back, or the next run would lose it.
            ASSERT_TRUE(restarted.Save());
            // Before a first save there was nothing to recover, so the restarted store is
            // unchanged and its Save makes no file.
            EXPECT_EQ(fs::exists(File()), !before.empty());
            EXPECT_EQ(DescribeAfterRestart(), before);
            if (HasFailure()) return;  // one broken cut point says enough
            ASSERT_LT(cut, 4096u) << "the fault never let Save finish";
        }
    }
}

TEST_F(Prefs, InterruptedStoreCanSaveOnceTheFaultIsGone) {
    PrefsStore store(File());
    store.SetInt("Launches", 5);
    // Stops the save early, after a few bytes of the temporary file, so the second Save has to
    // cope with what the first left behind.
    store.SetWriteFaultForTesting(3);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.Dirty());
    store.SetWriteFaultForTesting(std::nullopt);
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(Beside(".tmp")));
    EXPECT_EQ(DescribeAfterRestart(), "Launches=int:5;");
}

TEST_F(Prefs, DamagedFileIsMovedAsideAndTheBackupOrDefaultsUsed) {
    SaveGeneration(0);
    // The truncated and trailing garbage cases are cut from a real save, so they differ from a
    // good file only in the damage.
    const std::string valid = ReadBytes(File());
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The first case gives its length, 11, because it begins with a NUL. The int cases lie one
    // past each end of int32_t, and 1e39 is above the largest float, about 3.4e38. One bad entry
    // condemns the whole file, and so does a newer format, rather than being read in part.
    const std::vector<Case> cases = {
        {"garbage bytes", std::string("\x00\xFF\x13garbage\x80", 11)},
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"empty", ""},
        {"trailing garbage", valid + "}x"},
        {"top level array", "[1,2]"},
        {"no format", R"({"values":{}})"},
        {"newer format", R"({"format":2,"values":{}})"},
        {"values not a table", R"({"format":1,"values":[]})"},
        {"no values", R"({"format":1})"},
        {"entry not an object", R"({"format":1,"values":{"a":1}})"},
        {"int as text", R"({"format":1,"values":{"a":{"int":"1"}}})"},
        {"int with fraction", R"({"format":1,"values":{"a":{"int":1.5}}})"},
        {"int above range", R"({"format":1,"values":{"a":{"int":2147483648}}})"},
        {"int below range", R"({"format":1,"values":{"a":{"int":-2147483649}}})"},
        {"float as bool", R"({"format":1,"values":{"a":{"float":true}}})"},
        {"float out of range", R"({"format":1,"values":{"a":{"float":1e39}}})"},
        {"float as other text", R"({"format":1,"values":{"a":{"float":"1.5"}}})"},
        {"string as number", R"({"format":1,"values":{"a":{"string":5}}})"},
        {"unknown type", R"({"format":1,"values":{"a":{"bool":true}}})"},
        {"two types", R"({"format":1,"values":{"a":{"int":1,"string":"x"}}})"},
        {"invalid UTF-8", "{\"format\":1,\"values\":{\"a\":{\"string\":\"\xFF\"}}}"},
    };
    for (const auto& c : cases) {
        for (const bool withBackup : {true, false}) {
            SCOPED_TRACE(fmt::format("{}, {}", c.name, withBackup ? "with backup" : "no backup"));
            ResetFolder();
            std::string backedUp;
            if (withBackup) {
                // Generation 0 is what recovery can return: the second save makes it the backup,
                // and the main file with generation 1 is then overwritten with the damage.
                backedUp = SaveGeneration(0);
                SaveGeneration(1);  // replacing the first file turns it into the backup
            }
            WriteBytes(File(), c.bytes);
            Log::ClearRecent();

            PrefsStore store(File());
            EXPECT_FALSE(store.Load());
            // Without a backup backedUp is empty, so the same line checks that the store starts
            // from the defaults.
            EXPECT_EQ(Describe(store), backedUp);
            EXPECT_EQ(WarningCount(), 1u);
            EXPECT_TRUE(Log::Contains(File().string()));
            EXPECT_FALSE(fs::exists(File()));
            // The damaged bytes must be kept unchanged under the new name, while the check before
            // shows they were moved and not copied.
            EXPECT_EQ(ReadBytes(Beside(".damaged")), c.bytes);

            // Saving puts a good main file back even when nothing else changed.
            EXPECT_EQ(store.Dirty(), withBackup);
            store.SetInt("after", 1);
            ASSERT_TRUE(store.Save());
            Log::ClearRecent();
            // Appending works because keys sort by byte and the saved ones begin with capitals,
            // which come before the small a of "after".
            EXPECT_EQ(DescribeAfterRestart(), backedUp + "after=int:1;");
            EXPECT_EQ(WarningCount(), 0u);
        }
    }
}

TEST_F(Prefs, DamagedFileNeverOverwritesEarlierDamagedCopies) {
    WriteBytes(Beside(".damaged"), "first");
    WriteBytes(Beside(".damaged.1"), "second");
    WriteBytes(File(), "third");
    PrefsStore store(File());
    EXPECT_FALSE(store.Load());
    EXPECT_EQ(ReadBytes(Beside(".damaged")), "first");
    EXPECT_EQ(ReadBytes(Beside(".damaged.1")), "second");
    // The first free name is used: .damaged and .damaged.1 are taken, so the third copy gets
    // .damaged.2, and the warning must name that path.
    EXPECT_EQ(ReadBytes(Beside(".damaged.2")), "third");
    EXPECT_TRUE(Log::Contains(Beside(".damaged.2").string()));
}

TEST_F(Prefs, DamagedFileAndDamagedBackupStartEmpty) {
    WriteBytes(File(), "{\"format\":1,");
    WriteBytes(Beside(".bak"), "\x01\x02");
    PrefsStore store(File());
    EXPECT_FALSE(store.Load());
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_FALSE(store.Dirty());
    // One warning for each bad file. The backup is set aside under its own name, .bak.damaged, so
    // the two copies do not collide.
    EXPECT_EQ(WarningCount(), 2u);
    EXPECT_EQ(ReadBytes(Beside(".damaged")), "{\"format\":1,");
    EXPECT_EQ(ReadBytes(Beside(".bak.damaged")), "\x01\x02");

    store.SetInt("fresh", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(DescribeAfterRestart(), "fresh=int:1;");
}

TEST_F(Prefs, LeftoverTemporaryFileIsIgnoredAndRemoved) {
    const std::string saved = SaveGeneration(0);
    // An unfinished temporary file is the normal trace of an interrupted save and not damage, so
    // it goes without a warning and the complete main file wins.
    WriteBytes(Beside(".tmp"), "{\"format\":1,\"values\":{\"half");
    Log::ClearRecent();
    EXPECT_EQ(DescribeAfterRestart(), saved);
    EXPECT_FALSE(fs::exists(Beside(".tmp")));
    EXPECT_EQ(WarningCount(), 0u);
}

TEST_F(Prefs, FailedSaveKeepsValuesAndWarns) {
    const fs::path blocker = folder_ / "blocker";
    WriteBytes(blocker, "a file where the settings folder should be");
    const fs::path file = blocker / "prefs.json";
    PrefsStore store(file);
    // Nothing can exist below a regular file, and Load treats that as a missing file, not a
    // damaged one. The trouble shows only when Save needs the folder.
    EXPECT_TRUE(store.Load());
    store.SetString("LanguageInAPP", "FR");
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(WarningCount(), 1u);
    EXPECT_TRUE(Log::Contains(file.string()));
    EXPECT_TRUE(store.Dirty());
    EXPECT_EQ(store.GetString("LanguageInAPP"), "FR");

    fs::remove(blocker);
    // Nobody creates the folder after the blocker is gone, so Save has to make it, and it writes
    // the value kept from the failed attempt.
    EXPECT_TRUE(store.Save());
    PrefsStore restarted(file);
    EXPECT_TRUE(restarted.Load());
    EXPECT_EQ(restarted.GetString("LanguageInAPP"), "FR");
}

// A folder where the file should be once warned on every start and never went away: it is moved aside
// once, and the next save puts the settings file back.
TEST_F(Prefs, FolderInPlaceOfTheFileIsMovedAsideAndTheNextSaveRepairsIt) {
    // The inner folder makes the obstacle non-empty, so it can't be removed with a plain remove
    // and its contents must move along with it.
    fs::create_directories(File() / "inside");
    PrefsStore store(File());
    EXPECT_FALSE(store.Load());
    EXPECT_EQ(WarningCount(), 1u);
    EXPECT_TRUE(fs::is_directory(Beside(".damaged") / "inside"));

    store.SetInt("count", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(Beside(".tmp")));
    PrefsStore restarted(File());
    EXPECT_TRUE(restarted.Load());
    EXPECT_EQ(restarted.GetInt("count"), 1);
    // Still the one warning of the first Load: the repair holds and the second start is quiet.
    EXPECT_EQ(WarningCount(), 1u);

    // A folder that appears while the app runs is moved aside by the save itself.
    fs::remove(File());
    fs::create_directories(File());
    // This store loaded a good file earlier, so it first meets the folder during Save, where a
    // file can't be renamed over a directory.
    restarted.SetInt("count", 2);
    EXPECT_TRUE(restarted.Save());
    EXPECT_TRUE(fs::is_regular_file(File()));
}

TEST_F(Prefs, ConcurrentWritersAndSavesLoseNothing) {
    PrefsStore store(File());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&store, t] {
            for (int i = 0; i < 200; ++i) {
                // The names include the thread number, so no two threads share a key and 4 * 200 =
                // 800 keys must remain.
                store.SetInt(fmt::format("t{}-{}", t, i), i);
                // Saves at i = 0, 50, 100 and 150, which makes 16 saves running among the writes
                // of the other threads.
                if (i % 50 == 0) store.Save();
            }
        });
    }
    for (auto& thread : threads) thread.join();
    // Picks up what was set after the last save inside the threads; without it the last keys might
    // be only in memory.
    ASSERT_TRUE(store.Save());
    PrefsStore restarted(File());
    ASSERT_TRUE(restarted.Load());
    EXPECT_EQ(restarted.Keys().size(), 800u);
    EXPECT_EQ(Describe(restarted), Describe(store));
}

TEST_F(Prefs, PlayerPrefsForwardsToTheAttachedStore) {
    PrefsStore store(File());
    // Attaches a pointer to this local store, so the calls below act on the same object and not on
    // a copy.
    PlayerPrefs::Attach(&store);
    EXPECT_EQ(PlayerPrefs::Attached(), &store);

    PlayerPrefs::SetInt("SoundEmitterBackgroundMusic", 1);
    PlayerPrefs::SetFloat("Volume", 0.5f);
    PlayerPrefs::SetString("LanguageInAPP", "EN");
    PlayerPrefs::SetInt("Scratch", 9);
    PlayerPrefs::DeleteKey("Scratch");
    EXPECT_EQ(Describe(store), fmt::format("LanguageInAPP=string:EN;SoundEmitterBackgroundMusic=int:1;"
                                           "Volume=float:{:08x};",
                                           std::bit_cast<uint32_t>(0.5f)));

    store.SetString("FromStore", "yes");
    // A value set directly on the store is seen at once, so the front end must not keep values of
    // its own.
    EXPECT_EQ(PlayerPrefs::GetString("FromStore"), "yes");
    EXPECT_EQ(PlayerPrefs::GetInt("SoundEmitterBackgroundMusic", 7), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume", 7.f), 0.5f);
    // The stored value is a string, so the int getter gives its default, just as the store itself
    // does.
    EXPECT_EQ(PlayerPrefs::GetInt("LanguageInAPP", 7), 7);
    EXPECT_TRUE(PlayerPrefs::HasKey("FromStore"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Scratch"));

    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(store.Dirty());
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_EQ(WarningCount(), 0u);
}

TEST_F(Prefs, PlayerPrefsWithoutAStoreUsesDefaultsAndWarnsOnce) {
    PlayerPrefs::Attach(nullptr);
    // The second round shows that the single warning is due again after a store has been attached
    // and detached, not just once for the process.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(fmt::format("detached {} time(s)", round + 1));
        Log::ClearRecent();
        PlayerPrefs::SetInt("Launches", 1);
        PlayerPrefs::SetFloat("Volume", 1.f);
        PlayerPrefs::SetString("LanguageInAPP", "EN");
        EXPECT_EQ(PlayerPrefs::GetInt("Launches", 4), 4);
        EXPECT_EQ(PlayerPrefs::GetFloat("Volume", 0.5f), 0.5f);
        EXPECT_EQ(PlayerPrefs::GetString("LanguageInAPP", "DE"), "DE");
        EXPECT_FALSE(PlayerPrefs::HasKey("Launches"));
        PlayerPrefs::DeleteKey("Launches");
        PlayerPrefs::DeleteAll();
        EXPECT_FALSE(PlayerPrefs::Save());
        // Ten calls were made without a store, but only the first one warns, so the message names
        // SetInt and its key.
        EXPECT_EQ(WarningCount(), 1u);
        EXPECT_TRUE(Log::Contains("SetInt(\"Launches\")"));

        // The ignored writes must not surface in a store attached later.
        PrefsStore store(File());
        PlayerPrefs::Attach(&store);
        EXPECT_FALSE(PlayerPrefs::HasKey("Launches"));
        // Detaches before the store ends with this round, and leaves the next round without a
        // store as it expects.
        PlayerPrefs::Attach(nullptr);
    }
    EXPECT_FALSE(fs::exists(File()));
}

}  // namespace
}  // namespace globe
