#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// What the backend answered: whether it worked and a text for the log. The
// text never holds an identifier or a password.
struct BackendResult {
    bool success = false;
    std::string text;
};

// The game's backend: guest and account logins. Hashing a password is slow,
// so the account calls answer later: `done` runs on the main thread at the
// start of a later frame, never inside the call.
class BackendService {
public:
    using Done = std::function<void(BackendResult)>;

    virtual ~BackendService() = default;

    virtual BackendResult Initialize() = 0;
    virtual BackendResult GuestLogin(std::string_view description) = 0;
    // The password is only read to hash it; it is wiped once hashed.
    virtual void CustomSignUp(std::string id, std::string password, Done done) = 0;
    virtual void CustomLogin(std::string id, std::string password, Done done) = 0;
    // The app's signing hash as the backend knows it, also handed over later.
    virtual void GetGoogleHashKey(std::function<void(std::string)> done) = 0;

    // The backend the game uses: the desktop one on the game's store file
    // unless one was set.
    static BackendService& Current();
    static void SetCurrent(std::unique_ptr<BackendService> service);
};
