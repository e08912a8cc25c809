/*
 * Checks how a dataset is loaded from an XML description with its pictures, which descriptions and
 * picture names are refused, and when stored training is reused. Most tests write a description
 * and its pictures into a scratch folder, load it and look at the targets or the error text. The
 * cache test loads the same description again and again while it damages the stored file or the
 * picture, and reads from CachedTargetCount whether training was reused. The last test skips the
 * description and trains from a picture in memory.
 */
#include "ArFixtures.h"

#include "ar/Dataset.h"
#include "ar/internal/TrainedGlobe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace globe::ar {
namespace {

// Two targets may share one picture as long as their names differ; the duplicate case in
// RefusesBrokenDescriptions covers equal names.
TEST(Dataset, LoadsTargetsWithSizesFromTheDescription) {
    test::ScratchFolder folder;
    const std::string picture = test::WriteSamplePicture(folder.Path(), "Globe");
    test::WriteText(folder.Path() / "Pack.xml", "<Dataset><ImageTarget name=\"Globe\" image=\"" + picture +
                                                    "\" width=\"0.30\"/><ImageTarget name=\"Logo\" image=\"" +
                                                    picture + "\" width=\"0.1\"/></Dataset>");
    std::string error;
    const auto dataset = Dataset::Load((folder.Path() / "Pack.xml").string(), &error);
    ASSERT_TRUE(dataset) << error;
    ASSERT_EQ(dataset->TargetCount(), 2);
    EXPECT_EQ(dataset->Target(0).name, "Globe");
    EXPECT_FLOAT_EQ(dataset->Target(0).widthMetres, 0.30f);
    // The description gives only the width; the height follows from the picture's shape: 0.30 *
    // 600 / 800 = 0.225.
    EXPECT_NEAR(dataset->Target(0).heightMetres, 0.225f, 1e-5);
    EXPECT_EQ(dataset->Target(1).name, "Logo");
    // Index 5 lies past the two targets, so the lookup has to cope with it rather than read beyond
    // the list.
    EXPECT_EQ(dataset->Target(5).name, "");
}

// The globe comes first in the description but second in the dataset: image targets take the lower
// indices whatever the order in the XML. Code that holds a target index depends on this.
TEST(Dataset, LoadsAGlobeTargetWithItsDiameterAfterTheImageTargets) {
    test::ScratchFolder folder;
    const std::string picture = test::WriteSamplePicture(folder.Path(), "Map");
    // The picture is copied in because a dataset may read pictures only from inside its own
    // folder.
    std::filesystem::copy_file(test::GlobePicturePath(), folder.Path() / "Sphere.jpg");
    test::WriteText(folder.Path() / "Pack.xml",
                    "<Dataset><GlobeTarget name=\"Globe\" image=\"Sphere.jpg\" "
                    "diameter=\"0.20\"/><ImageTarget name=\"Map\" image=\"" +
                        picture + "\" width=\"0.3\"/></Dataset>");
    std::string error;
    const auto dataset = Dataset::Load((folder.Path() / "Pack.xml").string(), &error);
    ASSERT_TRUE(dataset) << error;
    ASSERT_EQ(dataset->TargetCount(), 2);
    EXPECT_EQ(dataset->Target(0).name, "Map");
    EXPECT_FALSE(dataset->Target(0).globe);
    EXPECT_EQ(dataset->Target(1).name, "Globe");
    EXPECT_TRUE(dataset->Target(1).globe);
    // A globe has one size, so its diameter is reported as both width and height.
    EXPECT_FLOAT_EQ(dataset->Target(1).widthMetres, 0.20f);
    EXPECT_FLOAT_EQ(dataset->Target(1).heightMetres, 0.20f);
}

// Apart from the cases that break the document itself, each one spoils a single thing and keeps
// the rest valid, so a refusal points to the rule named in its label. Names must be unique across
// both kinds of target, as the last case shows.
TEST(Dataset, RefusesBrokenDescriptions) {
    test::ScratchFolder folder;
    const std::string picture = test::WriteSamplePicture(folder.Path(), "Globe");
    const auto target = [&](const std::string& attributes) { return "<ImageTarget " + attributes + "/>"; };
    const struct {
        const char* what;
        std::string xml;
    } cases[] = {
        {"not xml", "<Dataset><ImageTarget"},
        {"other root", "<Targets/>"},
        {"no target", "<Dataset/>"},
        {"no name", "<Dataset>" + target("image=\"" + picture + "\" width=\"0.3\"") + "</Dataset>"},
        {"zero width",
         "<Dataset>" + target("name=\"G\" image=\"" + picture + "\" width=\"0\"") + "</Dataset>"},
        {"text width",
         "<Dataset>" + target("name=\"G\" image=\"" + picture + "\" width=\"wide\"") + "</Dataset>"},
        {"missing picture",
         "<Dataset>" + target("name=\"G\" image=\"none.png\" width=\"0.3\"") + "</Dataset>"},
        {"duplicate", "<Dataset>" + target("name=\"G\" image=\"" + picture + "\" width=\"0.3\"") +
                          target("name=\"G\" image=\"" + picture + "\" width=\"0.3\"") + "</Dataset>"},
        {"globe with a width",
         "<Dataset><GlobeTarget name=\"B\" image=\"" + picture + "\" width=\"0.3\"/></Dataset>"},
        {"globe without picture",
         "<Dataset><GlobeTarget name=\"B\" image=\"none.jpg\" diameter=\"0.3\"/></Dataset>"},
        {"globe named as a target",
         "<Dataset>" + target("name=\"G\" image=\"" + picture + "\" width=\"0.3\"") +
             "<GlobeTarget name=\"G\" image=\"" + picture + "\" diameter=\"0.3\"/></Dataset>"},
    };
    for (const auto& c : cases) {
        // The same file is overwritten for each case, so the cases must run one after another.
        test::WriteText(folder.Path() / "Bad.xml", c.xml);
        std::string error;
        EXPECT_FALSE(Dataset::Load((folder.Path() / "Bad.xml").string(), &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // The error argument is left out here: a missing file must give a null dataset even when the
    // caller wants no text.
    EXPECT_FALSE(Dataset::Load((folder.Path() / "Absent.xml").string()));
}

// A dataset names its pictures relative to its own folder: a name leading out of it, an absolute name and
// a link out of it read as missing pictures, as every packaged name that leaves the pack does.
TEST(Dataset, PicturesAreReadOnlyFromInsideTheDatasetsFolder) {
    namespace fs = std::filesystem;
    test::ScratchFolder folder;
    const fs::path pack = folder.Path() / "pack";
    fs::create_directories(pack);
    // This picture is real and readable, and it lies one level above the pack. The three refused
    // cases all lead to it, so only its place can be the reason for the refusal.
    const std::string outside = test::WriteSamplePicture(folder.Path(), "Outside");
    const std::string inside = test::WriteSamplePicture(pack, "Inside");
    // The link itself lies inside the pack, so a check of the name alone would let it pass; the
    // place it leads to has to be checked.
    fs::create_symlink(folder.Path() / outside, pack / "Link.png");
    const struct {
        std::string image;
        bool loads;
    } cases[] = {{inside, true},
                 {"../" + outside, false},
                 {(folder.Path() / outside).string(), false},
                 {"Link.png", false}};
    for (const auto& c : cases) {
        test::WriteText(pack / "Pack.xml", "<Dataset><ImageTarget name=\"G\" image=\"" + c.image +
                                               "\" width=\"0.3\"/></Dataset>");
        std::string error;
        DatasetLoadOptions options;
        // With the cache off, each case depends on reading its picture and not on training kept
        // from an earlier load.
        options.useCache = false;
        EXPECT_EQ(Dataset::Load((pack / "Pack.xml").string(), &error, options) != nullptr, c.loads)
            << c.image << ": " << error;
    }
}

// Each kind of target goes through the same steps, with the expected number of cached targets
// after each load: first load 0, second 1, after damage 0, after the rebuild 1, after cutting the
// file 0, after changing the picture 0. Every load must still succeed, so a bad cache file costs a
// new training and never the dataset.
TEST(Dataset, SecondLoadComesFromTheCacheAndADamagedCacheIsRebuilt) {
    for (const bool globe : {false, true}) {
        SCOPED_TRACE(globe ? "globe target" : "image target");
        test::ScratchFolder folder;
        std::string picture = "Sphere.jpg";
        if (globe)
            std::filesystem::copy_file(test::GlobePicturePath(), folder.Path() / picture);
        else
            picture = test::WriteSamplePicture(folder.Path(), "Globe");
        const auto xml = folder.Path() / "Pack.xml";
        const std::string description = globe ? "<Dataset><GlobeTarget name=\"Globe\" image=\"" + picture +
                                                    "\" diameter=\"0.3\"/></Dataset>"
                                              : "<Dataset><ImageTarget name=\"Globe\" image=\"" + picture +
                                                    "\" width=\"0.3\"/></Dataset>";
        test::WriteText(xml, description);
        DatasetLoadOptions options;
        // A cache folder inside the new scratch folder makes sure the first load finds nothing
        // stored.
        options.cacheFolder = (folder.Path() / "cache").string();

        const auto first = Dataset::Load(xml.string(), nullptr, options);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->CachedTargetCount(), 0);
        const auto second = Dataset::Load(xml.string(), nullptr, options);
        ASSERT_TRUE(second);
        EXPECT_EQ(second->CachedTargetCount(), 1);
        if (globe) {
            // The cached training is the training itself, feature for feature.
            const TrainedGlobe& a = *first->TrainedGlobes().at(0);
            const TrainedGlobe& b = *second->TrainedGlobes().at(0);
            ASSERT_EQ(a.points.size(), b.points.size());
            // The lower bound keeps the comparison from passing on two nearly empty trainings, and
            // it makes the calls to back() below valid.
            ASSERT_GT(a.points.size(), 1000u);
            // The Hamming norm counts the bits that differ, so 0 means identical descriptors.
            EXPECT_EQ(cv::norm(a.descriptors, b.descriptors, cv::NORM_HAMMING), 0);
            EXPECT_EQ(a.points.back(), b.points.back());
            EXPECT_EQ(a.places.back(), b.places.back());
            EXPECT_EQ(a.levels.size(), b.levels.size());
        }

        std::filesystem::path cacheFile;
        // With a single target one file is expected here. Its path is used again for the cut
        // further down, which relies on the rebuild writing to the same name.
        for (const auto& entry : std::filesystem::directory_iterator(options.cacheFolder))
            cacheFile = entry.path();
        ASSERT_FALSE(cacheFile.empty());
        {
            // Opening for both reading and writing keeps the existing content, where writing alone
            // would empty the file. The enclosing block closes the stream, so the bytes are on
            // disk before the next load.
            std::fstream damage(cacheFile, std::ios::in | std::ios::out | std::ios::binary);
            // Bytes 40 to 47 are overwritten and the file keeps its length, so a check of the size
            // alone would not notice the damage.
            damage.seekp(40);
            damage.write("garbage!", 8);
        }
        const auto third = Dataset::Load(xml.string(), nullptr, options);
        ASSERT_TRUE(third);
        EXPECT_EQ(third->CachedTargetCount(), 0);
        // This load shows that the one before it not only trained again but also replaced the
        // damaged file.
        const auto fourth = Dataset::Load(xml.string(), nullptr, options);
        ASSERT_TRUE(fourth);
        EXPECT_EQ(fourth->CachedTargetCount(), 1);
        // A cut-off file is a miss too.
        std::filesystem::resize_file(cacheFile, std::filesystem::file_size(cacheFile) / 2);
        const auto cut = Dataset::Load(xml.string(), nullptr, options);
        ASSERT_TRUE(cut);
        EXPECT_EQ(cut->CachedTargetCount(), 0);

        // A changed picture under the same name must not reuse the old training.
        {
            // Appending leaves the picture readable, so the load must work, but the file's content
            // is no longer what the stored training was made from.
            std::ofstream append(folder.Path() / picture, std::ios::app | std::ios::binary);
            append << "trailing bytes change the content hash";
        }
        const auto changed = Dataset::Load(xml.string(), nullptr, options);
        ASSERT_TRUE(changed);
        EXPECT_EQ(changed->CachedTargetCount(), 0);
    }
}

// A null dataset is the only sign of refusal here. The width must be above zero, because the
// target's size in metres is derived from it.
TEST(Dataset, FromPictureRefusesEmptyPicturesAndBadWidths) {
    EXPECT_FALSE(Dataset::FromPicture("G", Image{}, 0.3f));
    EXPECT_FALSE(Dataset::FromPicture("G", test::SamplePicture(), 0.0f));
    EXPECT_FALSE(Dataset::FromPicture("G", test::SamplePicture(), -1.0f));
}

}  // namespace
}  // namespace globe::ar
