#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// What the game asks of the machine it runs on: screen, language, model,
// version, opening links and quitting.
class Device {
public:
    struct Rect {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        bool operator==(const Rect&) const = default;
    };

    // Set by the window or the headless runner; 1080 x 1920 until then.
    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);

    // The part of the screen not covered by notches or bars, in pixels; the
    // whole screen unless set.
    static Rect SafeArea();
    static void SetSafeArea(Rect area);

    // The device language as the game's texts name it ("Korean",
    // "ChineseTraditional", "German"), from LC_ALL, LC_MESSAGES or LANG.
    static std::string LanguageName();
    static std::string LanguageNameForLocale(std::string_view locale);
    // Scripted runs pin the language; an empty name goes back to the locale.
    static void SetLanguageOverride(std::string name);

    static std::string ModelName();
    static void SetModelNameOverride(std::string name);
    static std::string AppVersion();
    static void SetAppVersionOverride(std::string version);

    // Hands an http, https or mailto link to the desktop (xdg-open); any other
    // link is refused. Returns whether it was handed over.
    static bool OpenLink(const std::string& url);
    // Replaces the launcher, so that tests open nothing.
    static void SetLinkOpener(std::function<bool(const std::string&)> opener);
    static const std::string& LastOpenedLink();

    // The main loop ends the run when this is set.
    static void Quit();
    // Set by Quit, and by SIGTERM or SIGINT once QuitOnSignals has run.
    static bool QuitRequested();
    // Clears a quit of the game's own (a restart); a signal stays.
    static void ClearQuit();
    // From now on SIGTERM and SIGINT end the run as the quit button does, so
    // that the store is closed cleanly instead of the process being killed.
    static void QuitOnSignals();
    // The signal that asked to quit, or 0.
    static int QuitSignal();

    // Back to the defaults, with the real launcher (tests).
    static void Reset();
};

}  // namespace engine
