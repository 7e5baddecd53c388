// The pictures of the forms as files: a picture is shown, and anything else in its place (no
// file, bytes that are no picture, a pipe) leaves its name as text, the pipe without being opened.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "scenario/globals.h"
#include "shell/intro_picture.h"
#include "tests/platform/sys/temp_folder.h"
#include "tests/support/fed_pipe.h"
#include "tests/support/flipping_name.h"

namespace {

TEST(PictureFilesTest, APictureIsShownAndAnythingElseLeavesItsName) {
    TempFolder dir;
    const std::string before = ProgramFolder;
    ProgramFolder = dir.path();
    ASSERT_TRUE(sys::MakeFolder(dir / "pictures"));
    const std::string shipped = std::string(OMBRIX_PROGRAM_DIR) + "/pictures/smokestack.jpg";
    ASSERT_TRUE(sys::CopyBytes(shipped, dir / "pictures/smokestack.jpg"));
    std::ofstream(dir / "pictures/damaged.jpg") << "not a picture";
    // 264 bytes of a PNG file whose text chunk claims 1,768,831,525 bytes: read at once.
    ASSERT_TRUE(sys::CopyBytes(
        OMBRIX_SOURCE_DIR "/tests/fuzz/pictures/corpus/text_claims_1768831525.png",
        dir / "pictures/claims.jpg"));
    const std::string bytes = *sys::ReadWholeFile(shipped);
    FedPipe pipe(dir / "pictures/pipe.jpg", bytes);
    ASSERT_TRUE(pipe.Made());

    struct Case {
        const char* file;
        bool shown;
    };
    const Case cases[] = {
        {"pictures/smokestack.jpg", true},
        {"pictures/missing.jpg", false},
        {"pictures/damaged.jpg", false},
        {"pictures/pipe.jpg", false},
        {"pictures/claims.jpg", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto start = std::chrono::steady_clock::now();
        TImage image(c.file);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_EQ(image.HasPicture(), c.shown);
        EXPECT_EQ(image.text().toStdString(), c.shown ? "" : sys::FileNamePart(c.file));
    }
    EXPECT_FALSE(pipe.Fed());
    ProgramFolder = before;
}

// A pipe given the picture's name after a look at it: the form shows the picture or its name,
// at once, and never waits for a writer.
TEST(PictureFilesTest, APipeSwappedInBeforeTheOpenNeverKeepsTheFormWaiting) {
    TempFolder dir;
    const std::string before = ProgramFolder;
    ProgramFolder = dir.path();
    ASSERT_TRUE(sys::MakeFolder(dir / "pictures"));
    const std::string shipped = std::string(OMBRIX_PROGRAM_DIR) + "/pictures/smokestack.jpg";
    FlippingName name(dir / "pictures/flip.jpg", dir / "pictures/pipe",
                      *sys::ReadWholeFile(shipped));
    ASSERT_TRUE(name.Made());
    EXPECT_FALSE(name.AnyReadWaited([] {
        TImage image("pictures/flip.jpg");
        EXPECT_TRUE(image.HasPicture() || image.text() == "flip.jpg");
    }));
    ProgramFolder = before;
}

}  // namespace
