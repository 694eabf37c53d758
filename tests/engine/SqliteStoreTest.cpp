#include "engine/SqliteStore.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <random>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "support/ScopedEnv.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;


std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A raw connection standing in for another program holding the file.
struct OtherConnection {
    sqlite3* db = nullptr;
    explicit OtherConnection(const fs::path& path) { sqlite3_open(path.c_str(), &db); }
    ~OtherConnection() { sqlite3_close(db); }
    int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
};

class SqliteStoreTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(testing::TempDir()) / "velumi-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = dir_ / "velumi.db";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The moved store files themselves, without the logs that go along.
    std::vector<fs::path> BrokenFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            const bool log = name.ends_with("-wal") || name.ends_with("-shm");
            if (name.rfind("velumi.db.broken-", 0) == 0 && !log) found.push_back(entry.path());
        }
        return found;
    }

    fs::path dir_;
    fs::path path_;
};

struct TextCase {
    std::string key;
    std::string value;
};

TEST_F(SqliteStoreTest, TextsAndIntegersSurviveReopening) {
    const std::vector<TextCase> texts = {
        {"CHAR_SAVE_NAME_01", "Mina"},
        {"it's \"quoted\"", "O'Brien said \"hi\""},
        {"'; DROP TABLE kv; --", "'); DELETE FROM kv; --"},
        {"이름_名前_ชื่อ", "캐릭터 ☆ 角色 ตัวละคร 🎀"},
        {"", "value under the empty key"},
        {"EMPTY_VALUE", ""},
        {"WITH_NUL", std::string("a\0b", 3)},
        {"PERCENT %s %d ?1", "? ?2 :name @x $y"},
    };
    const std::vector<std::pair<std::string, int32_t>> ints = {
        {"BGM_CHK", 1},
        {"ZERO", 0},
        {"NEGATIVE", -1},
        {"MIN", std::numeric_limits<int32_t>::min()},
        {"MAX", std::numeric_limits<int32_t>::max()},
    };

    {
        SqliteStore store(path_.string());
        ASSERT_FALSE(store.InMemoryOnly());
        for (const auto& t : texts) store.SetString(t.key, t.value);
        for (const auto& [key, value] : ints) store.SetInt(key, value);
    }
    SqliteStore store(path_.string());
    for (const auto& t : texts) {
        EXPECT_TRUE(store.HasKey(t.key)) << t.key;
        EXPECT_EQ(store.GetString(t.key, "default"), t.value) << t.key;
    }
    for (const auto& [key, value] : ints) EXPECT_EQ(store.GetInt(key, 7), value) << key;

    // The injection texts stayed data: every key is still there.
    OtherConnection raw(path_);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(raw.db, "SELECT count(*) FROM kv", -1, &count, nullptr);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), static_cast<int>(texts.size() + ints.size()));
    sqlite3_finalize(count);
}

TEST_F(SqliteStoreTest, AKeyHoldsOneTypeAndTheOtherReadsAsDefault) {
    SqliteStore store(path_.string());
    store.SetInt("NUMBER", 42);
    store.SetString("TEXT", "17");
    EXPECT_EQ(store.GetString("NUMBER", "none"), "none");
    EXPECT_EQ(store.GetInt("TEXT", -5), -5);

    // Writing the other type replaces the value and its type.
    store.SetString("NUMBER", "now a text");
    EXPECT_EQ(store.GetInt("NUMBER", 3), 3);
    EXPECT_EQ(store.GetString("NUMBER"), "now a text");

    EXPECT_FALSE(store.HasKey("ABSENT"));
    EXPECT_EQ(store.GetInt("ABSENT"), 0);
    EXPECT_EQ(store.GetString("ABSENT"), "");
    EXPECT_EQ(store.GetInt("ABSENT", 9), 9);
}

TEST_F(SqliteStoreTest, DeleteKeyAndDeleteAll) {
    SqliteStore store(path_.string());
    store.SetInt("A", 1);
    store.SetString("B", "b");
    store.DeleteKey("A");
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_TRUE(store.HasKey("B"));
    store.SetInt("C", 3);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("B"));
    EXPECT_FALSE(store.HasKey("C"));
}

TEST_F(SqliteStoreTest, EachWriteCommitsAndAGroupCommitsOnce) {
    SqliteStore store(path_.string());
    store.SetInt("A", 1);
    store.SetString("B", "b");
    EXPECT_EQ(store.CommitCount(), 2);

    {
        StoreGroup outer(store);
        for (int i = 0; i < 12; ++i) store.SetInt("SLOT_" + std::to_string(i), i);
        {
            StoreGroup inner(store);
            for (int i = 12; i < 24; ++i) store.SetString("SLOT_" + std::to_string(i), "x");
        }
        EXPECT_EQ(store.CommitCount(), 2) << "the inner group must not commit";
        EXPECT_EQ(store.GetInt("SLOT_5"), 5) << "a group reads its own writes";
    }
    EXPECT_EQ(store.CommitCount(), 3);

    { StoreGroup empty(store); }
    EXPECT_EQ(store.CommitCount(), 3);

    SqliteStore reopened(path_.string());
    EXPECT_EQ(reopened.GetInt("SLOT_11"), 11);
    EXPECT_EQ(reopened.GetString("SLOT_23"), "x");
}

TEST_F(SqliteStoreTest, AGroupLeftOpenWhenTheStoreGoesLeavesTheOldValues) {
    {
        SqliteStore store(path_.string());
        store.SetInt("VALUE", 1);
        store.SetString("VALUE_encryption_check", "old");
    }
    {
        LogCapture log;
        auto store = std::make_unique<SqliteStore>(path_.string());
        store->BeginGroup();
        store->SetInt("VALUE", 2);
        store->SetString("VALUE_encryption_check", "new");
        store->SetInt("ADDED", 1);
        EXPECT_EQ(store->CommitCount(), 0);
        store.reset();
        EXPECT_TRUE(log.Has("Store closed inside an unfinished group; its writes were not saved"));
    }
    SqliteStore store(path_.string());
    EXPECT_EQ(store.GetInt("VALUE"), 1);
    EXPECT_EQ(store.GetString("VALUE_encryption_check"), "old");
    EXPECT_FALSE(store.HasKey("ADDED"));
}

TEST_F(SqliteStoreTest, AProcessKilledInsideAGroupLeavesTheOldValues) {
    {
        SqliteStore store(path_.string());
        for (int i = 0; i < 24; ++i) store.SetString("SLOT_" + std::to_string(i), "old");
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SqliteStore store(path_.string());
        store.BeginGroup();
        // Large enough that SQLite spills pages into the log before the commit.
        const std::string big(256 * 1024, 'n');
        for (int i = 0; i < 24; ++i) store.SetString("SLOT_" + std::to_string(i), big);
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    SqliteStore store(path_.string());
    ASSERT_FALSE(store.InMemoryOnly());
    for (int i = 0; i < 24; ++i) EXPECT_EQ(store.GetString("SLOT_" + std::to_string(i)), "old");
}

std::string RandomBytes(size_t size) {
    std::mt19937 random(1234);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

struct DamagedCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

TEST_F(SqliteStoreTest, ADamagedFileIsMovedAsideUnchangedAndAFreshStoreIsUsed) {
    const std::vector<DamagedCase> cases = {
        {"text file", [](const fs::path& p) { WriteFile(p, "these are not the saves you want\n"); }},
        {"random bytes", [](const fs::path& p) { WriteFile(p, RandomBytes(8192)); }},
        {"store with damaged pages",
         [](const fs::path& p) {
             {
                 SqliteStore store(p.string());
                 StoreGroup group(store);
                 for (int i = 0; i < 400; ++i)
                     store.SetString("KEY_" + std::to_string(i), std::string(200, 'v'));
             }
             std::string bytes = ReadFile(p);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
             WriteFile(p, bytes);
         }},
    };

    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.make(path_);
        const std::string original = ReadFile(path_);

        LogCapture log;
        {
            SqliteStore store(path_.string());
            EXPECT_FALSE(store.InMemoryOnly());
            ASSERT_EQ(BrokenFiles().size(), 1u);
            const fs::path moved = BrokenFiles().front();
            EXPECT_EQ(store.MovedAsidePath(), moved.string());
            EXPECT_EQ(ReadFile(moved), original);

            const std::vector<Log::Line> lines = log.Lines();
            ASSERT_EQ(lines.size(), 1u);
            const Log::Line& line = lines.front();
            EXPECT_EQ(line.level, Log::Level::Error);
            const std::string prefix = "Store file " + path_.string() + " is damaged (";
            const std::string suffix =
                "); moved it aside to " + moved.string() + " and started a fresh store";
            EXPECT_EQ(line.text.substr(0, prefix.size()), prefix) << line.text;
            EXPECT_TRUE(line.text.size() > suffix.size() &&
                        line.text.substr(line.text.size() - suffix.size()) == suffix)
                << line.text;

            EXPECT_FALSE(store.HasKey("KEY_1"));
            store.SetInt("BGM_CHK", 1);
        }
        SqliteStore reopened(path_.string());
        EXPECT_EQ(reopened.GetInt("BGM_CHK"), 1);
        EXPECT_TRUE(reopened.MovedAsidePath().empty());
    }
}

TEST_F(SqliteStoreTest, ALogLeftBesideADamagedFileGoesAsideWithIt) {
    WriteFile(path_, "not a database");
    WriteFile(path_.string() + "-wal", "its log");
    SqliteStore store(path_.string());
    ASSERT_FALSE(store.MovedAsidePath().empty());
    EXPECT_EQ(ReadFile(store.MovedAsidePath() + "-wal"), "its log");
    store.SetInt("A", 1);
    EXPECT_EQ(store.GetInt("A"), 1);
}

TEST_F(SqliteStoreTest, AFileHeldByAnotherProcessIsLeftAloneAndTheRunUsesMemory) {
    {
        SqliteStore store(path_.string());
        store.SetInt("SPECIAL_POINT", 300);
    }
    const std::string log = [&] {
        OtherConnection other(path_);
        EXPECT_EQ(other.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                             "UPDATE kv SET value = value WHERE key = 'SPECIAL_POINT'"),
                  SQLITE_OK);
        LogCapture capture;
        SqliteStore store(path_.string(), 20ms);
        EXPECT_TRUE(store.InMemoryOnly());
        EXPECT_TRUE(BrokenFiles().empty());
        EXPECT_EQ(store.GetInt("SPECIAL_POINT"), 0);
        store.SetInt("SPECIAL_POINT", 5);
        EXPECT_EQ(store.GetInt("SPECIAL_POINT"), 5);
        other.Exec("ROLLBACK");
        return capture.Lines().empty() ? std::string() : capture.Lines().front().text;
    }();
    EXPECT_EQ(log.rfind("Store file " + path_.string() + " is not available (", 0), 0u) << log;

    SqliteStore store(path_.string());
    EXPECT_FALSE(store.InMemoryOnly());
    EXPECT_EQ(store.GetInt("SPECIAL_POINT"), 300);
}

TEST_F(SqliteStoreTest, AFolderThatCannotBeMadeFallsBackToMemory) {
    WriteFile(dir_ / "blocker", "a file where the folder should be");
    LogCapture log;
    SqliteStore store((dir_ / "blocker" / "velumi" / "velumi.db").string());
    EXPECT_TRUE(store.InMemoryOnly());
    const std::vector<Log::Line> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front().level, Log::Level::Error);
    store.SetString("NAME", "kept for the run");
    EXPECT_EQ(store.GetString("NAME"), "kept for the run");
    EXPECT_EQ(ReadFile(dir_ / "blocker"), "a file where the folder should be");
}

TEST_F(SqliteStoreTest, AFailedWriteIsLoggedAndAGroupLandsWholeOrNotAtAll) {
    SqliteStore store(path_.string(), 20ms);
    store.SetInt("A", 1);
    LogCapture log;
    {
        OtherConnection other(path_);
        ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
        store.SetInt("A", 2);
        EXPECT_EQ(store.GetInt("A"), 1);
        EXPECT_TRUE(log.Has("Store write failed (set A): database is locked"));

        store.BeginGroup();
        store.SetInt("A", 3);  // fails: the other program still holds the file
        other.Exec("ROLLBACK");
        store.SetInt("B", 3);  // would succeed alone, but its group is lost
        store.CommitGroup();
    }
    EXPECT_TRUE(log.Has("Store group dropped: none of its writes were saved"));
    EXPECT_EQ(store.GetInt("A"), 1);
    EXPECT_FALSE(store.HasKey("B"));
    EXPECT_EQ(store.CommitCount(), 1);

    store.SetInt("B", 4);
    EXPECT_EQ(store.GetInt("B"), 4);
}

TEST(SqliteStoreDefaultPath, FollowsXdgDataHomeElseHome) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv data("XDG_DATA_HOME", "/data/share");
        EXPECT_EQ(SqliteStore::DefaultPath(), "/data/share/velumi/velumi.db");
    }
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/share"}) {
        ScopedEnv data("XDG_DATA_HOME", ignored);
        EXPECT_EQ(SqliteStore::DefaultPath(), "/home/player/.local/share/velumi/velumi.db");
    }
}

TEST_F(SqliteStoreTest, CurrentOpensTheDefaultStoreOnFirstUse) {
    ScopedEnv data("XDG_DATA_HOME", dir_.c_str());
    KeyValueStore::SetCurrent(nullptr);
    EXPECT_FALSE(KeyValueStore::HasCurrent());
    KeyValueStore::Current().SetInt("NEW_PLAYER_01", 1);
    EXPECT_TRUE(KeyValueStore::HasCurrent());
    EXPECT_TRUE(fs::exists(dir_ / "velumi" / "velumi.db"));

    auto memory = std::make_unique<MemoryStore>();
    MemoryStore* raw = memory.get();
    KeyValueStore::SetCurrent(std::move(memory));
    EXPECT_EQ(&KeyValueStore::Current(), raw);
    KeyValueStore::SetCurrent(nullptr);

    SqliteStore store((dir_ / "velumi" / "velumi.db").string());
    EXPECT_EQ(store.GetInt("NEW_PLAYER_01"), 1);
}

}  // namespace
}  // namespace engine
