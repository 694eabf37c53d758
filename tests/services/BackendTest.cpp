/*
 * Runs the backend login and manager classes against a real desktop service whose SQLite database
 * lives in a temporary directory. Calls go in through BackendLogin or BackendManager, and outcomes
 * are read back from captured log lines or straight from the database file. Account work and
 * hashing finish in the background, so those tests call Settle before they look at a result, while
 * guest login answers at once. Reopening the service on the same path stands for a restart of the
 * program.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "engine/World.h"
#include "platform/DesktopBackendService.h"
#include "services/BackendLogin.h"
#include "services/BackendManager.h"

namespace fs = std::filesystem;
using engine::Log;

namespace {

// Binary mode keeps the bytes as they are on disk, so a search in the result sees the real file
// contents.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class BackendTest : public ::testing::Test {
protected:
    // The process id in the name keeps test processes running side by side apart, and the removal
    // clears anything left by an earlier run that had the same id.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("velumi-backend-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        OpenService();
    }
    // The service goes before the directory does, because its database file lies inside.
    void TearDown() override {
        BackendService::SetCurrent(nullptr);
        world_.Shutdown();
        fs::remove_all(dir_);
    }
    // The current service is dropped before the new one is made, so two services do not work on
    // one file. The raw pointer is taken before the move because ownership passes to SetCurrent.
    void OpenService() {
        BackendService::SetCurrent(nullptr);
        auto service = std::make_unique<DesktopBackendService>(Path());
        service_ = service.get();
        BackendService::SetCurrent(std::move(service));
        ASSERT_TRUE(service_->Initialize().success);
    }
    std::string Path() const { return (dir_ / "velumi.db").string(); }
    // Lets the hashing finish and the frame after it deliver the outcome.
    void Settle() {
        service_->WaitForWork();
        world_.Step();
    }
    // Reads the stored id over a separate connection instead of trusting the log. The result stays
    // empty when the table has no row or cannot be read.
    std::string GuestId() {
        sqlite3* db = nullptr;
        sqlite3_open(Path().c_str(), &db);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT guest_id FROM backend_guest", -1, &stmt, nullptr);
        std::string id;
        if (sqlite3_step(stmt) == SQLITE_ROW)
            id = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return id;
    }
    // Searches for the text anywhere inside a line, so a secret embedded in a longer message is
    // found too. An empty argument would match any line.
    bool AnyLineHolds(const std::string& secret) {
        for (const auto& line : log_.Lines())
            if (line.text.find(secret) != std::string::npos) return true;
        return false;
    }

    fs::path dir_;
    engine::World world_;
    DesktopBackendService* service_ = nullptr;
    engine::LogCapture log_;
};

TEST_F(BackendTest, TheSceneStartLogsInAsTheSameGuestEveryTime) {
    engine::Object::Create("BackendManager")->AddComponent<BackendManager>();
    world_.Step();
    EXPECT_TRUE(log_.Has("Initialize Success : StatusCode : 200, Message : desktop backend ready"));
    EXPECT_TRUE(log_.Has("GuestLogin 111111111111111111111111111"));
    const std::string guest = GuestId();
    ASSERT_EQ(guest.size(), 32u);
    EXPECT_TRUE(log_.Has("GuestLogin SuccessStatusCode : 201, Message : guest " + guest));

    // Second start on the same file: the stored guest is found again, so the status is 200 where
    // the first login, which created the guest, gave 201.
    OpenService();
    BackendLogin::Instance().GuestLogin();
    EXPECT_EQ(GuestId(), guest);
    EXPECT_TRUE(log_.Has("GuestLogin SuccessStatusCode : 200, Message : guest " + guest));
}

TEST_F(BackendTest, AFailedStartIsLoggedAndTheGuestLoginStillRuns) {
    // The directory "missing" is not created, and SQLite does not make parent directories, so
    // opening the database fails.
    BackendService::SetCurrent(std::make_unique<DesktopBackendService>((dir_ / "missing" / "x.db").string()));
    engine::Object::Create("BackendManager")->AddComponent<BackendManager>();
    world_.Step();
    ASSERT_FALSE(log_.Lines().empty());
    EXPECT_EQ(log_.Lines()[0].level, Log::Level::Error);
    // rfind with position 0 can match only at the start, which makes this a prefix test that
    // leaves the rest of the message open.
    EXPECT_EQ(log_.Lines()[0].text.rfind("Initialize Fail : StatusCode : 503", 0), 0u);
    EXPECT_TRUE(log_.Has("GuestLogin FailStatusCode : 503, Message : the backend is not initialized"));
}

TEST_F(BackendTest, AccountsSignUpAndLogInOnALaterFrame) {
    BackendLogin& login = BackendLogin::Instance();
    login.CustomSignUp("mina", "correct horse");
    EXPECT_TRUE(log_.Has("SignUp 요청합니다."));
    // The outcome must not be logged inside the call itself; it may appear only once the work is
    // done and a frame has run.
    EXPECT_FALSE(log_.Has("SignUp Success. : StatusCode : 201, Message : signed up"));
    Settle();
    EXPECT_TRUE(log_.Has("SignUp Success. : StatusCode : 201, Message : signed up"));

    struct Case {
        const char* id;
        const char* pw;
        const char* line;
    };
    // After the correct pair come a changed last letter, a missing last letter, an unknown name
    // and a name in other case. The four failures share one message, so the reply does not tell
    // whether the account exists.
    const Case cases[] = {
        {"mina", "correct horse", "Login Success. : StatusCode : 200, Message : logged in"},
        {"mina", "correct horsf", "Login Fail. : StatusCode : 401, Message : bad identifier or password"},
        {"mina", "correct hors", "Login Fail. : StatusCode : 401, Message : bad identifier or password"},
        {"nobody", "correct horse", "Login Fail. : StatusCode : 401, Message : bad identifier or password"},
        {"Mina", "correct horse", "Login Fail. : StatusCode : 401, Message : bad identifier or password"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " / " + c.pw);
        Log::ClearCaptured();
        login.CustomLogin(c.id, c.pw);
        EXPECT_TRUE(log_.Has("Login 요청합니다."));
        Settle();
        // Exactly two lines are expected, the request and then the outcome, which is why index 1
        // is read below.
        ASSERT_EQ(log_.Lines().size(), 2u);
        EXPECT_EQ(log_.Lines()[1].text, c.line);
        // "Login " takes indexes 0 to 5, so index 6 is the S of Success or the F of Fail and
        // decides the expected level.
        EXPECT_EQ(log_.Lines()[1].level, c.line[6] == 'S' ? Log::Level::Info : Log::Level::Error);
    }

    Log::ClearCaptured();
    // A taken name is refused even with a different password.
    login.CustomSignUp("mina", "another one");
    Settle();
    EXPECT_TRUE(Log::WasLogged(Log::Level::Error,
                               "SignUp Fail. : StatusCode : 409, Message : the identifier is taken"));
}

TEST_F(BackendTest, ThePasswordIsNeverLoggedNorStored) {
    const std::string password = "Sup3r-Secret-Passw0rd";
    BackendLogin::Instance().CustomSignUp("mina", password);
    // A second account with the same password gives the salt comparison further down two rows to
    // work on.
    BackendLogin::Instance().CustomSignUp("jun", password);
    Settle();
    BackendLogin::Instance().CustomLogin("mina", password);
    Settle();
    BackendService::SetCurrent(nullptr);
    EXPECT_TRUE(log_.Has("Login Success. : StatusCode : 200, Message : logged in"));
    EXPECT_FALSE(AnyLineHolds(password));

    std::string bytes;
    // Every file in the directory is searched, not just the database, since SQLite can keep
    // journal files beside it.
    for (const auto& entry : fs::directory_iterator(dir_)) bytes += ReadAll(entry.path());
    // An empty buffer would let the search below pass without having looked at anything.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find(password), std::string::npos);

    sqlite3* db = nullptr;
    sqlite3_open(Path().c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT salt, hash, iterations FROM backend_accounts", -1, &stmt, nullptr);
    std::vector<std::string> salts, hashes;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        // The length is passed explicitly because a salt or hash may contain zero bytes, where a
        // plain C string would end.
        salts.emplace_back(static_cast<const char*>(sqlite3_column_blob(stmt, 0)),
                           sqlite3_column_bytes(stmt, 0));
        hashes.emplace_back(static_cast<const char*>(sqlite3_column_blob(stmt, 1)),
                            sqlite3_column_bytes(stmt, 1));
        EXPECT_GE(sqlite3_column_int(stmt, 2), 100000);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    ASSERT_EQ(salts.size(), 2u);
    EXPECT_EQ(salts[0].size(), 16u);
    EXPECT_EQ(hashes[0].size(), 32u);
    // Same password, fresh salt: nothing in the file tells that the two match.
    EXPECT_NE(salts[0], salts[1]);
    EXPECT_NE(hashes[0], hashes[1]);
}

TEST_F(BackendTest, HostileIdentifiersAndPasswordsAreHandledAsData) {
    // 1 << 20 is 1,048,576 bytes, well above both the 256-byte identifier limit and the 4096-byte
    // password limit.
    const std::string mib(1 << 20, 'x');
    // The explicit length of 3 keeps the zero byte and the letter after it. Built from the bare
    // literal, both strings would be just "a" and the two accounts would collide.
    const std::string nulId("a\0b", 3), nulId2("a\0c", 3);
    const std::string injection = "x'); DROP TABLE backend_accounts; --";
    struct Case {
        std::string id, pw;
        const char* signUp;
    };
    const Case cases[] = {
        {"", "pw", "SignUp Fail. : StatusCode : 400, Message : the identifier and the password are needed"},
        {"ident-7", "",
         "SignUp Fail. : StatusCode : 400, Message : the identifier and the password are needed"},
        {mib, "pw", "SignUp Fail. : StatusCode : 400, Message : the identifier is longer than 256 bytes"},
        {"kim-9", mib, "SignUp Fail. : StatusCode : 400, Message : the password is longer than 4096 bytes"},
        {injection, "p' OR '1'='1", "SignUp Success. : StatusCode : 201, Message : signed up"},
        {nulId, std::string("p\0w", 3), "SignUp Success. : StatusCode : 201, Message : signed up"},
        {nulId2, "\"quoted\"", "SignUp Success. : StatusCode : 201, Message : signed up"},
    };
    for (const Case& c : cases) {
        Log::ClearCaptured();
        BackendLogin::Instance().CustomSignUp(c.id, c.pw);
        Settle();
        EXPECT_TRUE(log_.Has(c.signUp)) << c.signUp;
        // An empty password is left out because an empty string is found in any line.
        EXPECT_FALSE(!c.pw.empty() && AnyLineHolds(c.pw));
        EXPECT_FALSE(c.id.size() > 1 && AnyLineHolds(c.id));
    }
    // The table survived and each NUL-holding identifier is its own account.
    struct Login {
        std::string id, pw;
        bool ok;
    };
    // The failing rows include a password and an identifier cut at their zero byte, "p" and "a".
    // They would log in if either value were handled as a C string somewhere on the way.
    const Login logins[] = {
        {injection, "p' OR '1'='1", true},
        {nulId, std::string("p\0w", 3), true},
        {nulId, "p", false},
        {nulId2, "\"quoted\"", true},
        {"a", std::string("p\0w", 3), false},
        {"x' OR '1'='1", "x", false},
        {mib, "pw", false},
    };
    for (const Login& l : logins) {
        Log::ClearCaptured();
        BackendLogin::Instance().CustomLogin(l.id, l.pw);
        Settle();
        ASSERT_EQ(log_.Lines().size(), 2u);
        EXPECT_EQ(log_.Lines()[1].text.rfind(l.ok ? "Login Success. : " : "Login Fail. : ", 0), 0u)
            << log_.Lines()[1].text;
    }
}

TEST_F(BackendTest, TheHashKeyIsTheSha256OfTheExecutable) {
    // The temporary stream closes at the end of this statement, so the three bytes are on disk
    // before hashing starts. The digest expected below is the well-known SHA-256 test value for
    // "abc".
    std::ofstream(dir_ / "game") << "abc";
    service_->executablePath = (dir_ / "game").string();
    BackendManager manager;
    manager.GetHashKey();
    // Hashing runs in the background, so the line must be absent straight after the call and
    // present after Settle.
    EXPECT_FALSE(
        log_.Has("Google Hash Key : ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    Settle();
    EXPECT_TRUE(
        log_.Has("Google Hash Key : ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
}

}  // namespace
