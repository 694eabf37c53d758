/*
 * Plays a text script against the game: the whole text is parsed and checked first, then the
 * commands run in order until one fails, and the error names its line. Parse settles counts,
 * ranges and names, so Execute converts arguments without checking them again. The game starts at
 * the first command that needs it, which leaves room for seed, screen, language and store before
 * it. Input commands find an object by its path, feed the world pointer or key states, and run
 * frames in between so the game sees them. Dumps go out as lines of JSON.
 */
#include "engine/ScriptRunner.h"

#include <signal.h>
#include <algorithm>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/CanvasGroup.h"
#include "engine/Capture.h"
#include "engine/Device.h"
#include "engine/Dropdown.h"
#include "engine/Files.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Picture.h"
#include "engine/PlayedClips.h"
#include "engine/PngEncoder.h"
#include "engine/Renderer.h"
#include "engine/TextInput.h"
#include "engine/World.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A drag moves the pointer in this many frames, so that the game sees a
// drag begin, several drag steps and a release, as from a finger.
constexpr int kDragSteps = 8;
// A capture hands over twice (picture drawn, picture written); a few more for captures in a row.
constexpr int kSettleRounds = 8;

// The most frames one command may run; a longer wait would not fit a frame count.
constexpr long long kMaxFrames = 1000000;
constexpr double kMaxWaitSeconds = 22222;    // kMaxFrames at 45 frames a second, rounded down
constexpr int kHeldKeyWaitFrames = 10 * 45;  // the most a key waits for a scene to show
// `key NAME COUNT` presses at most this often.
constexpr long long kMaxKeyTimes = 1000;

// The whole text must be the number: "12x", "+5", " 5" and an empty text fail, "-3" passes. A
// number too large for long long fails through ec.
bool ParseInt(const std::string& text, long long& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// from_chars also reads "inf" and "nan", which isfinite turns away here so that later sums stay
// finite.
bool ParseFloat(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

// The names are views into path, so the text behind it must outlive them. "a/b" gives two names,
// "a//b" three with an empty one in the middle, and an empty path gives one empty name.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> names;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        names.push_back(path.substr(start, slash == std::string_view::npos ? slash : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return names;
}

// Turns away "/a", "a/" and "a//b", each of which splits into at least one empty name.
bool ValidPath(std::string_view path) {
    for (std::string_view name : SplitPath(path))
        if (name.empty()) return false;
    return true;
}

// Whether the names of o and its parents, read upwards, end the path.
bool EndsPath(const Object* o, const std::vector<std::string_view>& names) {
    // Counts down from the last name: the test comes before the decrement, so the unsigned index
    // stops at 0 without wrapping. The path may start anywhere in the tree: "panel/ok" fits an
    // object at "menu/panel/ok", since names above the first one are not looked at.
    for (size_t i = names.size(); i-- > 0;) {
        if (!o || o->IsSceneRoot() || o->Name() != names[i]) return false;
        o = o->Parent();
    }
    return true;
}

// Depth first, parents before children, so of several objects fitting the path the first in tree
// order is taken. An inactive object closes off its whole branch unless includeInactive is set, so
// without it a find that began at a root is active all the way up.
Object* FindIn(Object* o, const std::vector<std::string_view>& names, bool includeInactive) {
    if (o->IsDestroying() || (!includeInactive && !o->ActiveSelf())) return nullptr;
    if (EndsPath(o, names)) return o;
    for (const auto& c : o->Children())
        if (Object* found = FindIn(c.get(), names, includeInactive)) return found;
    return nullptr;
}

// With `all`, inactive objects (and what lies below them) are listed too.
void TreeWalk(const Object* o, json& out, bool all) {
    // The entries land in one flat array, each parent ahead of its children; the nesting can be
    // read from their paths.
    if (o->IsDestroying() || (!all && !o->ActiveSelf())) return;
    out.push_back(ScriptRunner::TreeEntry(o));
    for (const auto& c : o->Children()) TreeWalk(c.get(), out, all);
}

const char* LevelName(Log::Level level) {
    switch (level) {
        case Log::Level::Info:
            return "info";
        case Log::Level::Warning:
            return "warning";
        case Log::Level::Error:
            return "error";
    }
    // Reached only by a value outside the enum, which is listed as info.
    return "info";
}

// What each command takes: its argument count (the least, for `type`).
struct Shape {
    const char* name;
    size_t args;
    size_t most = 0;  // more than `args` when some are optional
};

// A new built-in command needs a row here and a branch in Execute, plus a check in Parse if its
// arguments must have a certain form. A `most` left at 0 means exactly `args`: tap takes one
// argument, dump one or two.
constexpr Shape kShapes[] = {
    {"seed", 1},   {"screen", 2},  {"language", 1}, {"store", 1},     {"tap", 1},
    {"drag", 3},   {"drop", 2},    {"back", 0},     {"hold-back", 1}, {"type", 1},
    {"choose", 2}, {"wait", 1},    {"frames", 1},   {"shot", 1},      {"dump", 1, 2},
    {"expect", 2}, {"restart", 0}, {"watch", 2},    {"settle", 0},    {"key", 1, 2},
};

const Shape* ShapeOf(const std::string& name) {
    for (const Shape& s : kShapes)
        if (name == s.name) return &s;
    return nullptr;
}

// Takes null because a hit test may find no object under the point.
std::string Describe(const Object* o) {
    return o ? o->Path() : "nothing";
}

}  // namespace

// The tree and log dumps hold `this`, so they are good only while the runner stays where it is.
ScriptRunner::ScriptRunner() {
    dumps_["tree"] = [this] { return TreeDump(); };
    // The flagged form stands beside the plain one: Parse looks the dump up in dumps_ first, so a
    // dump that takes a flag needs an entry there too.
    flaggedDumps_["tree"]["all"] = [this] { return TreeDump(true); };
    dumps_["clips"] = [] {
        size_t dropped = 0;
        json plays = json::array();
        for (const PlayedClips::Play& p : PlayedClips::Take(&dropped))
            plays.push_back(
                {{"clip", p.clip}, {"source", p.source}, {"frame", p.frame}, {"oneShot", p.oneShot}});
        // Lost clips are a warning rather than a failure, and the plays that were kept are still
        // returned.
        if (dropped > 0)
            Log::Warning(fmt::format("{} more clips played than one clips dump keeps ({})", dropped,
                                     PlayedClips::kLimit));
        return plays;
    };
    // A value that is not an int32_t is read as a string; the number stays a JSON number, so the
    // two can be told apart in the output.
    dumps_["store"] = [] {
        json entries = json::object();
        bool listed =
            KeyValueStore::Current().ForEach([&](std::string_view key, const KeyValueStore::Value& value) {
                if (const auto* i = std::get_if<int32_t>(&value))
                    entries[std::string(key)] = *i;
                else
                    entries[std::string(key)] = std::get<std::string>(value);
            });
        // A dump function has no way to return a reason, so it throws; Run catches this and
        // reports it as the failure of the dump's line.
        if (!listed) throw std::runtime_error("the current store cannot list its entries");
        return entries;
    };
    dumps_["log"] = [this] {
        json lines = json::array();
        std::vector<Log::Line> captured = Log::Captured();
        // Starts where the capture stood when the run began, so each log dump repeats the lines
        // since then rather than only the new ones. The min gives an empty list should the capture
        // be shorter now.
        for (size_t i = std::min(logStart_, captured.size()); i < captured.size(); ++i)
            lines.push_back({{"level", LevelName(captured[i].level)}, {"text", captured[i].text}});
        return lines;
    };
}

// After a finished Run the folder is already gone and this does nothing; it matters when an
// exception left Run early.
ScriptRunner::~ScriptRunner() {
    RemoveTemporaryStore();
}

// Must be called before Run, because Parse refuses a name it does not know. Adding a name twice
// keeps the later command.
void ScriptRunner::AddCommand(const std::string& name, GameCommand command) {
    gameCommands_[name] = std::move(command);
}

// Replaces a dump of the same name, a built-in one included. The flagged forms are kept apart and
// stay as they were.
void ScriptRunner::AddDump(const std::string& name, DumpFn fn) {
    dumps_[name] = std::move(fn);
}

std::ostream& ScriptRunner::Out() {
    return out ? *out : std::cout;
}

Object* ScriptRunner::FindByPath(std::string_view path, bool includeInactive) {
    // An empty path would split into one empty name and could match an object without a name.
    if (!World::HasCurrent() || path.empty()) return nullptr;
    std::vector<std::string_view> names = SplitPath(path);
    for (Object* root : World::Current().Roots())
        if (Object* found = FindIn(root, names, includeInactive)) return found;
    return nullptr;
}

// An object without a picture counts as shown as soon as it is active, and transparency is not
// looked at. Null gives false, so `expect PATH hidden` also holds for an object that does not
// exist.
bool ScriptRunner::IsShown(const Object* o) {
    if (!o || o->IsDestroying() || !o->ActiveInHierarchy()) return false;
    const auto* picture = o->GetComponent<Picture>();
    return !picture || picture->Enabled();
}

json ScriptRunner::TreeDump(bool all) const {
    json out = json::array();
    // Before there is a world the dump is an empty array, not an error.
    if (!World::HasCurrent()) return out;
    for (Object* root : World::Current().Roots()) TreeWalk(root, out, all);
    return out;
}

json ScriptRunner::TreeEntry(const Object* o) {
    // The object's own origin carried into the world, which is also the point that Press aims at.
    Vec2 centre = o->LocalToWorld().Apply(Vec2{0, 0});
    const auto* picture = o->GetComponent<Picture>();
    json entry;
    entry["path"] = o->Path();
    entry["active"] = o->ActiveInHierarchy();
    entry["shown"] = IsShown(o);
    entry["siblingIndex"] = o->SiblingIndex();
    entry["position"] = {{"x", centre.x}, {"y", centre.y}};
    entry["picture"] = picture && picture->sprite ? json(picture->sprite->name) : json(nullptr);
    // An object without a picture ends here, so a reader of the dump must not count on the fields
    // below.
    if (!picture) return entry;
    // What the picture is drawn with: its tint, its own alpha and the alpha
    // after the canvas groups above it, its size and scale in the world, and
    // whether the scale mirrors it.
    float drawnAlpha = picture->color.a;
    // The groups multiply, beginning with one on the object itself: a picture alpha of 0.8 under
    // two groups of 0.5 is drawn at 0.2. Groups that are switched off are passed over.
    for (const Object* up = o; up; up = up->Parent())
        if (const auto* group = up->GetComponent<CanvasGroup>(); group && group->Enabled())
            drawnAlpha *= group->alpha;
    Vec3 scale = o->WorldScale();
    entry["tint"] = {{"r", picture->color.r}, {"g", picture->color.g}, {"b", picture->color.b}};
    entry["alpha"] = picture->color.a;
    entry["drawnAlpha"] = drawnAlpha;
    entry["size"] = {{"w", o->size.x}, {"h", o->size.y}};
    entry["scale"] = {{"x", scale.x}, {"y", scale.y}};
    entry["mirrored"] = {{"x", scale.x < 0}, {"y", scale.y < 0}};
    return entry;
}

// Runs the frames itself and writes one line after each, so the first line shows the state after
// one frame, not the state at the call.
bool ScriptRunner::Watch(const Command& c, std::string& reason) {
    long long frames = 0;
    if (!ParseInt(c.args[1], frames)) {
        reason = fmt::format("the frame count must be a whole number, not \"{}\"", c.args[1]);
        return false;
    }
    for (long long i = 0; i < frames; ++i) {
        Frame();
        // Inactive objects are watched too: the point is often to see one come and go.
        const Object* o = FindByPath(c.args[0], true);
        // A missing object is not a failure; its line says found false, so the output shows the
        // frame in which it appears or goes.
        json line = o ? TreeEntry(o) : json{{"found", false}};
        line["watch"] = c.args[0];
        line["frame"] = World::HasCurrent() ? World::Current().FrameCount() : 0;
        Out() << line.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
    }
    // Flushed once at the end, not per line, as a watch may write up to a million lines.
    Out().flush();
    return true;
}

// Stops at the first bad line, before any command has run, so a typing error at the end of a
// script costs no run. On failure, commands still holds the lines read so far and is not meant to
// be run.
bool ScriptRunner::Parse(std::string_view script, std::vector<Command>& commands, std::string& error) const {
    commands.clear();
    int lineNumber = 0;
    size_t pos = 0;
    // The last line needs no newline: its end is then the size of the script, pos becomes one more
    // than that, and the loop stops. A script that does end in a newline gives one more empty
    // line, which is skipped.
    while (pos <= script.size()) {
        size_t end = script.find('\n', pos);
        if (end == std::string_view::npos) end = script.size();
        std::string_view line = script.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // Line ends written as CR LF would otherwise leave the CR on the last word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        // Words up to the first one that starts a comment; `type` keeps the
        // rest of its line as the text, `#` and all.
        Command c;
        c.line = lineNumber;
        std::vector<std::string> words;
        size_t i = 0;
        auto skipBlanks = [&] {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        };
        while (true) {
            skipBlanks();
            // Only a # at the start of a word opens a comment: `tap Item#2` keeps the whole name.
            if (i >= line.size() || line[i] == '#') break;
            size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
            words.emplace_back(line.substr(start, i - start));
            // For `type Name  hello # 5` the argument is Name and the rest is "hello # 5". Blanks
            // before the text are dropped, those after it stay, and a line with no text gives an
            // empty one.
            if (words.size() == 2 && words[0] == "type") {
                skipBlanks();
                c.rest = std::string(line.substr(i));
                break;
            }
        }
        if (words.empty()) continue;

        // Returns false so that it can be returned directly or assigned to ok.
        auto fail = [&](const std::string& reason) {
            error = fmt::format("line {}: {}", lineNumber, reason);
            return false;
        };
        c.name = words[0];
        c.args.assign(words.begin() + 1, words.end());
        // Looked up ahead of the built-in commands. A game command takes an exact number of
        // arguments and brings its own check, and the checks further down are skipped for it.
        if (auto game = gameCommands_.find(c.name); game != gameCommands_.end()) {
            size_t want = game->second.args;
            if (c.args.size() != want)
                return fail(fmt::format("{} takes {} argument{}, not {}", c.name, want, want == 1 ? "" : "s",
                                        c.args.size()));
            std::string why;
            if (game->second.check && !game->second.check(c, why)) return fail(why);
            commands.push_back(std::move(c));
            continue;
        }
        const Shape* shape = ShapeOf(c.name);
        if (!shape) return fail(fmt::format("unknown command \"{}\"", c.name));
        // For `type` the words end at the path, so no upper count is needed; SIZE_MAX also keeps
        // the "or" wording out of its message.
        size_t most = c.name == "type" ? SIZE_MAX : std::max(shape->args, shape->most);
        if (c.args.size() < shape->args || c.args.size() > most)
            return fail(most > shape->args && most != SIZE_MAX
                            ? fmt::format("{} takes {} or {} arguments, not {}", c.name, shape->args, most,
                                          c.args.size())
                            : fmt::format("{} takes {} argument{}, not {}", c.name, shape->args,
                                          shape->args == 1 ? "" : "s", c.args.size()));

        long long n = 0;
        double f = 0;
        // The bounds are what lets Execute use stoi, which throws on a number that does not fit an
        // int. Each of these wantX helpers has already set error when it returns false.
        auto wantInt = [&](size_t k, long long min, long long max, const char* what) {
            if (!ParseInt(c.args[k], n) || n < min || n > max)
                return fail(fmt::format("{} must be a whole number from {} to {}, not \"{}\"", what, min, max,
                                        c.args[k]));
            return true;
        };
        auto wantFloat = [&](size_t k, const char* what) {
            if (!ParseFloat(c.args[k], f))
                return fail(fmt::format("{} must be a number, not \"{}\"", what, c.args[k]));
            return true;
        };
        auto wantPath = [&](size_t k) {
            if (!ValidPath(c.args[k])) return fail(fmt::format("\"{}\" is not an object path", c.args[k]));
            return true;
        };

        bool ok = true;
        if (c.name == "seed") {
            // Execute narrows the seed to uint32_t, and this range keeps that cast from losing
            // bits.
            ok = wantInt(0, 0, 0xffffffffLL, "the seed");
        } else if (c.name == "screen") {
            ok = wantInt(0, 1, 16384, "the width") && wantInt(1, 1, 16384, "the height");
        } else if (c.name == "tap" || c.name == "type") {
            ok = wantPath(0);
        } else if (c.name == "drag") {
            ok = wantPath(0) && wantFloat(1, "DX") && wantFloat(2, "DY");
        } else if (c.name == "drop") {
            ok = wantPath(0) && wantPath(1);
        } else if (c.name == "hold-back") {
            ok = wantInt(0, 1, kMaxFrames, "the frame count");
        } else if (c.name == "choose") {
            ok = wantPath(0) && wantInt(1, 0, 1000000, "the index");
        } else if (c.name == "wait") {
            ok = wantFloat(0, "the time");
            if (ok && f < 0) ok = fail("the time must not be negative");
            // Keeps the later cast to int in range: 22222 seconds at 45 frames a second are 999990
            // frames.
            if (ok && f > kMaxWaitSeconds)
                ok = fail(fmt::format("the time must be at most {} seconds, not \"{}\"", kMaxWaitSeconds,
                                      c.args[0]));
        } else if (c.name == "frames") {
            ok = wantInt(0, 0, kMaxFrames, "the frame count");
        } else if (c.name == "dump") {
            // Checked against the dumps registered so far, so AddDump has to be called before the
            // run.
            if (!dumps_.count(c.args[0])) {
                std::string known;
                for (const auto& [name, fn] : dumps_) known += (known.empty() ? "" : ", ") + name;
                ok = fail(fmt::format("unknown dump \"{}\" (there are: {})", c.args[0], known));
            } else if (c.args.size() == 2) {
                // The check writes its reason straight into error, and the line number is put in
                // front of it afterwards.
                ok = CheckDumpFlag(c.args[0], c.args[1], error);
                if (!ok) error = fmt::format("line {}: {}", lineNumber, error);
            }
        } else if (c.name == "key") {
            // Parsed just to be checked. The command keeps the text, and PressKey parses it again.
            ParsedChord chord;
            if (!ParseKeyChord(c.args[0], chord))
                ok =
                    fail(fmt::format("\"{}\" is not a key (a name such as tab, enter, escape, up, 1, s, f2, "
                                     "with ctrl+, shift+ or alt+ before it)",
                                     c.args[0]));
            if (ok && c.args.size() == 2) ok = wantInt(1, 1, kMaxKeyTimes, "the count");
        } else if (c.name == "watch") {
            ok = wantPath(0) && wantInt(1, 1, kMaxFrames, "the frame count");
        } else if (c.name == "expect") {
            ok = wantPath(0);
            if (ok && c.args[1] != "shown" && c.args[1] != "hidden")
                ok = fail(fmt::format("expect takes shown or hidden, not \"{}\"", c.args[1]));
        }
        // Commands without a branch above, such as language, store and shot, get here with ok
        // still true: for them the number of words is all that is checked.
        if (!ok) return false;
        commands.push_back(std::move(c));
    }
    return true;
}

bool ScriptRunner::CheckDumpFlag(const std::string& dump, const std::string& flag,
                                 std::string& reason) const {
    // What passes here has an entry under both names, which is why Execute can look the flagged
    // dump up with at().
    auto it = flaggedDumps_.find(dump);
    if (it == flaggedDumps_.end()) {
        reason = fmt::format("dump {} takes no flag, not \"{}\"", dump, flag);
        return false;
    }
    if (it->second.count(flag)) return true;
    std::string known;
    for (const auto& [name, fn] : it->second) known += (known.empty() ? "" : ", ") + name;
    reason = fmt::format("dump {} takes the flag {}, not \"{}\"", dump, known, flag);
    return false;
}

bool ScriptRunner::Run(std::string_view script, std::string& error) {
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (script.starts_with(kByteOrderMark)) script.remove_prefix(kByteOrderMark.size());
    std::vector<Command> commands;
    // Nothing has been started or captured yet, so a script that does not parse needs no cleaning
    // up.
    if (!Parse(script, commands, error)) return false;

    Log::StartCapture();
    // Lines the capture already holds are left out of this run's log dumps.
    logStart_ = Log::Captured().size();
    PlayedClips::Start();
    // Set on each run, so a size chosen by an earlier script does not carry over. A `screen`
    // command replaces it.
    Device::SetScreenSize(1080, 1920);

    bool ok = true;
    for (const Command& c : commands) {
        std::string reason;
        bool done = false;
        // Asked before each command, since the game may quit during any frame of the one before.
        if (!MayRunAfterAQuit(c, reason)) {
            error = fmt::format("line {}: {}", c.line, reason);
            ok = false;
            break;
        }
        try {
            done = Execute(c, reason);
        } catch (const std::exception& e) {
            // done is still false here, so an exception is reported like a command that returned
            // false.
            reason = e.what();
        }
        if (!done) {
            error = fmt::format("line {}: {}", c.line, reason);
            ok = false;
            break;
        }
    }
    // Reached after a failure too. The game is stopped before its temporary store is deleted,
    // because it was given a path inside that folder.
    StopGame();
    PlayedClips::Stop();
    RemoveTemporaryStore();
    return ok;
}

bool ScriptRunner::RunFile(const std::string& path, std::string& error) {
    std::string script;
    if (path == "-") {
        // Standard input is read like a file, within the same bound.
        script.resize(Files::kScriptLimit + 1);
        // One byte more than the limit is asked for, so a script that is too long can be told from
        // one that just fits. A shorter input ends the read early, and gcount gives the bytes that
        // came.
        std::cin.read(script.data(), static_cast<std::streamsize>(script.size()));
        script.resize(static_cast<size_t>(std::cin.gcount()));
        if (script.size() > Files::kScriptLimit) {
            error = fmt::format("cannot read the script {}: it is larger than {} bytes", path,
                                Files::kScriptLimit);
            return false;
        }
    } else {
        std::string reason;
        auto bytes = Files::ReadFile(path, Files::kScriptLimit, &reason);
        if (!bytes) {
            error = fmt::format("cannot read the script {}: {}", path, reason);
            return false;
        }
        script.assign(bytes->begin(), bytes->end());
    }
    return Run(script, error);
}

void ScriptRunner::Frame() {
    // Once the game has quit no frame runs; the next command says so.
    if (Device::QuitRequested()) return;
    // A frame function set from outside takes the place of the plain world step, and must then
    // step the world itself if it is to move on.
    if (frame)
        frame();
    else
        World::Current().Step();
}

void ScriptRunner::Frames(int n) {
    // Ends early on a quit, so a long wait does not count on through frames that would do nothing.
    for (int i = 0; i < n && !Device::QuitRequested(); ++i) Frame();
}

bool ScriptRunner::MayRunAfterAQuit(const Command& c, std::string& reason) const {
    if (!Device::QuitRequested()) return true;
    // A signal ends the script for good: unlike a quit by the game, not even the commands that
    // only read may follow.
    if (const int signal = Device::QuitSignal()) {
        reason = fmt::format("stopped by {}", signal == SIGINT    ? "SIGINT"
                                              : signal == SIGTERM ? "SIGTERM"
                                                                  : "a signal");
        return false;
    }
    // The game is gone but for what it left on screen and in the store: those
    // may still be read, and a restart starts it again.
    if (c.name == "restart" || c.name == "dump" || c.name == "expect" || c.name == "seed") return true;
    reason = fmt::format(
        "the game has quit, so {} cannot run; only restart, dump, expect and seed may follow a quit", c.name);
    return false;
}

void ScriptRunner::EnsureStarted() {
    if (!started_) StartGame();
}

void ScriptRunner::StartGame() {
    // True at the first start unless the script named a store. A restart finds the path already
    // set and opens the same store, so what the game saved is there again. A `store` command given
    // while the game runs takes effect at the next restart.
    if (storePath_.empty()) {
        // mkdtemp writes the folder's final name over the six X's, so it needs a buffer of its own
        // that may be changed.
        std::string folder = (fs::temp_directory_path() / "velumi-scenario-XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary store folder");
        temporaryFolder_ = folder;
        storePath_ = (fs::path(folder) / "velumi.db").string();
    }
    // A restart after the quit button starts a game that runs again.
    Device::ClearQuit();
    // Seeded before the first scene is built, so that what it draws at
    // creation repeats from run to run, and from the start again after a restart.
    if (seed_ && World::HasCurrent()) World::Current().SeedRandom(*seed_);
    // Set before start is called, so a start that throws is still followed by a stop. Without a
    // start function the world that is already there is used as it is.
    started_ = true;
    if (start) start(storePath_);
}

void ScriptRunner::StopGame() {
    if (!started_) return;
    // Cleared first, so a second call, or one after a stop that threw, does not stop the game
    // again.
    started_ = false;
    if (stop) stop();
}

void ScriptRunner::RemoveTemporaryStore() {
    if (temporaryFolder_.empty()) return;
    std::error_code ec;
    // The form with an error code reports failure without throwing, as the destructor comes
    // through here.
    fs::remove_all(temporaryFolder_, ec);
    // The path is dropped only if it lies in the folder just removed; a store named by the script
    // since then is kept. Once cleared, the next start makes a new folder.
    if (storePath_.rfind(temporaryFolder_, 0) == 0) storePath_.clear();
    temporaryFolder_.clear();
}

// Leaves the pointer down after one frame, so the caller must release it. When it returns false
// the pointer has not been touched, and object and screen are not to be used.
bool ScriptRunner::Press(const std::string& path, Object*& object, Vec2& screen, std::string& reason) {
    object = FindByPath(path);
    if (!object) {
        // The second search, inactive objects included, serves only to word the message.
        reason = FindByPath(path, true) ? fmt::format("{} is not active", path)
                                        : fmt::format("no object at {}", path);
        return false;
    }
    World& world = World::Current();
    screen = world.WorldToScreen(object->LocalToWorld().Apply(Vec2{0, 0}), object);
    Object* hit = world.HitTest(screen);
    // A hit on something below the object counts as well, such as a label lying on a button.
    // Anything else in front fails the command, as a finger would not reach the object either.
    if (hit != object && !(hit && hit->IsChildOf(object))) {
        reason = fmt::format("{} is not the front-most hit target: {} is", path, Describe(hit));
        return false;
    }
    world.SetPointer(screen, true);
    Frame();
    return true;
}

void ScriptRunner::DragFrom(Vec2 from, Vec2 to) {
    World& world = World::Current();
    for (int i = 1; i <= kDragSteps; ++i) {
        // Runs from 1/8 to 1, so a drag of 80 pixels moves 10 a frame and the last step is at the
        // goal before the release. With the press and the release a drag takes ten frames.
        float t = static_cast<float>(i) / kDragSteps;
        world.SetPointer(from + (to - from) * t, true);
        Frame();
    }
    world.SetPointer(to, false);
    Frame();
}

// Two frames in all: one with the pointer down, run by Press, and one with it up at the same
// point.
bool ScriptRunner::Tap(const std::string& path, std::string& reason) {
    Object* o = nullptr;
    Vec2 p;
    if (!Press(path, o, p, reason)) return false;
    World::Current().SetPointer(p, false);
    Frame();
    return true;
}

bool ScriptRunner::PressKey(const Command& c) {
    ParsedChord parsed;
    // The result is not looked at, because Parse accepted the same text.
    ParseKeyChord(c.args[0], parsed);
    const int times = c.args.size() == 2 ? std::stoi(c.args[1]) : 1;
    World& world = World::Current();
    // While a new scene is built behind the screen before, keys wait for it
    // (the player's are kept until it shows): a script's key goes to the
    // scene on screen, however many frames the building takes here.
    for (int n = 0; world.ScreenHeld() && n < kHeldKeyWaitFrames; ++n) Frame();
    // `key tab 3` runs six frames, on top of any spent waiting above.
    for (int i = 0; i < times; ++i) {
        // Each press is down for a frame and up for the next, as from a keyboard;
        // Escape is the back key, whatever is held with it, as in the window.
        if (parsed.escape) {
            world.SetBackKey(true);
            Frame();
            world.SetBackKey(false);
        } else {
            world.PressKey(parsed.chord);
            Frame();
        }
        Frame();
    }
    return true;
}

// The order of the branches matters: those ahead of EnsureStarted run without a game and can
// prepare its start, while those after it may count on a current world.
bool ScriptRunner::Execute(const Command& c, std::string& reason) {
    const auto& a = c.args;
    if (c.name == "seed") {
        // stoull, because the upper half of the seed range does not fit an int.
        seed_ = static_cast<uint32_t>(std::stoull(a[0]));
        // Seeds a world that exists at once; the stored value is used again by StartGame.
        if (World::HasCurrent()) World::Current().SeedRandom(*seed_);
        return true;
    }
    if (c.name == "screen") {
        Device::SetScreenSize(std::stoi(a[0]), std::stoi(a[1]));
        return true;
    }
    if (c.name == "language") {
        Device::SetLanguageOverride(a[0]);
        return true;
    }
    if (c.name == "store") {
        // A store named by the script is the script's own: it stays.
        storePath_ = a[0];
        return true;
    }

    auto game = gameCommands_.find(c.name);
    if (game != gameCommands_.end() && game->second.beforeStart) return game->second.run(*this, c, reason);

    // Handled ahead of EnsureStarted, or a restart as the first command would start the game, stop
    // it and start it again.
    if (c.name == "restart") {
        if (!start) {
            reason = "restart needs a game to start";
            return false;
        }
        StopGame();
        StartGame();
        return true;
    }
    EnsureStarted();
    // Taken after the start, since the start function may be what creates the world.
    World& world = World::Current();
    if (game != gameCommands_.end()) return game->second.run(*this, c, reason);

    if (c.name == "tap") return Tap(a[0], reason);
    if (c.name == "drag") {
        Object* o = nullptr;
        Vec2 p;
        if (!Press(a[0], o, p, reason)) return false;
        // Layout units at the default camera, whichever camera shows the object.
        float pixels = static_cast<float>(world.ScreenHeight()) / 1280.0f;
        // DX and DY are in units of which 1280 span the screen's height, and DY points up while
        // screen y points down. At 1920 pixels high the factor is 1.5, so `drag PATH 100 40` moves
        // 150 pixels right and 60 up.
        Vec2 by{static_cast<float>(std::stod(a[1])) * pixels, -static_cast<float>(std::stod(a[2])) * pixels};
        DragFrom(p, p + by);
        return true;
    }
    if (c.name == "drop") {
        // Looked up before the press, so a missing target fails the command without leaving the
        // pointer down.
        Object* onto = FindByPath(a[1]);
        if (!onto) {
            reason = fmt::format("no active object at {}", a[1]);
            return false;
        }
        // The point is fixed before the press: a target that moves during the drag is not
        // followed.
        Vec2 to = world.WorldToScreen(onto->LocalToWorld().Apply(Vec2{0, 0}), onto);
        Object* o = nullptr;
        Vec2 p;
        if (!Press(a[0], o, p, reason)) return false;
        DragFrom(p, to);
        return true;
    }
    if (c.name == "back" || c.name == "hold-back") {
        world.SetBackKey(true);
        // The key stays down for one frame for back and for the given count for hold-back, then
        // gets a frame of its own for the release.
        Frames(c.name == "back" ? 1 : std::stoi(a[0]));
        world.SetBackKey(false);
        Frame();
        return true;
    }
    if (c.name == "key") return PressKey(c);
    if (c.name == "type") {
        Object* o = FindByPath(a[0]);
        TextInput* input = o ? o->GetComponent<TextInput>() : nullptr;
        if (!input) {
            reason =
                o ? fmt::format("{} has no text input", a[0]) : fmt::format("no active object at {}", a[0]);
            return false;
        }
        // The field is driven directly, without a pointer or a hit test, so it need not be the
        // front-most object. The frame afterwards lets the game react to the text.
        input->Focus();
        input->SetText(c.rest);
        input->EndEdit(false);
        Frame();
        return true;
    }
    if (c.name == "choose") {
        Object* o = FindByPath(a[0]);
        Dropdown* dropdown = o ? o->GetComponent<Dropdown>() : nullptr;
        if (!dropdown) {
            reason =
                o ? fmt::format("{} has no dropdown", a[0]) : fmt::format("no active object at {}", a[0]);
            return false;
        }
        int index = std::stoi(a[1]);
        // Entries count from 0, so a dropdown with three takes 0 to 2. Parse could not check this,
        // as the options are known only once the game runs.
        if (index >= static_cast<int>(dropdown->options.size())) {
            reason = fmt::format("{} has {} entries, no entry {}", a[0], dropdown->options.size(), index);
            return false;
        }
        dropdown->SetValue(index);
        Frame();
        return true;
    }
    // A part of a step counts as a whole frame: at 45 frames a second 0.1 s is 4.5 steps and runs
    // 5.
    if (c.name == "wait") {
        // The small margin keeps 1 s at 45 frames rather than 46 from rounding.
        Frames(static_cast<int>(std::ceil(std::stod(a[0]) / World::kFixedStep - 1e-6)));
        return true;
    }
    if (c.name == "frames") {
        Frames(std::stoi(a[0]));
        return true;
    }
    if (c.name == "settle") {
        // Pictures are drawn, encoded and written on threads of their own, in
        // real time, while a headless frame costs next to nothing: a fixed
        // `wait` can end before the file is there. Each hand-over between the
        // capture thread and the game takes a frame, so this waits for the
        // threads, runs two frames, and goes on until nothing is in flight.
        // Pictures decoded off the main thread are taken in whole here, not
        // a few a frame, so that what is on screen after it does not hang on
        // the machine's speed.
        for (int round = 0; round < kSettleRounds; ++round) {
            PngEncoder::WaitIdle();
            if (Renderer* r = Renderer::Current()) r->FinishPictures();
            Frames(2);
            if (!Capture::Busy()) break;
        }
        // The two frames just run may have brought up further pictures, so these are taken in as
        // well.
        if (Renderer* r = Renderer::Current()) r->FinishPictures();
        // Settling does not fail: after the last round the script goes on even if a capture is
        // still in flight.
        return true;
    }
    if (c.name == "shot") {
        if (!shot) {
            reason = "shots need a renderer";
            return false;
        }
        std::string why;
        if (!shot(a[0], why)) {
            reason = fmt::format("shot {} failed: {}", a[0], why);
            return false;
        }
        return true;
    }
    if (c.name == "watch") return Watch(c, reason);
    if (c.name == "dump") {
        // Parse has checked the dump and its flag against these maps, so at() finds them.
        json value = a.size() == 2 ? flaggedDumps_.at(a[0]).at(a[1])() : dumps_.at(a[0])();
        // Names and texts typed by the player may not be valid UTF-8.
        Out() << value.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
        // Flushed at once, so a program reading the output has the dump before the next command
        // runs.
        Out().flush();
        return true;
    }
    if (c.name == "expect") {
        bool wantShown = a[1] == "shown";
        // Inactive objects are not found here, so an object that is found but not shown must have
        // its picture switched off, and the message below relies on that.
        Object* o = FindByPath(a[0]);
        if (IsShown(o) == wantShown) return true;
        if (wantShown) {
            if (o)
                reason = fmt::format("expected {} shown, but its picture is off", a[0]);
            else if (FindByPath(a[0], true))
                reason = fmt::format("expected {} shown, but it is inactive", a[0]);
            else
                reason = fmt::format("expected {} shown, but there is no such object", a[0]);
        } else {
            // o is not null here: IsShown was true, which it is not for null. Its full path is
            // named because the script's path may be just the end of it.
            reason = fmt::format("expected {} hidden, but {} is shown", a[0], o->Path());
        }
        return false;
    }
    // Parse refuses unknown names, so this is reached only by a command that has a row in kShapes
    // but no branch above.
    reason = fmt::format("unknown command \"{}\"", c.name);
    return false;
}

// Returns the exit code of a program, 0 or 1. The error goes to the error stream, which keeps it
// out of the dumps on standard output.
int RunScenario(ScriptRunner& runner, const std::string& path) {
    std::string error;
    if (runner.RunFile(path, error)) return 0;
    std::cerr << error << std::endl;
    return 1;
}

}  // namespace engine
