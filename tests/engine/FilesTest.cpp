/*
 * Runs the file helpers against a real temporary folder, made anew for each test and deleted with
 * its contents afterwards. Failures are checked by the returned value and by the reason given,
 * which writes and folder creation put in the log and reads hand back through out-parameters.
 */
#include "engine/Files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "support/WithoutWriteRights.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class FilesTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(testing::TempDir()) / "velumi-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const char* name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

TEST_F(FilesTest, AWriteRefusesATargetThatIsNotARegularFile) {
    fs::create_directory(Path("folder.png"));
    ASSERT_EQ(mkfifo(Path("pipe.png").c_str(), 0644), 0);
    for (const char* name : {"folder.png", "pipe.png"}) {
        SCOPED_TRACE(name);
        // symlink_status looks at the entry itself; comparing its type before and after shows that
        // the refused write did not replace the folder or pipe with a file.
        const fs::file_type type = fs::symlink_status(Path(name)).type();
        LogCapture log;
        EXPECT_FALSE(Files::WriteFile(Path(name), {1, 2, 3}));
        EXPECT_TRUE(log.Has("Could not write " + Path(name) + ": it is not a regular file"));
        EXPECT_EQ(fs::symlink_status(Path(name)).type(), type);
    }
    // Nothing of ours is left behind either.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);

    ASSERT_TRUE(Files::WriteFile(Path("kept.png"), {1, 2, 3}));
    // The second write is shorter: the file must end up as {4, 5}, with no 3 left from the first.
    // The read limit of 2 equals its size, which is allowed.
    ASSERT_TRUE(Files::WriteFile(Path("kept.png"), {4, 5}));
    EXPECT_EQ(*Files::ReadFile(Path("kept.png"), 2), (std::vector<uint8_t>{4, 5}));
}

TEST_F(FilesTest, ReadsAreBoundedAndSayWhyTheyFail) {
    std::ofstream(Path("four.bin")) << "abcd";
    fs::create_directory(Path("folder"));
    struct Case {
        std::string path;
        size_t limit;
        std::string reason;  // empty: the read succeeds
        bool missing;
    };
    // The limit is inclusive: four bytes pass at 4 and fail at 3. /dev/zero has no end, so that
    // read has to stop because of the limit.
    const std::vector<Case> cases = {
        {Path("four.bin"), 4, "", false},
        {Path("four.bin"), 3, "it is larger than 3 bytes", false},
        {"/dev/zero", 1000, "it is larger than 1000 bytes", false},
        {Path("folder"), 1000, "Is a directory", false},
        {Path("none.bin"), 1000, "No such file or directory", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " within " + std::to_string(c.limit));
        std::string reason;
        // Starts as the opposite of the expected value, so the check passes only if ReadFile sets
        // it, on success too.
        bool missing = !c.missing;
        auto bytes = Files::ReadFile(c.path, c.limit, &reason, &missing);
        EXPECT_EQ(bytes.has_value(), c.reason.empty());
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(missing, c.missing);
    }
    // Empty input is a success with no bytes, not an absent result.
    EXPECT_EQ(Files::ReadFile("/dev/null", 10)->size(), 0u);
}

// The reason of a folder or file that cannot be made is the real one, not
// the "No such file or directory" of looking for it afterwards.
TEST_F(FilesTest, AFolderThatCannotBeWrittenSaysPermissionDenied) {
    // The callback returns the first problem as text, or an empty string when each step behaved.
    const std::string problem = WithoutWriteRights(dir_, true, [&]() -> std::string {
        LogCapture log;
        if (Files::EnsureDir(Path("Velumi"))) return "made a folder without the right to";
        if (!log.Has("Could not create the folder " + Path("Velumi") + ": Permission denied"))
            return "logged: " + (log.Lines().empty() ? std::string("nothing") : log.Lines().front().text);
        if (Files::WriteFile(Path("shot.png"), {1})) return "wrote a file without the right to";
        if (!log.Has("Could not write " + Path("shot.png") + ": Permission denied"))
            return "logged: " + log.Lines().back().text;
        return {};
    });
    EXPECT_EQ(problem, "");
}

}  // namespace
}  // namespace engine
