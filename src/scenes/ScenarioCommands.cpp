/*
 * Teaches the script runner to drive the game: hooks to boot and stop it, commands to press the
 * start button, store values and drop a file, and a dump of the scene's state. Values set before
 * the boot wait in a list shared by the set command and the start hook, which writes them during
 * the boot. Commands that have to wait do so by running frames themselves, up to a limit.
 */
#include "scenes/ScenarioCommands.h"

#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/Device.h"
#include "engine/ScriptRunner.h"
#include "engine/World.h"
#include "persistence/GuardedStore.h"
#include "persistence/PlainStore.h"
#include "scenes/GameBoot.h"
#include "scenes/GameScene.h"
#include "scenes/IntroScene.h"

namespace {

using engine::ScriptRunner;

// The start button shows 1.5 s after the slots are in; the scene follows a frame after the press.
constexpr int kStartWaitFrames = 10 * 45;
constexpr const char* kStartButton = "StartGame";

// One set command, kept as text until Write decides on its type.
struct StoredValue {
    bool guarded = true;
    std::string key;
    std::string value;
};

// Accepts text that is a whole 32-bit number from end to end. "-5" passes, while "12a", "+5",
// "3000000000" and empty text fail and are stored as strings.
bool AsInt(const std::string& text, int32_t& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && !text.empty();
}

// The type follows from the text alone, so "007" is stored as the integer 7.
void Write(const StoredValue& v) {
    int32_t number = 0;
    bool isInt = AsInt(v.value, number);
    if (v.guarded) {
        if (isInt)
            GuardedStore::SetInt(v.key, number);
        else
            GuardedStore::SetString(v.key, v.value);
    } else {
        if (isInt)
            PlainStore::SetInt(v.key, number);
        else
            PlainStore::SetString(v.key, v.value);
    }
}

bool Start(ScriptRunner& runner, const ScriptRunner::Command&, std::string& reason) {
    engine::World& world = engine::World::Current();
    if (world.SceneName() != IntroScene::kName) {
        reason = fmt::format("start needs the intro, but the scene is \"{}\"", world.SceneName());
        return false;
    }
    int waited = 0;
    while (!ScriptRunner::IsShown(ScriptRunner::FindByPath(kStartButton))) {
        if (++waited > kStartWaitFrames) {
            reason = fmt::format("the start button did not show within {} frames", kStartWaitFrames);
            return false;
        }
        // The button can appear only if the game moves on, so the wait itself runs the frames.
        runner.RunFrame();
    }
    if (!runner.Tap(kStartButton, reason)) return false;
    // Done once the editor is on screen, as the player sees it.
    for (int n = 0; world.SceneName() != GameScene::kName || world.ScreenHeld(); ++n) {
        if (n > kStartWaitFrames) {
            reason = "the game scene did not load after the start button";
            return false;
        }
        runner.RunFrame();
    }
    return true;
}

// A file dropped onto the window, as the window's drop hands it over, then one frame.
void AddImport(ScriptRunner& runner) {
    ScriptRunner::GameCommand import;
    import.args = 1;
    import.run = [](ScriptRunner & r, const ScriptRunner::Command& c, std::string&) {
        engine::World::Current().DropFile(c.args[0]);
    r.RunFrame();
    return true;
};
runner.AddCommand("import", import);
}  // namespace

}  // namespace

void RegisterGameCommands(ScriptRunner& runner) {
    // Values a script stores before the game starts, written at its first
    // start only: a restart shows what the game itself kept.
    auto pending = std::make_shared<std::vector<StoredValue>>();

    // The list is shared by pointer because the hook and the set command outlive this function.
    runner.start = [pending](const std::string& storePath) {
        GameBoot::Start(storePath, [pending] {
            for (const StoredValue& v : *pending) Write(v);
            // Emptied after writing, so a second start finds nothing to write over the game's own
            // values.
            pending->clear();
        });
    };
    runner.stop = [] { GameBoot::Stop(); };

    ScriptRunner::GameCommand start;
    start.run = Start;
    runner.AddCommand("start", start);

    ScriptRunner::GameCommand set;
    set.args = 3;
    set.beforeStart = true;
    // Turns away other store names here, so that run can take whatever is not "guarded" as plain.
    set.check = [](const ScriptRunner::Command& c, std::string& reason) {
        if (c.args[0] != "guarded" && c.args[0] != "plain") {
            reason = fmt::format("set takes guarded or plain, not \"{}\"", c.args[0]);
            return false;
        }
        return true;
    };
    set.run = [pending](ScriptRunner& r, const ScriptRunner::Command& c, std::string&) {
        StoredValue v{c.args[0] == "guarded", c.args[1], c.args[2]};
        if (r.Started())
            Write(v);
        else
            pending->push_back(v);
        return true;
    };
    runner.AddCommand("set", set);
    AddImport(runner);

    runner.AddDump("scene", [] {
        nlohmann::json o;
        // The dump may be asked for when no world exists, and the name is then empty.
        o["name"] = engine::World::HasCurrent() ? engine::World::Current().SceneName() : "";
        o["quit"] = engine::Device::QuitRequested();
        return o;
    });
}
