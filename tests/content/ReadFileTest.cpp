/*
 * Checks the loaders for packaged assets: raw bytes, tables, pictures and sound clips. The first
 * three return tasks that finish in the next frame, and FinishIo both steps that frame and insists
 * that nothing was done earlier. A missing asset does not fail its task; it comes back as an empty
 * value, an empty table or a placeholder picture, so callers have to look at the value or the log.
 * Sound clips are read at once and give null instead.
 */
#include "tests/content/ContentFixture.h"

#include "app/content/ReadFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <filesystem>

namespace globe::app {
namespace {

using ReadFileTest = ContentFixture;
using Rows = std::vector<ContentTable::Row>;

TEST_F(ReadFileTest, ReadBytesGivesTheFileInTheNextFrame) {
    WriteAsset("Text_A.csv", "k,v\n");
    WriteAsset("Folder/B.csv", "b");
    auto a = ReadFile::ReadBytes("Text_A.csv");
    auto b = ReadFile::ReadBytes("Folder/B.csv");
    FinishIo(a);
    // There are two levels to check: the task's value exists once the read is over, and the bytes
    // inside it exist only if the file was found.
    ASSERT_TRUE(a.Value() && *a.Value());
    EXPECT_EQ(std::string((*a.Value())->begin(), (*a.Value())->end()), "k,v\n");
    ASSERT_TRUE(b.Value() && *b.Value());
    EXPECT_EQ((*b.Value())->size(), 1u);
}

TEST_F(ReadFileTest, ReadBytesRefusesNamesOutsideThePackagedAssets) {
    // This file really exists, so a name that climbed out of the assets folder would return its
    // bytes and fail the test.
    content.Write("outside.csv", "secret");
    WriteAsset("Folder/in.csv", "in");
    const std::string names[] = {
        "../outside.csv",  "Folder/../../outside.csv", "Folder/../in.csv",  (content.Path() / "outside.csv").string(),
        "Folder\\in.csv", "missing.csv",              "Folder",            "",
    };
    // Refused names take a frame like any other read, and the task succeeds with nothing in it.
    for (const auto& name : names) {
        auto read = ReadFile::ReadBytes(name);
        FinishIo(read);
        ASSERT_TRUE(read.Succeeded()) << name;
        EXPECT_FALSE(*read.Value()) << name;
    }
}

TEST_F(ReadFileTest, TaskOpenFileReadsMarkedWindowsFilesLikePlainOnes) {
    WriteAsset("plain.csv", "10,Globe\n#note\n11,\"a, b\"\n");
    // The literal is split after the mark because \xBF10 would be read as one long hex escape.
    WriteAsset("windows.csv", "\xEF\xBB\xBF" "10,Globe\r\n#note\r\n11,\"a, b\"\r\n");
    auto plain = ReadFile::TaskOpenFile("plain.csv");
    auto windows = ReadFile::TaskOpenFile("windows.csv");
    FinishIo(plain);
    ASSERT_TRUE(plain.Succeeded() && windows.Succeeded());
    EXPECT_EQ((*plain.Value())->Rows(), (Rows{{"10", "Globe"}, {"11", "a, b"}}));
    EXPECT_EQ((*windows.Value())->Rows(), (*plain.Value())->Rows());
    // A mark left in the text would stick to the first key, and looking up 10 would find nothing.
    EXPECT_TRUE((*windows.Value())->Contains("10"));
}

// A missing table reads as empty and says so once, naming the file, for the content author.
TEST_F(ReadFileTest, TaskOpenFileLogsOneLinePerDuplicateAndReadsMissingFilesAsEmpty) {
    WriteAsset("dup.csv", "5,first\n5,second\n6,x\n");
    Log::ClearRecent();
    auto dup = ReadFile::TaskOpenFile("dup.csv");
    auto missing = ReadFile::TaskOpenFile("missing.csv");
    FinishIo(dup);
    ASSERT_TRUE(dup.Succeeded() && missing.Succeeded());
    EXPECT_EQ((*dup.Value())->Rows(), (Rows{{"5", "first"}, {"6", "x"}}));
    EXPECT_TRUE((*missing.Value())->Empty());
    int lines = 0;
    for (const auto& line : Log::Recent()) lines += line.find("dup.csv") != std::string::npos;
    // One duplicate row gives one line; clearing the log above keeps lines from earlier tests out
    // of the count.
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(app.LogContains("the table missing.csv is missing or damaged"));
}

TEST_F(ReadFileTest, GetTextureDecodesPicturesAndGivesAPlaceholderForMissingOnes) {
    Texture picture(3, 2);
    picture.SetPixel(2, 1, Color32{255, 0, 0, 255});
    auto png = picture.EncodeToPNG();
    WriteAsset("Texture_Language/flag_EN.png", std::string(png.begin(), png.end()));
    auto found = ReadFile::GetTexture("Texture_Language/flag_EN.png");
    auto missing = ReadFile::GetTexture("Texture_Language/none_EN.png");
    FinishIo(found);
    ASSERT_TRUE(found.Succeeded() && missing.Succeeded());
    const Texture& t = **found.Value();
    EXPECT_EQ(t.Width(), 3);
    EXPECT_EQ(t.Height(), 2);
    EXPECT_EQ(t.GetPixel(2, 1).r, 255);
    // The placeholder is known by its width of 10, against 3 for the real picture.
    EXPECT_EQ((*missing.Value())->Width(), 10);
    EXPECT_TRUE(app.LogContains("the picture Texture_Language/none_EN.png is missing or damaged"));
}

TEST_F(ReadFileTest, GetAudioClipASLogsWhatItCannotRead) {
    Log::ClearRecent();
    EXPECT_EQ(ReadFile::GetAudioClipAS("AudioClips/none.wav"), nullptr);
    EXPECT_TRUE(app.LogContains("AudioClips/none.wav"));
    // This variant takes the name without its extension, and a missing clip is null here too.
    EXPECT_EQ(ReadFile::GetAudioClip("AudioClips/none"), nullptr);
}

}  // namespace
}  // namespace globe::app
