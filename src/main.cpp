#include <cstdlib>
#include <iostream>
#include <string>

#include "app/Global.h"
#include "engine/App.h"
#include "engine/Capture.h"
#include "engine/EngineDemo.h"
#include "engine/Log.h"
#include "engine/PngEncoder.h"

namespace {

struct Arguments {
    bool headless = false;
    int frames = -1;
    std::string shot;
    bool ok = true;
};

Arguments Parse(int argc, char** argv) {
    Arguments a;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    a.headless = !(display && *display) && !(wayland && *wayland);
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--headless") {
            a.headless = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            long n = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || n < 0) a.ok = false;
            a.frames = static_cast<int>(n);
        } else if (arg == "--shot" && i + 1 < argc) {
            a.shot = argv[++i];
        } else {
            a.ok = false;
        }
    }
    return a;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args = Parse(argc, argv);
    if (!args.ok) {
        std::cerr << "usage: velumi [--headless] [--frames N] [--shot FILE.png]\n";
        return 2;
    }
    engine::AppOptions options;
    options.headless = args.headless;
    engine::App app(options);
    // Until the intro scene is laid out, the global state is made here so that
    // the first run sets up the saved data and every later run loads it.
    engine::Object* global = engine::Object::Create("g_Global");
    global->AddComponent<Global>();
    engine::KeepAcrossScenes(global);
    engine::RegisterEngineDemo();
    app.GetWorld().LoadSceneNow("EngineDemo");
    int code = app.Run(args.frames);
    if (!args.shot.empty()) {
        engine::CaptureImage frame = engine::Capture::Frame();
        if (!engine::PngEncoder::Encode(frame, args.shot)) {
            engine::Log::Error("Could not write " + args.shot);
            code = 1;
        }
    }
    return code;
}
