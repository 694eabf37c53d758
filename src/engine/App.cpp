#include "engine/App.h"

#include "engine/Device.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/Audio.h"
#include "engine/Capture.h"
#include "engine/Cores.h"
#include "engine/Log.h"
#include "engine/PngEncoder.h"
#include "engine/Renderer.h"
#include "engine/TextInput.h"

namespace engine {

namespace {

App* g_currentApp = nullptr;

// A frame never counts as longer than this, so a stall does not make things jump.
constexpr double kMaxFrameTime = 1.0 / 3.0;

// The window's keys as the game knows them; Key::None for the rest.
Key KeyOf(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::D0) + (sym - SDLK_0));
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9)
        return static_cast<Key>(static_cast<int>(Key::D1) + (sym - SDLK_KP_1));
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (sym - SDLK_F1));
    switch (sym) {
        case SDLK_KP_0:
            return Key::D0;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return Key::Minus;
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
            return Key::Equals;
        default:
            return Key::None;
    }
}

uint8_t ModsOf(Uint16 mod) {
    uint8_t out = kModNone;
    if (mod & KMOD_SHIFT) out |= kModShift;
    if (mod & KMOD_CTRL) out |= kModCtrl;
    if (mod & KMOD_ALT) out |= kModAlt;
    return out;
}

}  // namespace

App::App(AppOptions options) : options_(std::move(options)) {
    previous_ = g_currentApp;
    g_currentApp = this;
    Device::ClearQuit();
    options_.width = std::clamp(options_.width, 1, Renderer::kMaxCaptureSide);
    options_.height = std::clamp(options_.height, 1, Renderer::kMaxCaptureSide);
    Device::SetScreenSize(options_.width, options_.height);
    world_.GetScreenSpace().layoutHeight = static_cast<float>(std::max(options_.layoutHeight, 0));

    if (options_.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        // A headless run keeps exact time and needs no speakers: the silent backend.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    // Input methods (Korean, Japanese, Chinese) send what they are composing as
    // editing events; the long form keeps compositions of more than 32 bytes whole.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
        sdlStarted_ = true;
    } else {
        Log::Error(std::string("SDL did not start: ") + SDL_GetError());
    }
    if (!options_.headless && sdlStarted_) OpenWindow();
    if (!window_) renderer_ = Renderer::CreateOffscreen(options_.width, options_.height);
    if (!renderer_) {
        // Nothing to draw into: the world still runs.
        Log::Error("No renderer; frames are not drawn");
    }
    world_.onDraw = [this] {
        if (renderer_) drewFrame_ = renderer_->DrawFrame(world_);
    };
    Audio::Open();
}

App::~App() {
    // A capture still in flight is finished, not lost: its picture is drawn
    // off the main thread and the game writes it on a later frame, so frames
    // go on until nothing is left (bounded, should a capture never answer).
    for (int frame = 0, quiet = 0; frame < kFinishCaptureFrames && quiet < 3; ++frame) {
        quiet = Capture::Busy() ? 0 : quiet + 1;
        PngEncoder::WaitIdle();
        world_.Step();
    }
    // Encodes still running post to this world; let them land first.
    PngEncoder::WaitIdle();
    world_.Shutdown();
    world_.onDraw = nullptr;
    renderer_.reset();
    if (windowRenderer_) SDL_DestroyRenderer(windowRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    Audio::Close();
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (g_currentApp == this) g_currentApp = previous_;
}

App* App::Current() {
    return g_currentApp;
}

void App::RequestQuit() {
    Device::Quit();
}

bool App::QuitRequested() {
    return Device::QuitRequested();
}

namespace {

// A GL drawing in software (Mesa's) takes the memory for each frame's work
// from the heap and gives it back at the frame's end; the C library would
// hand the top of the heap back to the system each time and fault it in
// again in the next frame, a page at a time (a board of a hundred pictures
// spent half its frame so). Free memory up to this much is kept at the top
// of the heap instead; pictures let go are still handed back by the
// loader's trims.
constexpr int kKeptHeapTop = 16 << 20;

// Mesa's software GL splits a frame among as many threads as there are
// cores. On a machine of few cores a frame whose work lies unevenly over the
// screen (a board's decorations, a row of blinking eyes) finishes sooner with
// twice as many: a thread with little to do no longer leaves its core idle
// while another works through the heavy part. A player's own setting stands.
void SplitSoftwareGlFinely() {
    const int cores = UsableCores();
    if (std::getenv("LP_NUM_THREADS") || cores > 4) return;
    const std::string threads = std::to_string(2 * cores);
    if (setenv("LP_NUM_THREADS", threads.c_str(), 0) == 0)
        Log::Info("A software GL would draw on " + threads + " threads");
}

void KeepHeapTop() {
#if defined(__GLIBC__)
    if (mallopt(M_TRIM_THRESHOLD, kKeptHeapTop) != 1)
        Log::Warning("Could not keep the top of the heap; frames may fault memory in");
#endif
}

}  // namespace

void App::OpenWindow() {
    // The window shows the layout's shape as large as the display allows.
    int layoutW = options_.layoutWidth > 0 ? options_.layoutWidth : options_.width;
    int layoutH = options_.layoutHeight > 0 ? options_.layoutHeight : options_.height;
    SDL_Rect usable{0, 0, layoutW, layoutH};
    SDL_GetDisplayUsableBounds(0, &usable);
    float scale = std::min(usable.w * 0.95f / layoutW, usable.h * 0.92f / layoutH);
    scale = std::max(scale, 0.25f);
    int w = static_cast<int>(layoutW * scale), h = static_cast<int>(layoutH * scale);
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Warning(std::string("No window (") + SDL_GetError() + "); running headless");
        return;
    }
    // Below this the layout shrinks past reading: tab names and item pictures blur away.
    SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SplitSoftwareGlFinely();
    windowRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!windowRenderer_) windowRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!windowRenderer_) {
        Log::Warning(std::string("No renderer for the window (") + SDL_GetError() + "); running headless");
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return;
    }
    KeepHeapTop();
    renderer_ = std::make_unique<Renderer>(windowRenderer_);
    FitScreenToWindow();
}

App::Size App::ScreenForWindow(Size window, Size upright) {
    if (window.width <= window.height || window.height <= 0) return upright;
    return window;
}

void App::FitScreenToWindow() {
    Size window;
    if (SDL_GetRendererOutputSize(windowRenderer_, &window.width, &window.height) != 0) return;
    window.width = std::clamp(window.width, 1, Renderer::kMaxCaptureSide);
    window.height = std::clamp(window.height, 1, Renderer::kMaxCaptureSide);
    Size screen = ScreenForWindow(window, {options_.width, options_.height});
    Device::SetScreenSize(screen.width, screen.height);
    // The window shows the screen whole, at its shape, scaled to fit.
    SDL_RenderSetLogicalSize(windowRenderer_, screen.width, screen.height);
    if (renderer_) renderer_->Invalidate();
}

void App::PollEvents() {
    // A press and release within one frame would cancel out; the release waits a frame.
    if (releasePending_) {
        releasePending_ = false;
        pointerHeld_ = false;
        world_.SetPointer(world_.input.pointer, false);
    }
    if (backReleasePending_) {
        backReleasePending_ = false;
        world_.SetBackKey(false);
    }
    bool pressedThisFrame = false;
    bool backPressedThisFrame = false;
    Vec2 pointer = world_.input.pointer;

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) RequestQuit();
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FitScreenToWindow();
                // What the window showed may be gone: draw it again in full.
                if (renderer_ && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                  e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                  e.window.event == SDL_WINDOWEVENT_RESTORED))
                    renderer_->Invalidate();
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                // The kept frame went with the targets: it is drawn again in full.
                if (renderer_) renderer_->TargetsLost();
                break;
            case SDL_MOUSEMOTION:
                pointer = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
                world_.SetPointer(pointer, pointerHeld_);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                pointer = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
                if (e.type == SDL_MOUSEBUTTONDOWN) {
                    pointerHeld_ = true;
                    pressedThisFrame = true;
                } else if (pressedThisFrame) {
                    releasePending_ = true;
                } else {
                    pointerHeld_ = false;
                }
                world_.SetPointer(pointer, pointerHeld_);
                break;
            case SDL_DROPFILE:
                if (e.drop.file) {
                    // Handled inside the next frame, like every other change to the scene.
                    world_.Post([this, path = std::string(e.drop.file)] { world_.DropFile(path); });
                    SDL_free(e.drop.file);
                }
                break;
            case SDL_MOUSEWHEEL:
                world_.AddWheel(e.wheel.preciseY);
                break;
            case SDL_TEXTINPUT:
                if (TextInput* input = TextInput::FocusedInput()) input->Type(e.text.text);
                break;
            case SDL_TEXTEDITING:
                if (TextInput* input = TextInput::FocusedInput()) input->SetComposition(e.edit.text);
                break;
            case SDL_TEXTEDITING_EXT:
                if (TextInput* input = TextInput::FocusedInput())
                    input->SetComposition(e.editExt.text ? e.editExt.text : "");
                SDL_free(e.editExt.text);
                break;
            case SDL_KEYDOWN: {
                TextInput* input = TextInput::FocusedInput();
                SDL_Keycode key = e.key.keysym.sym;
                // While an input method composes, its own keys (Backspace, Enter,
                // Escape) belong to the composition.
                if (input && !input->Composition().empty()) break;
                if (input && key == SDLK_v && (e.key.keysym.mod & KMOD_CTRL)) {
                    if (char* pasted = SDL_GetClipboardText()) {
                        input->Type(pasted);
                        SDL_free(pasted);
                    }
                    break;
                }
                if (key == SDLK_ESCAPE) {
                    // The back key first closes the keyboard, as on a phone.
                    if (input) {
                        input->EndEdit(true);
                    } else if (!e.key.repeat) {
                        world_.SetBackKey(true);
                        backPressedThisFrame = true;
                    }
                } else if (input && key == SDLK_BACKSPACE) {
                    input->Backspace();
                } else if (input && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
                    input->EndEdit(false);
                } else if (!input && !(e.key.keysym.mod & KMOD_GUI)) {
                    // The system keeps its own shortcuts (the GUI key); the rest
                    // go to the game's key bindings.
                    KeyChord chord{KeyOf(key), ModsOf(e.key.keysym.mod)};
                    if (chord.key != Key::None) world_.PressKey(chord, e.key.repeat != 0);
                }
                break;
            }
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_ESCAPE) {
                    if (backPressedThisFrame)
                        backReleasePending_ = true;
                    else
                        world_.SetBackKey(false);
                }
                break;
            default:
                break;
        }
    }
}

void App::Pace() {
    int rate = world_.targetFrameRate > 0 ? world_.targetFrameRate : kDefaultFrameRate;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    double target = 1.0 / rate;
    for (;;) {
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStartCounter_) / frequency;
        if (spent >= target) break;
        double left = target - spent;
        if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000));
    }
}

bool App::Frame() {
    if (Device::QuitRequested()) return false;
    if (window_) {
        uint64_t now = SDL_GetPerformanceCounter();
        int rate = world_.targetFrameRate > 0 ? world_.targetFrameRate : kDefaultFrameRate;
        double dt = lastFrameCounter_ == 0 ? 1.0 / rate
                                           : static_cast<double>(now - lastFrameCounter_) /
                                                 static_cast<double>(SDL_GetPerformanceFrequency());
        lastFrameCounter_ = now;
        frameStartCounter_ = now;
        world_.SetFrameTime(std::clamp(dt, 0.0, kMaxFrameTime));
        int vsync = world_.vSyncCount > 0 ? 1 : 0;
        if (vsync != appliedVSync_) {
            SDL_RenderSetVSync(windowRenderer_, vsync);
            appliedVSync_ = vsync;
        }
        // SDL holds the screensaver off by default; the game's wish decides.
        int awake = world_.screenNeverSleeps ? 1 : 0;
        if (awake != appliedScreenAwake_) {
            if (awake)
                SDL_DisableScreenSaver();
            else
                SDL_EnableScreenSaver();
            appliedScreenAwake_ = awake;
        }
    }
    if (sdlStarted_) PollEvents();
    drewFrame_ = false;
    world_.Step();
    if (window_) {
        // An unchanged frame leaves the window showing the one presented before.
        if (drewFrame_) SDL_RenderPresent(windowRenderer_);
        Pace();
    }
    return !Device::QuitRequested();
}

int App::Run(int maxFrames) {
    for (int n = 0; maxFrames < 0 || n < maxFrames; ++n)
        if (!Frame()) break;
    return 0;
}

}  // namespace engine
