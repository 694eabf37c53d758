#pragma once

#include <functional>
#include <string>

#include "platform/ShareSheet.h"

// The desktop has no share sheet: the text goes on the clipboard, the picture
// opens in the desktop's default program, and a notice says both are ready.
class DesktopShareSheet : public ShareSheet {
public:
    void Share(const std::string& filePath, const std::string& text) override;

    // Replaces the program start (xdg-open) and the clipboard, so that tests open nothing.
    static void SetOpener(std::function<bool(const std::string& path)> opener);
    static void SetClipboard(std::function<bool(const std::string& text)> clipboard);
    static void Reset();
};
