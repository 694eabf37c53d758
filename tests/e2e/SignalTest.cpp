// SIGTERM and SIGINT sent to the real binary: a script they stop ends with the
// shell's code for the signal, and a game they stop quits as its quit button
// does, closing the store cleanly.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/SqliteStore.h"

namespace fs = std::filesystem;

namespace {

struct Stopped {
    int exitCode = -1;  // -1: killed by the signal, not ended by the game
    std::string errors;
};

// Starts velumi with args, waits until its store is open (the game is then
// running with its handlers in place), sends the signal and waits for the end.
Stopped RunAndSignal(const fs::path& dir, const std::vector<std::string>& args, const fs::path& store,
                     int signal) {
    Stopped result;
    const fs::path errors = dir / "stderr.txt";
    pid_t child = fork();
    if (child == 0) {
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        setenv("XDG_PICTURES_DIR", (dir / "pictures").c_str(), 1);
        if (FILE* err = freopen(errors.c_str(), "w", stderr); err == nullptr) _exit(120);
        std::vector<char*> argv{const_cast<char*>(VELUMI_BINARY)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(VELUMI_BINARY, argv.data());
        _exit(121);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(store.string() + ".lock") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // A little more, so that the first frames are running.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(child, signal);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    result.errors = text.str();
    return result;
}

class Signals : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = fs::temp_directory_path() / ("velumi-signal-" + name + "-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(Signals, AScriptStoppedByASignalEndsWithItsCode) {
    const fs::path store = dir_ / "scripted.db";
    std::ofstream(dir_ / "long.txt") << "store " << store.string() << "\nframes 1000000\ndump store\n";
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        fs::remove(store.string() + ".lock");
        Stopped run =
            RunAndSignal(dir_, {"--headless", "--script", (dir_ / "long.txt").string()}, store, signal);
        EXPECT_EQ(run.exitCode, 128 + signal) << run.errors;
        EXPECT_NE(run.errors.find(signal == SIGTERM ? "stopped by SIGTERM" : "stopped by SIGINT"),
                  std::string::npos)
            << run.errors;
    }
}

TEST_F(Signals, AGameStoppedByASignalQuitsAndClosesItsStore) {
    const fs::path store = dir_ / "data" / "velumi" / "velumi.db";
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        fs::remove_all(dir_ / "data");
        // The path of a window, without one: the game runs until it quits.
        Stopped run = RunAndSignal(
            dir_, {"--headless", "--frames", "100000000", "--shot", (dir_ / "last.png").string()}, store,
            signal);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        // A store closed cleanly has folded its log back into the file.
        EXPECT_FALSE(fs::exists(store.string() + "-wal"));
        engine::SqliteStore reopened(store.string());
        EXPECT_FALSE(reopened.InMemoryOnly());
        EXPECT_TRUE(reopened.HasKey("NEW_PLAYER_02"));
    }
}

}  // namespace
