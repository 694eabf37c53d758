#include "platform/DesktopShareSheet.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <thread>

#include <SDL.h>

#include "engine/Log.h"

extern char** environ;

namespace {

// The path is one argument of its own, never shell text.
bool OpenWithDesktop(const std::string& path) {
    // Without a display there is nothing to open the picture on (headless runs).
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(x && *x) && !(wayland && *wayland)) return false;
    std::string program = "xdg-open";
    std::string arg = path;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    // xdg-open hands over and returns; reap it on a detached wait so it
    // leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

bool PutOnClipboard(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

std::function<bool(const std::string&)>& Opener() {
    static std::function<bool(const std::string&)> opener = OpenWithDesktop;
    return opener;
}

std::function<bool(const std::string&)>& Clipboard() {
    static std::function<bool(const std::string&)> clipboard = PutOnClipboard;
    return clipboard;
}

}  // namespace

void DesktopShareSheet::SetOpener(std::function<bool(const std::string&)> opener) {
    Opener() = std::move(opener);
}

void DesktopShareSheet::SetClipboard(std::function<bool(const std::string&)> clipboard) {
    Clipboard() = std::move(clipboard);
}

void DesktopShareSheet::Reset() {
    Opener() = OpenWithDesktop;
    Clipboard() = PutOnClipboard;
}

void DesktopShareSheet::Share(const std::string& filePath, const std::string& text) {
    engine::Log::Info("Sharing " + filePath + " with the text: " + text);
    const bool copied = Clipboard()(text);
    if (!copied) engine::Log::Warning("The share text could not be put on the clipboard");
    const bool opened = Opener()(filePath);
    if (!opened) engine::Log::Warning("The shared picture could not be opened: " + filePath);
    ShareSheet::Tell({filePath, text, copied});
}
