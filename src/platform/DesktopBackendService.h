#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/BackendService.h"

struct sqlite3;

// The backend on the desktop: a guest identifier and accounts in tables of
// their own in the game's SQLite file. Accounts keep only a salted
// PBKDF2-HMAC-SHA-256 of the password; hashing and checking run on a thread
// of their own and their outcome is posted to the main thread.
class DesktopBackendService : public BackendService {
public:
    static constexpr int kIterations = 120000;
    static constexpr size_t kSaltBytes = 16;
    static constexpr size_t kHashBytes = 32;
    static constexpr size_t kMaxIdBytes = 256;
    static constexpr size_t kMaxPasswordBytes = 4096;

    // An empty path keeps the tables in memory for the run.
    explicit DesktopBackendService(std::string path);
    // Waits for hashing still under way.
    ~DesktopBackendService() override;

    BackendResult Initialize() override;
    BackendResult GuestLogin(std::string_view description) override;
    void CustomSignUp(std::string id, std::string password, Done done) override;
    void CustomLogin(std::string id, std::string password, Done done) override;
    void GetGoogleHashKey(std::function<void(std::string)> done) override;

    // Where the executable is read from for its hash (tests point it elsewhere).
    std::string executablePath = "/proc/self/exe";

    // Waits until every hash under way has posted its outcome (tests).
    void WaitForWork();

private:
    sqlite3* Connect(std::string& error) const;
    void Run(std::function<void()> job);
    using AccountCall = BackendResult (DesktopBackendService::*)(const std::string& id,
                                                                 std::string& password) const;
    // Refuses a bad pair at once, else runs the call on a thread of its own;
    // either way `done` gets the outcome in a later frame.
    void RunAccountCall(std::string id, std::string password, Done done, AccountCall call);
    BackendResult SignUpNow(const std::string& id, std::string& password) const;
    BackendResult LoginNow(const std::string& id, std::string& password) const;

    std::string path_;
    sqlite3* anchor_ = nullptr;  // keeps the in-memory tables alive
    bool ready_ = false;
    std::mutex threadsMutex_;
    std::vector<std::thread> threads_;
};

// SHA-256 of a file as lower-case hex; empty when it cannot be read.
std::string Sha256OfFile(const std::string& path);
