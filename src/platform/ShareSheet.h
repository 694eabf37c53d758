#pragma once

#include <functional>
#include <memory>
#include <string>

// The phone's share sheet: one file and a text handed to the system. A share
// the player cancels is not reported.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;

    virtual void Share(const std::string& filePath, const std::string& text) = 0;

    // Where a share sheet without a system of its own tells the player that
    // the share is ready (the game shows it as a short notice).
    using Notice = std::function<void(const std::string& text)>;
    static void SetNotice(Notice notice);
    static void Tell(const std::string& text);

    static ShareSheet& Current();
    static void SetCurrent(std::unique_ptr<ShareSheet> sheet);
};
