#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace engine {

class Object;

// Plays a scenario script against the current world: one command a line,
// `#` comments, fixed frames. It drives the game only through the pointer,
// the back key, key presses, text inputs and dropdowns, and reads it back through dumps;
// what the game is stays behind the hooks. docs/scenarios.md lists the commands.
class ScriptRunner {
public:
    using DumpFn = std::function<nlohmann::json()>;

    ScriptRunner();
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // ---- hooks ----
    // Runs one frame; World::Current().Step() unless set (the app also draws).
    std::function<void()> frame;
    // Writes the current frame at the screen size as a PNG; false with a reason
    // when it cannot. Without it `shot` fails.
    std::function<bool(const std::string& path, std::string& error)> shot;
    // Starts the game from its first scene on the store at storePath. Called
    // before the first command that needs the game, and again by `restart`.
    std::function<void(const std::string& storePath)> start;
    // Ends the running game (its objects, its store) before a restart and when
    // the script is over.
    std::function<void()> stop;

    // Where `dump` writes, one JSON document a line; standard output unless set.
    std::ostream* out = nullptr;

    // Adds or replaces a dump; `tree`, `clips`, `store` and `log` are built in.
    void AddDump(const std::string& name, DumpFn fn);

    struct Command;
    // A command the game adds to the language: its argument count, whether
    // it runs before the game has started (otherwise the game is started
    // first, as for `tap`), a check made when the script is read (may be
    // empty) and what it does. Both return false with a reason.
    struct GameCommand {
        size_t args = 0;
        bool beforeStart = false;
        std::function<bool(const Command&, std::string& reason)> check;
        std::function<bool(ScriptRunner&, const Command&, std::string& reason)> run;
    };
    void AddCommand(const std::string& name, GameCommand command);

    // For the game's commands: one frame, and a tap as the `tap` command does it.
    void RunFrame() { Frame(); }
    bool Tap(const std::string& path, std::string& reason);

    // Runs a whole script. The script is checked first, so a mistake on any
    // line stops it before it starts; a failing command stops it there. On
    // failure `error` reads "line N: reason".
    bool Run(std::string_view script, std::string& error);
    // Reads the script from a file, or from standard input for "-".
    bool RunFile(const std::string& path, std::string& error);

    // The store the game was (or will be) started on.
    const std::string& StorePath() const { return storePath_; }
    bool Started() const { return started_; }

    // The first active object whose path ends with these names, depth first;
    // with includeInactive, inactive objects are searched as well.
    static Object* FindByPath(std::string_view path, bool includeInactive = false);
    // Shown: active in the hierarchy and, when it has a picture, that picture on.
    static bool IsShown(const Object* o);
    // Every active object, depth first; with all, the inactive ones as well.
    nlohmann::json TreeDump(bool all = false) const;
    // One object as `dump tree` and `watch` write it.
    static nlohmann::json TreeEntry(const Object* o);

    struct Command {
        int line = 0;
        std::string name;
        std::vector<std::string> args;
        std::string rest;  // the text after the first argument (`type`)
    };
    // Splits a script into commands and checks their names, arguments and dumps;
    // false with "line N: reason" on the first mistake.
    bool Parse(std::string_view script, std::vector<Command>& commands, std::string& error) const;

private:
    bool Execute(const Command& c, std::string& reason);
    // After the game's quit or a signal only a few commands make sense;
    // false with the reason for any other.
    bool MayRunAfterAQuit(const Command& c, std::string& reason) const;
    bool Watch(const Command& c, std::string& reason);
    bool CheckDumpFlag(const std::string& dump, const std::string& flag, std::string& reason) const;
    void EnsureStarted();
    void StartGame();
    void StopGame();
    void Frame();
    void Frames(int n);
    bool Press(const std::string& path, Object*& object, Vec2& screen, std::string& reason);
    void DragFrom(Vec2 from, Vec2 to);
    bool PressKey(const Command& c);
    void RemoveTemporaryStore();
    std::ostream& Out();

    std::map<std::string, DumpFn> dumps_;
    std::map<std::string, GameCommand> gameCommands_;
    // Dumps that also take a flag (`dump tree all`): dump, then flag.
    std::map<std::string, std::map<std::string, DumpFn>> flaggedDumps_;
    std::string storePath_;
    std::string temporaryFolder_;  // made for the default store, removed at the end
    std::optional<uint32_t> seed_;
    bool started_ = false;
    size_t logStart_ = 0;
};

// What `velumi --headless --script FILE` runs once the app has set the
// runner's hooks: the script at path ("-" for standard input). A failure is
// written to standard error; the result is the process exit code.
int RunScenario(ScriptRunner& runner, const std::string& path);

}  // namespace engine
