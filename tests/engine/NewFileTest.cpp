/*
 * Writes small files through WriteNewFile into a folder of the test's own and reads the folder
 * back, to check that a taken name is numbered and that failure is reported. The folder is made
 * afresh before each test and removed after it. The failure test puts a plain file in the folder's
 * place.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Files.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string Read(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

class NewFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("velumi-newfile-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Write(const std::string& text, std::string* reason = nullptr) {
        return engine::Files::WriteNewFile(dir.string(), "Shot", ".png", {text.begin(), text.end()}, reason);
    }
    engine::LogCapture log;
    fs::path dir;
};

TEST_F(NewFile, ATakenNameGetsTheNextFreeNumberAndNothingIsReplaced) {
    EXPECT_EQ(Write("one"), (dir / "Shot.png").string());
    EXPECT_EQ(Write("two"), (dir / "Shot_2.png").string());
    // A gap is filled, a taken number skipped.
    std::ofstream(dir / "Shot_3.png") << "someone else's";
    EXPECT_EQ(Write("four"), (dir / "Shot_4.png").string());
    EXPECT_EQ(Read(dir / "Shot.png"), "one");
    EXPECT_EQ(Read(dir / "Shot_2.png"), "two");
    EXPECT_EQ(Read(dir / "Shot_3.png"), "someone else's");
    EXPECT_EQ(Read(dir / "Shot_4.png"), "four");
    // No temporary file stays behind.
    int count = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++count;
    EXPECT_EQ(count, 4);
}

TEST_F(NewFile, AFolderThatCannotTakeTheFileGivesTheReason) {
    std::string reason;
    fs::remove_all(dir);
    // The unnamed stream closes at the end of the statement, so the text is in the file before
    // Write runs.
    std::ofstream(dir) << "a file, not a folder";
    EXPECT_EQ(Write("x", &reason), "");
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(Read(dir), "a file, not a folder");
    fs::remove(dir);
}

}  // namespace
