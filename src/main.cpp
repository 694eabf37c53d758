#include <cerrno>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/RecipeManager.h"
#include "app/ScenarioDumps.h"
#include "engine/App.h"
#include "engine/Capture.h"
#include "engine/Device.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PngEncoder.h"
#include "engine/ScriptRunner.h"
#include "engine/World.h"
#include "scenes/GameBoot.h"
#include "scenes/ReferenceLayout.h"
#include "scenes/ScenarioCommands.h"

namespace {

// A headless run without --frames: five seconds of the fixed step, time for
// the intro to pass and the character to blink once.
constexpr int kHeadlessFrames = 5 * 45;

constexpr const char* kUsage =
    "usage: velumi [--headless] [--script FILE|-] [--frames N] [--shot FILE.png] [--import FILE] [--help]\n"
    "\n"
    "Runs Velumi in a window, or without one when there is no display.\n"
    "\n"
    "  --headless        run without a window: a short demo that dresses a character and\n"
    "                    writes its picture into the captures folder, printing the path\n"
    "  --script FILE|-   play a scenario script (- reads standard input); implies --headless\n"
    "  --frames N        stop after N frames (the demo then writes the picture of frame N)\n"
    "  --shot FILE.png   when the run ends, write the last frame to FILE.png\n"
    "  --import FILE     bring back the character, board or frame of a picture the game\n"
    "                    took, or a .velumi character file, once the game scene is on\n"
    "  --help            print this and exit\n";

struct Arguments {
    bool help = false;
    bool headless = false;
    int frames = -1;
    std::string shot;
    std::string script;
    std::string import;
    bool ok = true;
};

Arguments Parse(int argc, char** argv) {
    Arguments a;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    a.headless = !(display && *display) && !(wayland && *wayland);
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            a.help = true;
        } else if (arg == "--headless") {
            a.headless = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            const char* text = argv[++i];
            char* end = nullptr;
            errno = 0;
            long long n = std::strtoll(text, &end, 10);
            // A count no int holds would wrap to a negative one, which runs forever.
            if (end == text || *end != '\0' || errno == ERANGE || n < 0 || n > INT_MAX) {
                std::cerr << "velumi: --frames takes a whole number from 0 to " << INT_MAX << ", not \""
                          << text << "\"\n";
                a.ok = false;
            } else {
                a.frames = static_cast<int>(n);
            }
        } else if (arg == "--shot" && i + 1 < argc) {
            a.shot = argv[++i];
        } else if (arg == "--import" && i + 1 < argc) {
            a.import = argv[++i];
        } else if (arg == "--script" && i + 1 < argc) {
            a.script = argv[++i];
        } else {
            a.ok = false;
        }
    }
    // Scripts drive the game without a window, whatever the display.
    if (!a.script.empty()) a.headless = true;
    return a;
}

bool WriteFrame(const std::string& path, std::string& error) {
    engine::CaptureImage frame = engine::Capture::Frame();
    if (!engine::PngEncoder::Encode(frame, path)) {
        error = "could not write " + path;
        return false;
    }
    return true;
}

int RunScript(engine::App& app, const std::string& path) {
    engine::ScriptRunner runner;
    runner.frame = [&app] { app.Frame(); };
    runner.shot = WriteFrame;
    RegisterGameCommands(runner);
    RegisterGameDumps(runner);
    return engine::RunScenario(runner, path);
}

// Without a script: dress a character, let it blink once, and keep its picture.
int RunDemo(engine::App& app, int frames) {
    GameBoot::Start();
    if (!GameBoot::EnterGame([&app] { app.Frame(); })) {
        engine::Log::Error("The intro did not lead into the game scene");
        GameBoot::Stop();
        return 1;
    }
    // A file to bring back takes the sample's place.
    if (RecipeManager::m_szPendingImport.empty() && !GameBoot::DressSample()) {
        engine::Log::Error("The game scene has no character model");
        return 1;
    }
    // The main controller blinks every 4 seconds; the blink is over well within 5.
    int code = app.Run(frames >= 0 ? frames : kHeadlessFrames);

    std::string folder = engine::Files::PicturesDir();
    // Each run keeps its own picture: an earlier one is never written over.
    std::string path = engine::Files::PathIn(folder, "velumi-demo.png");
    for (int n = 2; engine::Files::Exists(path) && n < 100000; ++n)
        path = engine::Files::PathIn(folder, "velumi-demo-" + std::to_string(n) + ".png");
    std::string error;
    if (!engine::Files::EnsureDir(folder) || !WriteFrame(path, error)) {
        engine::Log::Error("Could not write the demo picture into " + folder);
        code = 1;
    } else {
        std::cout << path << std::endl;
    }
    GameBoot::Stop();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args = Parse(argc, argv);
    if (args.help) {
        std::cout << kUsage;
        return 0;
    }
    if (!args.ok) {
        std::cerr << kUsage;
        return 2;
    }
    engine::AppOptions options;
    options.headless = args.headless;
    options.layoutWidth = kLayoutWidth;
    options.layoutHeight = kLayoutHeight;
    engine::App app(options);
    // Play draws from the system; a script seeds the source itself (`seed`)
    // or runs from the fixed start, so that it plays the same every time.
    if (args.script.empty()) engine::World::Current().SeedRandom(engine::RandomSource::SystemSeed());
    // SIGTERM and SIGINT quit as the quit button does: the store is closed
    // cleanly. A script they stop ends with the shell's code for the signal.
    engine::Device::QuitOnSignals();
    RecipeManager::m_szPendingImport = args.import;

    if (!args.script.empty()) {
        const int code = RunScript(app, args.script);
        return engine::Device::QuitSignal() != 0 ? 128 + engine::Device::QuitSignal() : code;
    }
    if (app.Headless() && args.shot.empty()) return RunDemo(app, args.frames);

    GameBoot::Start();
    // Without a window nobody can close it: a headless shot ends by itself.
    const int frames = app.Headless() && args.frames < 0 ? kHeadlessFrames : args.frames;
    int code = app.Run(frames);
    if (!args.shot.empty()) {
        std::string error;
        // Files::WriteFile has said why already.
        if (!WriteFrame(args.shot, error)) code = 1;
    }
    GameBoot::Stop();
    return code;
}
