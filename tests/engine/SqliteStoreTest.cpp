/*
 * Exercises SqliteStore on real files: values, grouped writes, crashes, damaged or locked files,
 * missing write rights and a full disk. Tests mostly write with one store, close it and open
 * another on the same path, because a second store on a file still held by the first falls back to
 * memory. Raw SQLite connections, child processes and changed rights set up the trouble, while
 * LogCapture, InMemoryOnly and MovedAsidePath show how the store reacted. Two rules run through
 * the tests: a group lands whole or not at all, and a file the store cannot use is left as it is
 * or moved aside with its contents intact.
 */
#include "engine/SqliteStore.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "support/ScopedEnv.h"
#include "support/WithoutWriteRights.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A file that cannot be opened reads as an empty text, so a comparison with known contents also
// catches a missing file.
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
    // Takes several statements separated by semicolons and returns SQLite's result code, which
    // stays SQLITE_OK only if they all succeed.
    int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
};

class SqliteStoreTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so the text has to be writable,
        // and the result is read back from the same variable.
        std::string pattern = (fs::path(testing::TempDir()) / "velumi-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // Nothing is created here yet; a test's first store makes the file, or the test puts
        // something else in its place.
        path_ = dir_ / "velumi.db";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The moved store files themselves, without the logs that go along.
    std::vector<fs::path> BrokenFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            const bool log = name.ends_with("-wal") || name.ends_with("-shm");
            // rfind with position 0 looks at the start of the name only, which makes this a prefix
            // test.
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
    // Keys and values with quotes, SQL, placeholders and several scripts must come back unchanged.
    // The text with a NUL inside is built with its length, since a plain literal would end at that
    // byte.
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
        // Rules out the fallback to memory, which would accept the writes and lose them at the end
        // of the block.
        ASSERT_FALSE(store.InMemoryOnly());
        for (const auto& t : texts) store.SetString(t.key, t.value);
        for (const auto& [key, value] : ints) store.SetInt(key, value);
    }
    // Opened after the block has closed the first store, so the values can come from nowhere but
    // the file.
    SqliteStore store(path_.string());
    for (const auto& t : texts) {
        EXPECT_TRUE(store.HasKey(t.key)) << t.key;
        EXPECT_EQ(store.GetString(t.key, "default"), t.value) << t.key;
    }
    // The default 7 is none of the stored numbers, so a missing key cannot pass for a value.
    for (const auto& [key, value] : ints) EXPECT_EQ(store.GetInt(key, 7), value) << key;

    // The injection texts stayed data: every key is still there.
    OtherConnection raw(path_);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(raw.db, "SELECT count(*) FROM kv", -1, &count, nullptr);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    // 8 texts and 5 integers make 13 rows; a statement slipped in through a key or a value would
    // have changed that number.
    EXPECT_EQ(sqlite3_column_int(count, 0), static_cast<int>(texts.size() + ints.size()));
    sqlite3_finalize(count);
}

TEST_F(SqliteStoreTest, AKeyHoldsOneTypeAndTheOtherReadsAsDefault) {
    SqliteStore store(path_.string());
    store.SetInt("NUMBER", 42);
    // A text of digits is still a text: GetInt gives the caller's default and does not convert it
    // to 17.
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
    // Written after the single delete, so that DeleteAll has two keys to remove.
    store.SetInt("C", 3);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("B"));
    EXPECT_FALSE(store.HasKey("C"));
}

TEST_F(SqliteStoreTest, EachWriteCommitsAndAGroupCommitsOnce) {
    SqliteStore store(path_.string());
    store.SetInt("A", 1);
    store.SetString("B", "b");
    // Outside a group a write is its own commit, so two writes make 2.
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
    // The 24 writes of both groups land together when the outer one ends, which adds a single
    // commit.
    EXPECT_EQ(store.CommitCount(), 3);

    { StoreGroup empty(store); }
    // A group without writes does not count as a commit.
    EXPECT_EQ(store.CommitCount(), 3);

    // The first store is still open, so this one reads what has been committed to the file by
    // then.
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
        // Begun by hand rather than with a StoreGroup, so nothing ends the group before the store
        // is destroyed.
        store->BeginGroup();
        store->SetInt("VALUE", 2);
        store->SetString("VALUE_encryption_check", "new");
        store->SetInt("ADDED", 1);
        // The count belongs to the store object, not to the file: the two commits of the earlier
        // store are not in it.
        EXPECT_EQ(store->CommitCount(), 0);
        // Closes the store while the log is still being captured, so that its warning can be
        // checked.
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
    // The store above is closed before the fork, because an SQLite connection must not be carried
    // into a child process.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SqliteStore store(path_.string());
        store.BeginGroup();
        // Large enough that SQLite spills pages into the log before the commit.
        const std::string big(256 * 1024, 'n');
        for (int i = 0; i < 24; ++i) store.SetString("SLOT_" + std::to_string(i), big);
        // SIGKILL cannot be caught, so no destructor gets to roll the group back; the file is left
        // as a crash would leave it.
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Makes sure that the child died by the signal; an ordinary exit would mean that it was not
    // killed inside the group.
    ASSERT_TRUE(WIFSIGNALED(status));

    SqliteStore store(path_.string());
    ASSERT_FALSE(store.InMemoryOnly());
    // On opening, SQLite passes over the log's uncommitted pages, so the 6 MiB of new text leave
    // no trace in the values.
    for (int i = 0; i < 24; ++i) EXPECT_EQ(store.GetString("SLOT_" + std::to_string(i)), "old");
}

std::string RandomBytes(size_t size) {
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(1234);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

// One way to put an unusable file at the store's path, with the name that a failure is reported
// under.
struct DamagedCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

// In each case the store must move the file aside byte for byte, log one error and go on with an
// empty file store at the original path.
TEST_F(SqliteStoreTest, ADamagedFileIsMovedAsideUnchangedAndAFreshStoreIsUsed) {
    const std::vector<DamagedCase> cases = {
        {"text file", [](const fs::path& p) { WriteFile(p, "these are not the saves you want\n"); }},
        {"random bytes", [](const fs::path& p) { WriteFile(p, RandomBytes(8192)); }},
        {"store with damaged pages",
         [](const fs::path& p) {
             {
                 SqliteStore store(p.string());
                 // One group puts the 400 writes into a single commit instead of 400.
                 StoreGroup group(store);
                 for (int i = 0; i < 400; ++i)
                     store.SetString("KEY_" + std::to_string(i), std::string(200, 'v'));
             }
             std::string bytes = ReadFile(p);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // Overwrites bytes 4096 to 12287 and leaves the start with SQLite's header alone, so
             // the file still passes for a database and the damage shows only when its contents
             // are checked.
             for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
             WriteFile(p, bytes);
         }},
        // Another program's databases, in the rollback journal mode they were
        // made in: switching them to our log mode would change their header.
        {"database of another program",
         [](const fs::path& p) {
             OtherConnection other(p);
             ASSERT_EQ(other.Exec("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT);"
                                  "INSERT INTO notes (body) VALUES ('keep me')"),
                       SQLITE_OK);
         }},
        {"kv table of another shape",
         [](const fs::path& p) {
             OtherConnection other(p);
             ASSERT_EQ(other.Exec("CREATE TABLE kv (name TEXT, data BLOB, stamp INTEGER)"), SQLITE_OK);
         }},
    };

    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the folder between cases, since a file moved aside earlier would spoil the count
        // of one below.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.make(path_);
        // Taken before the store opens the path, so that even a changed header byte would show.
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
            // The reason in brackets differs from case to case, so the line is matched by what
            // stands before and after it.
            EXPECT_EQ(line.text.substr(0, prefix.size()), prefix) << line.text;
            EXPECT_TRUE(line.text.size() > suffix.size() &&
                        line.text.substr(line.text.size() - suffix.size()) == suffix)
                << line.text;

            // Nothing is salvaged from the damaged file: KEY_1 was written in the damaged pages
            // case and is absent from the fresh store.
            EXPECT_FALSE(store.HasKey("KEY_1"));
            store.SetInt("BGM_CHK", 1);
        }
        SqliteStore reopened(path_.string());
        EXPECT_EQ(reopened.GetInt("BGM_CHK"), 1);
        // The fresh file opens normally the next time, so nothing more is moved.
        EXPECT_TRUE(reopened.MovedAsidePath().empty());
    }
}

TEST_F(SqliteStoreTest, ALogLeftBesideADamagedFileGoesAsideWithIt) {
    WriteFile(path_, "not a database");
    // SQLite finds a log by its name, so one left in place would sit beside the fresh store as if
    // it belonged to it.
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
    // A lambda, so that the other connection and the log capture are gone before the file is
    // opened again below; just the log text is carried out.
    const std::string log = [&] {
        OtherConnection other(path_);
        // In the log mode readers normally pass a writer, so an exclusive transaction alone would
        // not keep the store out; the exclusive locking mode does.
        EXPECT_EQ(other.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                             "UPDATE kv SET value = value WHERE key = 'SPECIAL_POINT'"),
                  SQLITE_OK);
        LogCapture capture;
        // The second argument bounds the wait for the lock; 20 milliseconds keep the test short.
        SqliteStore store(path_.string(), 20ms);
        EXPECT_TRUE(store.InMemoryOnly());
        // A locked file is not a damaged one and must not be moved from under its user.
        EXPECT_TRUE(BrokenFiles().empty());
        // The file could not be read, so the run starts from an empty memory store and the 300 is
        // not seen until the lock is gone.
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
    // A plain file in the place of a parent folder makes the creation fail whatever rights the
    // test runs with.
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

TEST_F(SqliteStoreTest, AfterTheFirstBusyWriteTheRunKeepsItsChangesInMemory) {
    {
        SqliteStore store(path_.string());
        store.SetInt("A", 1);
    }
    SqliteStore store(path_.string(), 20ms);
    LogCapture log;
    {
        OtherConnection other(path_);
        // Takes the write lock while reading stays possible, and holds it without changing a row.
        ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
        // Waits out the 20 milliseconds, fails, and turns the store to memory with this very
        // change kept.
        store.SetInt("A", 2);
        EXPECT_TRUE(store.InMemoryOnly()) << "later writes must not wait on the lock again";
        EXPECT_FALSE(store.MemoryOnlyReason().empty());
        {
            // Groups have to go on working in memory after the switch.
            StoreGroup group(store);
            store.SetInt("B", 3);
            store.SetString("B_check", "b");
        }
        store.DeleteKey("A");
        store.SetInt("A", 4);
        other.Exec("ROLLBACK");
    }
    // Memory goes on counting although the lock has been released: a store that has given up its
    // file does not return to it during the run.
    EXPECT_EQ(store.GetInt("A"), 4);
    EXPECT_EQ(store.GetInt("B"), 3);
    EXPECT_EQ(store.GetString("B_check"), "b");
    const std::vector<Log::Line> lines = log.Lines();
    // Just the first failure is logged; the later writes no longer touch the file and add no
    // lines.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(
        lines.front().text,
        "Store write failed (set A): database is locked; the file is left as it is and this run's changes "
        "are kept in memory");
    EXPECT_TRUE(BrokenFiles().empty());

    OtherConnection raw(path_);
    sqlite3_stmt* read = nullptr;
    // Joins the rows into one text, so a single comparison shows that the table holds A=1 and
    // nothing else.
    sqlite3_prepare_v2(raw.db, "SELECT group_concat(key || '=' || value) FROM kv", -1, &read, nullptr);
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)), "A=1");
    sqlite3_finalize(read);
}

TEST_F(SqliteStoreTest, AFileThatCannotBeWrittenIsReadAndLeftAlone) {
    // First the file alone loses its write rights, then the folder as well, where SQLite cannot
    // create its side files either.
    for (bool folderToo : {false, true}) {
        SCOPED_TRACE(folderToo ? "read-only folder" : "file of another user");
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        {
            SqliteStore store(path_.string());
            store.SetString("CHAR_SAVE_NAME_01", "Mina");
            store.SetInt("CHAR_SAVE_SLOT_01", 1);
        }
        const std::string original = ReadFile(path_);

        // Runs the checks while the rights are taken away and hands back the first problem as
        // text; an empty answer means that they all passed.
        const std::string problem = WithoutWriteRights(dir_, folderToo, [&]() -> std::string {
            LogCapture log;
            SqliteStore store(path_.string());
            if (!store.InMemoryOnly()) return "the store claims to write the file";
            if (store.MemoryOnlyReason().empty()) return "no reason for a notice";
            // Unlike with a locked file, the saves can still be read here, so they are shown and
            // changes are laid over them in memory.
            if (store.GetString("CHAR_SAVE_NAME_01") != "Mina") return "the saves are not shown";
            if (store.GetInt("CHAR_SAVE_SLOT_01") != 1) return "the slot state is not shown";
            store.SetString("CHAR_SAVE_NAME_01", "Hana");
            {
                StoreGroup group(store);
                store.SetInt("CHAR_SAVE_SLOT_02", 1);
            }
            if (store.GetString("CHAR_SAVE_NAME_01") != "Hana") return "a change of this run was lost";
            const std::vector<Log::Line> lines = log.Lines();
            // The two kinds of write after opening add nothing to the one line logged when the
            // file was opened.
            if (lines.size() != 1) return "expected one log line, got " + std::to_string(lines.size());
            const std::string prefix = "Store file " + path_.string() + " cannot be written (";
            if (lines.front().text.rfind(prefix, 0) != 0) return "log line: " + lines.front().text;
            const std::string end = "its saves are shown and this run's changes are kept in memory";
            if (!lines.front().text.ends_with(end)) return "log line: " + lines.front().text;
            return {};
        });
        EXPECT_EQ(problem, "");
        EXPECT_TRUE(BrokenFiles().empty());
        // Compares the bytes, so even a change of the header made on opening would be caught.
        EXPECT_EQ(ReadFile(path_), original);
    }
}

TEST_F(SqliteStoreTest, AWriteThatMeetsAFullDiskIsKeptInMemoryAndTheFileStays) {
    {
        SqliteStore store(path_.string());
        store.SetString("CHAR_SAVE_NAME_01", "Mina");
    }
    // The size limit holds for a whole process, so it is set in a child and leaves the rest of the
    // tests alone.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Files of this process may not grow past what they hold now, as on a
        // full disk.
        signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process. The store is opened before the limit is set, so it starts out as a working file
        // store.
        SqliteStore store(path_.string());
        const rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        LogCapture log;
        {
            StoreGroup group(store);
            store.SetString("CHAR_SAVE_NAME_02", "Hana");
            // 256 KiB cannot fit below the limit of 64 KiB, so this group is sure to fail.
            store.SetString("CHAR_SAVE_PARTS_02", std::string(256 * 1024, 'p'));
            store.SetInt("CHAR_SAVE_SLOT_02", 1);
        }
        store.SetString("CHAR_SAVE_NAME_03", "Yuna");
        // The failed group has to be complete in memory, beside the value from the file and the
        // write made after the failure.
        const bool kept = store.InMemoryOnly() && store.GetString("CHAR_SAVE_NAME_01") == "Mina" &&
                          store.GetString("CHAR_SAVE_NAME_02") == "Hana" &&
                          store.GetString("CHAR_SAVE_PARTS_02").size() == 256 * 1024 &&
                          store.GetInt("CHAR_SAVE_SLOT_02") == 1 &&
                          store.GetString("CHAR_SAVE_NAME_03") == "Yuna";
        const std::vector<Log::Line> lines = log.Lines();
        // The log fills up at the write or at the commit, as the page cache
        // decides; either way one line says so.
        const bool logged = lines.size() == 1 && lines.front().level == Log::Level::Error &&
                            lines.front().text.ends_with(
                                "the file is left as it is and this run's changes are kept in memory");
        // Hands the verdict to the parent as an exit code. _exit skips destructors and the test
        // framework's own shutdown, which belong to the parent.
        _exit(kept && logged ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Tells an ordinary exit from death by a signal, for which the exit code would mean nothing.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    SqliteStore store(path_.string());
    EXPECT_FALSE(store.InMemoryOnly());
    EXPECT_TRUE(BrokenFiles().empty());
    EXPECT_EQ(store.GetString("CHAR_SAVE_NAME_01"), "Mina");
    EXPECT_FALSE(store.HasKey("CHAR_SAVE_NAME_02")) << "the group landed in part";
}

// The store must look at the kind of path before it opens it: a pipe opened for reading waits for
// a writer and would hang the start. Moving such a path aside would take away something that was
// no store file.
TEST_F(SqliteStoreTest, APathThatIsNotARegularFileIsNeverMoved) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const std::vector<Case> cases = {
        {"folder",
         [](const fs::path& p) {
             fs::create_directory(p);
             WriteFile(p / "inside", "kept");
         }},
        {"pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.make(path_);
        // symlink_status asks about the path itself without opening it, which matters for the
        // pipe.
        const fs::file_type type = fs::symlink_status(path_).type();
        LogCapture log;
        {
            SqliteStore store(path_.string());
            EXPECT_TRUE(store.InMemoryOnly());
            store.SetInt("BGM_CHK", 1);
            EXPECT_EQ(store.GetInt("BGM_CHK"), 1);
        }
        EXPECT_TRUE(log.Has(
            "Store path " + path_.string() +
            " is not a regular file; it is left as it is and settings are kept in memory for this run"));
        // The write above must not add a line; the notice given on opening stands for the whole
        // run.
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(fs::symlink_status(path_).type(), type);
        EXPECT_TRUE(BrokenFiles().empty());
    }
    EXPECT_EQ(ReadFile(dir_ / "velumi.db" / "inside"), "");  // the pipe case ran last
}

TEST_F(SqliteStoreTest, ASecondCopyOfTheGameKeepsItsChangesInMemory) {
    auto first = std::make_unique<SqliteStore>(path_.string());
    first->SetString("CHAR_SAVE_NAME_01", "Mina");
    {
        LogCapture log;
        // The two stores live in the same process, and the second still has to notice that the
        // file is taken.
        SqliteStore second(path_.string());
        EXPECT_TRUE(second.InMemoryOnly());
        EXPECT_EQ(second.GetString("CHAR_SAVE_NAME_01"), "Mina");
        second.SetString("CHAR_SAVE_NAME_01", "Hana");
        second.SetInt("CHAR_SAVE_SLOT_02", 1);
        // The first store must be able to go on writing while the second one is open.
        first->SetInt("BGM_CHK", 1);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(
            log.Has("Store file " + path_.string() +
                    " is in use by another running copy of the game; its saves are shown and this run's "
                    "changes are kept in memory"));
    }
    EXPECT_EQ(first->GetString("CHAR_SAVE_NAME_01"), "Mina");
    // Closing the store gives up its lock, which the next opening depends on.
    first.reset();

    SqliteStore next(path_.string());
    EXPECT_FALSE(next.InMemoryOnly()) << "the lock goes with the copy that held it";
    EXPECT_EQ(next.GetString("CHAR_SAVE_NAME_01"), "Mina");
    EXPECT_EQ(next.GetInt("BGM_CHK"), 1);
    // What the second copy wrote ended with it; the file holds the first copy's values.
    EXPECT_FALSE(next.HasKey("CHAR_SAVE_SLOT_02"));
}

// Runs the same steps on a memory store and a file store, since both must undo a group when an
// exception passes through it.
TEST(StoreGroups, AGroupLeftByAnExceptionLandsNothing) {
    std::string pattern = (fs::path(testing::TempDir()) / "velumi-group-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    struct Case {
        const char* name;
        std::function<std::unique_ptr<KeyValueStore>()> open;
    };
    const std::vector<Case> cases = {
        {"memory", [] { return std::make_unique<MemoryStore>(); }},
        {"file", [&] { return std::make_unique<SqliteStore>((dir / "velumi.db").string()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<KeyValueStore> store = c.open();
        store->SetInt("BGM_INDEX", 1);
        store->SetString("BGM_INDEX_encryption_check", "old");
        // Remembered because the two writes above have already been counted.
        const int commits = store->CommitCount();
        try {
            StoreGroup outer(*store);
            store->SetInt("BGM_INDEX", 2);
            // The throw leaves the inner group first and then the outer one, so neither may take
            // its end for a normal finish and commit.
            StoreGroup inner(*store);
            store->SetInt("ADDED", 1);
            throw std::out_of_range("scripted draw out of range");
        } catch (const std::out_of_range&) {
        }
        EXPECT_EQ(store->GetInt("BGM_INDEX"), 1);
        EXPECT_EQ(store->GetString("BGM_INDEX_encryption_check"), "old");
        EXPECT_FALSE(store->HasKey("ADDED"));
        // An undone group is no commit.
        EXPECT_EQ(store->CommitCount(), commits);

        {
            // Shows that the nesting is back at zero after the exception; a group still counted as
            // open would keep this one from landing.
            StoreGroup after(*store);
            store->SetInt("BGM_INDEX", 3);
        }
        EXPECT_EQ(store->GetInt("BGM_INDEX"), 3);
    }
    // The loop has closed its stores, so this reads what really reached the file: the 3 of the
    // later group and no trace of ADDED.
    SqliteStore reopened((dir / "velumi.db").string());
    EXPECT_EQ(reopened.GetInt("BGM_INDEX"), 3);
    EXPECT_FALSE(reopened.HasKey("ADDED"));
    fs::remove_all(dir);
}

TEST(SqliteStoreDefaultPath, FollowsXdgDataHomeElseHome) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv data("XDG_DATA_HOME", "/data/share");
        EXPECT_EQ(SqliteStore::DefaultPath(), "/data/share/velumi/velumi.db");
    }
    // A relative path is passed over like a missing setting, so the store's place does not depend
    // on the folder the game is started from.
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/share"}) {
        ScopedEnv data("XDG_DATA_HOME", ignored);
        EXPECT_EQ(SqliteStore::DefaultPath(), "/home/player/.local/share/velumi/velumi.db");
    }
}

TEST_F(SqliteStoreTest, CurrentOpensTheDefaultStoreOnFirstUse) {
    // Has to come before the first use of Current, so that the default store opens in the test's
    // folder and not among the user's own files.
    ScopedEnv data("XDG_DATA_HOME", dir_.c_str());
    // Drops whatever store an earlier test left, so that the next call to Current has to open one.
    KeyValueStore::SetCurrent(nullptr);
    EXPECT_FALSE(KeyValueStore::HasCurrent());
    KeyValueStore::Current().SetInt("NEW_PLAYER_01", 1);
    EXPECT_TRUE(KeyValueStore::HasCurrent());
    // Both the folder and the file are made on that first use.
    EXPECT_TRUE(fs::exists(dir_ / "velumi" / "velumi.db"));

    auto memory = std::make_unique<MemoryStore>();
    // Kept before the move, since memory is empty afterwards and the address is needed for the
    // comparison.
    MemoryStore* raw = memory.get();
    // Also closes the default store, which has to let go of its file before it can be opened again
    // below.
    KeyValueStore::SetCurrent(std::move(memory));
    EXPECT_EQ(&KeyValueStore::Current(), raw);
    KeyValueStore::SetCurrent(nullptr);

    SqliteStore store((dir_ / "velumi" / "velumi.db").string());
    // Read through a store of its own, so the value must have reached the default path on disk.
    EXPECT_EQ(store.GetInt("NEW_PLAYER_01"), 1);
}

}  // namespace
}  // namespace engine
