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
    // the share is ready (the game shows it as a short notice in the
    // player's language): the file, and the text when it is on the clipboard.
    struct Ready {
        std::string filePath;
        std::string text;
        bool textOnClipboard = false;
    };
    using Notice = std::function<void(const Ready& ready)>;
    static void SetNotice(Notice notice);
    static void Tell(const Ready& ready);

    static ShareSheet& Current();
    static void SetCurrent(std::unique_ptr<ShareSheet> sheet);
};
