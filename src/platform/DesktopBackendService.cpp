/*
 * Keeps a guest identity and password accounts in an SQLite database. Initialize creates the
 * tables, so it has to run before the logins. Each operation opens and closes its own connection,
 * so no worker thread shares a handle with another. Account calls are checked on the caller's
 * thread, hashed and stored on a worker, and answered through the World that was current at the
 * call. The destructor waits for those workers.
 */
#include "platform/DesktopBackendService.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlite3.h>

#include <array>
#include <atomic>
#include <fstream>

#include <fmt/format.h>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/SqliteStore.h"
#include "engine/World.h"

namespace {

// The CHECK together with the primary key limits the guest table to one row. Each account stores
// its own iteration count, so accounts made under an older count can still be verified after
// kIterations changes. Identifiers are blobs and compare byte by byte, so case matters.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS backend_guest (slot INTEGER PRIMARY KEY CHECK (slot = 1), guest_id TEXT NOT "
    "NULL);"
    "CREATE TABLE IF NOT EXISTS backend_accounts (id BLOB PRIMARY KEY NOT NULL, salt BLOB NOT NULL, "
    "hash BLOB NOT NULL, iterations INTEGER NOT NULL) WITHOUT ROWID;";

// Writes two lower-case digits for each byte, the high half first: 0x3f becomes "3f".
std::string Hex(const unsigned char* bytes, size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

using Hash = std::array<unsigned char, DesktopBackendService::kHashBytes>;

// PBKDF2 with HMAC-SHA256, filling the whole of out; false means out must not be used. Refusal has
// limited the password's length before it gets here.
bool Derive(const std::string& password, const unsigned char* salt, size_t saltSize, int iterations,
            Hash& out) {
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt,
                             static_cast<int>(saltSize), iterations, EVP_sha256(),
                             static_cast<int>(out.size()), out.data()) == 1;
}

void Wipe(std::string& secret) {
    // The bytes are overwritten before clear, which would only set the length to 0 and leave them
    // in the buffer. OPENSSL_cleanse is used because a compiler may drop a plain memset of memory
    // that is not read again.
    if (!secret.empty()) OPENSSL_cleanse(secret.data(), secret.size());
    secret.clear();
}

// One statement, finalized on every path.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    // A failed prepare leaves stmt null, which the bool test reports and finalize accepts. Users
    // end the statement's scope before closing the connection, since sqlite3_close_v2 keeps a
    // connection alive while a statement is open.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    explicit operator bool() const { return stmt != nullptr; }
    void BindBlob(int index, const void* data, size_t size) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the buffer need not outlive the call.
        sqlite3_bind_blob64(stmt, index, data, size, SQLITE_TRANSIENT);
    }
};

BackendResult Fail(std::string text) {
    return {false, std::move(text)};
}

// Refuses what no account may be made of; empty when the pair is acceptable.
std::string Refusal(const std::string& id, const std::string& password) {
    // The limits count bytes, not characters: ten two-byte UTF-8 characters count as 20.
    if (id.empty() || password.empty())
        return "StatusCode : 400, Message : the identifier and the password are needed";
    if (id.size() > DesktopBackendService::kMaxIdBytes)
        return fmt::format("StatusCode : 400, Message : the identifier is longer than {} bytes",
                           DesktopBackendService::kMaxIdBytes);
    if (password.size() > DesktopBackendService::kMaxPasswordBytes)
        return fmt::format("StatusCode : 400, Message : the password is longer than {} bytes",
                           DesktopBackendService::kMaxPasswordBytes);
    return {};
}

// Numbers the in-memory databases. A shared-cache name is visible to the whole process, so two
// services under one name would see each other's accounts.
std::atomic<int> memoryDatabases{0};

}  // namespace

// Hashes the file in pieces of 65536 bytes and returns 64 hex digits, or an empty string when it
// cannot be opened, read or hashed.
std::string Sha256OfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    if (!ctx || EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) != 1) {
        EVP_MD_CTX_free(ctx);
        return {};
    }
    std::array<char, 1 << 16> buffer;
    bool ok = true;
    while (ok && in) {
        in.read(buffer.data(), buffer.size());
        // The last read usually comes up short and sets the fail state but still delivers bytes,
        // so gcount decides. A file of 70000 bytes gives 65536 and then 4464.
        if (in.gcount() > 0) ok = EVP_DigestUpdate(ctx, buffer.data(), static_cast<size_t>(in.gcount())) == 1;
    }
    // The loop also stops on a read error; only reaching the end of the file proves that all of it
    // was hashed.
    ok = ok && in.eof();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    ok = ok && EVP_DigestFinal_ex(ctx, digest, &size) == 1;
    EVP_MD_CTX_free(ctx);
    return ok ? Hex(digest, size) : std::string();
}

// An empty path asks for a database in memory. anchor_ stays open until the destructor, because
// the connections of the single calls come and go and the data would vanish with the last of them.
DesktopBackendService::DesktopBackendService(std::string path) : path_(std::move(path)) {
    if (path_.empty()) {
        // A shared in-memory database lives as long as one connection to it.
        path_ = fmt::format("file:velumi-backend-{}?mode=memory&cache=shared", memoryDatabases++);
        std::string error;
        anchor_ = Connect(error);
    }
}

DesktopBackendService::~DesktopBackendService() {
    // The jobs use this object and its path, so they have to end before the members do, and before
    // the anchor closes.
    WaitForWork();
    sqlite3_close_v2(anchor_);
}

void DesktopBackendService::WaitForWork() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(threadsMutex_);
        // The list is taken under the lock but joined outside it, so Run is not blocked meanwhile.
        // A thread started after the swap is left for the next call. A job must not call this, as
        // it would wait for itself.
        threads.swap(threads_);
    }
    for (auto& t : threads) t.join();
}

// The caller owns the connection and closes it; on failure the result is null and error holds the
// reason. The URI flag is needed for the "file:" names of the in-memory databases.
sqlite3* DesktopBackendService::Connect(std::string& error) const {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path_.c_str(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can hand out a handle even when opening fails. The message belongs to that
        // handle, so it is copied before the close.
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return nullptr;
    }
    // Waits up to two seconds for another connection's lock on the file before a statement fails
    // as busy.
    sqlite3_busy_timeout(db, 2000);
    return db;
}

void DesktopBackendService::Run(std::function<void()> job) {
    std::lock_guard lock(threadsMutex_);
    // The thread object is kept for WaitForWork, because destroying a std::thread that was not
    // joined ends the program.
    threads_.emplace_back(std::move(job));
}

BackendResult DesktopBackendService::Initialize() {
    std::string error;
    sqlite3* db = Connect(error);
    if (!db) return Fail("StatusCode : 503, Message : " + error);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, kSchema, nullptr, nullptr, &message);
    // Copied before the free below; SQLite leaves the pointer null when there is no error.
    const std::string reason = message ? message : "";
    sqlite3_free(message);
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK) return Fail("StatusCode : 503, Message : " + reason);
    ready_ = true;
    return {true, "StatusCode : 200, Message : desktop backend ready"};
}

// Runs wholly on the caller's thread, as no password is hashed. The first login creates the guest
// and answers 201, later ones find the row and answer 200.
BackendResult DesktopBackendService::GuestLogin(std::string_view) {
    if (!ready_) return Fail("StatusCode : 503, Message : the backend is not initialized");
    std::string error;
    sqlite3* db = Connect(error);
    if (!db) return Fail("StatusCode : 503, Message : " + error);
    BackendResult result;
    {
        Statement select(db, "SELECT guest_id FROM backend_guest WHERE slot = 1");
        if (select && sqlite3_step(select.stmt) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(select.stmt, 0);
            result = {true, std::string("StatusCode : 200, Message : guest ") +
                                reinterpret_cast<const char*>(text)};
        }
    }
    if (!result.success) {
        unsigned char bytes[16];
        if (RAND_bytes(bytes, sizeof bytes) != 1) {
            sqlite3_close_v2(db);
            return Fail("StatusCode : 500, Message : no random source");
        }
        const std::string guest = Hex(bytes, sizeof bytes);
        Statement insert(db, "INSERT OR IGNORE INTO backend_guest (slot, guest_id) VALUES (1, ?)");
        if (insert) sqlite3_bind_text(insert.stmt, 1, guest.c_str(), -1, SQLITE_TRANSIENT);
        if (insert && sqlite3_step(insert.stmt) == SQLITE_DONE)
            result = {true, "StatusCode : 201, Message : guest " + guest};
        else
            result = Fail(std::string("StatusCode : 503, Message : ") + sqlite3_errmsg(db));
    }
    sqlite3_close_v2(db);
    return result;
}

BackendResult DesktopBackendService::SignUpNow(const std::string& id, std::string& password) const {
    std::array<unsigned char, kSaltBytes> salt;
    Hash hash;
    // Each account gets its own random salt, so equal passwords are stored as different hashes.
    // Without random bytes the hashing is skipped.
    const bool hashed = RAND_bytes(salt.data(), salt.size()) == 1 &&
                        Derive(password, salt.data(), salt.size(), kIterations, hash);
    // Wiped before the result is looked at, so the failing path is covered too, and the password
    // is gone before the database work starts.
    Wipe(password);
    if (!hashed) return Fail("StatusCode : 500, Message : the password could not be hashed");
    std::string error;
    sqlite3* db = Connect(error);
    if (!db) return Fail("StatusCode : 503, Message : " + error);
    BackendResult result;
    {
        // There is no query for the identifier first: the primary key decides, so of two sign-ups
        // racing for one identifier exactly one can succeed and the other gets 409.
        Statement insert(db, "INSERT INTO backend_accounts (id, salt, hash, iterations) VALUES (?, ?, ?, ?)");
        if (insert) {
            insert.BindBlob(1, id.data(), id.size());
            insert.BindBlob(2, salt.data(), salt.size());
            insert.BindBlob(3, hash.data(), hash.size());
            sqlite3_bind_int(insert.stmt, 4, kIterations);
        }
        const int rc = insert ? sqlite3_step(insert.stmt) : SQLITE_ERROR;
        if (rc == SQLITE_DONE)
            result = {true, "StatusCode : 201, Message : signed up"};
        else if (sqlite3_extended_errcode(db) == SQLITE_CONSTRAINT_PRIMARYKEY)
            result = Fail("StatusCode : 409, Message : the identifier is taken");
        else
            result = Fail(std::string("StatusCode : 503, Message : ") + sqlite3_errmsg(db));
    }
    OPENSSL_cleanse(hash.data(), hash.size());
    sqlite3_close_v2(db);
    return result;
}

BackendResult DesktopBackendService::LoginNow(const std::string& id, std::string& password) const {
    std::string error;
    sqlite3* db = Connect(error);
    if (!db) {
        Wipe(password);
        return Fail("StatusCode : 503, Message : " + error);
    }
    std::vector<unsigned char> salt, stored;
    int iterations = kIterations;
    bool found = false;
    {
        Statement select(db, "SELECT salt, hash, iterations FROM backend_accounts WHERE id = ?");
        if (select) {
            select.BindBlob(1, id.data(), id.size());
            if (sqlite3_step(select.stmt) == SQLITE_ROW) {
                const auto* s = static_cast<const unsigned char*>(sqlite3_column_blob(select.stmt, 0));
                // The column pointers are valid only until the statement moves on or is finalized,
                // hence the copies.
                salt.assign(s, s + sqlite3_column_bytes(select.stmt, 0));
                const auto* h = static_cast<const unsigned char*>(sqlite3_column_blob(select.stmt, 1));
                stored.assign(h, h + sqlite3_column_bytes(select.stmt, 1));
                iterations = sqlite3_column_int(select.stmt, 2);
                found = true;
            }
        }
    }
    sqlite3_close_v2(db);
    // An unknown identifier costs the same hashing as a known one, so the time
    // taken does not tell which identifiers exist.
    if (!found || stored.size() != kHashBytes || iterations < 1) {
        salt.assign(kSaltBytes, 0);
        stored.assign(kHashBytes, 0);
        iterations = kIterations;
        // found is cleared for a damaged row too, so a match against the filler bytes cannot log
        // in. The size check above also guarantees that the comparison below has kHashBytes to
        // read.
        found = false;
    }
    Hash hash;
    const bool hashed = Derive(password, salt.data(), salt.size(), iterations, hash);
    Wipe(password);
    // CRYPTO_memcmp takes the same time wherever the bytes differ, unlike memcmp.
    const bool same = hashed && CRYPTO_memcmp(hash.data(), stored.data(), kHashBytes) == 0;
    OPENSSL_cleanse(hash.data(), hash.size());
    if (found && same) return {true, "StatusCode : 200, Message : logged in"};
    // A wrong password, an unknown identifier and a failed query all give this same answer.
    return Fail("StatusCode : 401, Message : bad identifier or password");
}

void DesktopBackendService::RunAccountCall(std::string id, std::string password, Done done,
                                           AccountCall call) {
    if (std::string refusal = Refusal(id, password); !refusal.empty()) {
        Wipe(password);
        // A refusal is posted as well, so done does not run inside the call even when no work is
        // started.
        engine::World::Current().Post([done = std::move(done), refusal] { done(Fail(refusal)); });
        return;
    }
    // Taken on the caller's thread, so the answer goes to the World of the call. That World has to
    // outlive the job.
    engine::World* world = &engine::World::Current();
    Run([this, world, call, id = std::move(id), password = std::move(password),
         done = std::move(done)]() mutable {
        // The lambda is mutable because the call wipes the password the lambda holds. The answer
        // posted below captures nothing of the service, so it may run after the service is gone.
        BackendResult result = (this->*call)(id, password);
        world->Post([done = std::move(done), result = std::move(result)] { done(result); });
    });
}

void DesktopBackendService::CustomSignUp(std::string id, std::string password, Done done) {
    RunAccountCall(std::move(id), std::move(password), std::move(done), &DesktopBackendService::SignUpNow);
}

void DesktopBackendService::CustomLogin(std::string id, std::string password, Done done) {
    RunAccountCall(std::move(id), std::move(password), std::move(done), &DesktopBackendService::LoginNow);
}

// Hashes the file at executablePath on a worker; the path is copied at the call, so a later change
// does not affect it. done gets an empty string when the file cannot be read.
void DesktopBackendService::GetGoogleHashKey(std::function<void(std::string)> done) {
    engine::World* world = &engine::World::Current();
    Run([world, path = executablePath, done = std::move(done)] {
        std::string hash = Sha256OfFile(path);
        world->Post([done, hash] { done(hash); });
    });
}

namespace {
std::unique_ptr<BackendService>& Slot() {
    static std::unique_ptr<BackendService> service;
    return service;
}
}  // namespace

// The path is chosen once, at first use, so the game's store has to be set before then; a later
// change of store does not move the accounts. The new service still needs Initialize.
BackendService& BackendService::Current() {
    auto& service = Slot();
    if (!service) {
        // The game's own store file when it has one; otherwise the accounts
        // last as long as the run.
        std::string path;
        if (engine::KeyValueStore::HasCurrent())
            if (auto* sqlite = dynamic_cast<engine::SqliteStore*>(&engine::KeyValueStore::Current());
                sqlite && !sqlite->InMemoryOnly())
                path = sqlite->Path();
        service = std::make_unique<DesktopBackendService>(path);
    }
    return *service;
}

// Replacing a service destroys the old one, which waits for its running jobs and ends references
// from Current. After a null, the next Current makes a desktop service again.
void BackendService::SetCurrent(std::unique_ptr<BackendService> service) {
    Slot() = std::move(service);
}
