#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/World.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class Renderer;

struct AppOptions {
    bool headless = false;
    // The screen in pixels: the size the game lays itself out for.
    int width = 1080;
    int height = 1920;
    // The size the scenes are laid out at: the window opens in its shape and
    // the view without a camera shows its height. 0: the screen's size.
    int layoutWidth = 0;
    int layoutHeight = 0;
    std::string title = "Velumi";
};

// The frame loop around a world: a window (mouse as the pointer, Escape as the
// back key, typing into the focused input) or a headless offscreen screen
// stepped at a fixed 1/45 s without sleeping.
class App {
public:
    // The smallest window the player can drag it to, in pixels.
    static constexpr int kMinWindowWidth = 400, kMinWindowHeight = 600;

    explicit App(AppOptions options = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // False when the window could not be made (the app then runs headless).
    bool HasWindow() const { return window_ != nullptr; }
    bool Headless() const { return window_ == nullptr; }

    // Runs one frame: events, the world's step with drawing, presenting.
    // False once the app is quitting.
    bool Frame();
    // Runs frames until quitting, or maxFrames of them (negative: no limit); the exit code.
    int Run(int maxFrames = -1);

    // Ends the loop after the current frame (the quit button, closing the window).
    static void RequestQuit();
    static bool QuitRequested();

    // Whether the last frame drew anything (an unchanged frame is not drawn again).
    bool DrewFrame() const { return drewFrame_; }

    World& GetWorld() { return world_; }
    Renderer& GetRenderer() { return *renderer_; }
    static App* Current();

    // The frame rate the window keeps when the game asks for none.
    static constexpr int kDefaultFrameRate = 45;
    // At most this many frames at shutdown to finish the captures in flight.
    static constexpr int kFinishCaptureFrames = 600;

    struct Size {
        int width = 0, height = 0;
        bool operator==(const Size&) const = default;
    };
    // The screen a window of the given pixel size shows. A window taller than
    // wide (or square) shows the upright screen, letterboxed in the window as
    // a phone held upright; a wider one is a screen of the window's own size,
    // which the scenes lay out side by side.
    static Size ScreenForWindow(Size window, Size upright);

private:
    void OpenWindow();
    // Gives the game the screen the window's shape asks for (ScreenForWindow).
    void FitScreenToWindow();
    void PollEvents();
    void Pace();

    AppOptions options_;
    World world_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* windowRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool drewFrame_ = false;
    int appliedVSync_ = -1;
    int appliedScreenAwake_ = -1;
    uint64_t lastFrameCounter_ = 0;
    uint64_t frameStartCounter_ = 0;
    bool pointerHeld_ = false;
    bool releasePending_ = false;
    bool backReleasePending_ = false;
    bool sdlStarted_ = false;
    App* previous_ = nullptr;
};

}  // namespace engine
