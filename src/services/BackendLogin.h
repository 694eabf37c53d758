#pragma once

#include <memory>
#include <string>

// The start-up login to the game's backend. Account calls log their request at
// once and their outcome in a later frame, when the password has been hashed.
class BackendLogin {
public:
    static BackendLogin& Instance();
    static inline std::unique_ptr<BackendLogin> _instance;

    void GuestLogin();
    // The password goes to the backend only and is never logged.
    void CustomSignUp(std::string id, std::string pw);
    void CustomLogin(std::string id, std::string pw);
    void UpdateNickname(const std::string& nickname);
};
