/*
 * Runs small text scripts through a ScriptRunner against a live world and checks exact error
 * messages, frame counts, pointer and key events, and JSON output. SetUp builds the same board for
 * each test, then Runs or Fails executes a script and asserts the outcome. The runner advances the
 * world itself unless a test sets its frame callback, which then has to do the stepping. Dump and
 * watch commands write to the shared stream out, and Dumps parses what has gathered there. World,
 * store and stream live as long as the test, so a later script sees the frame count, objects and
 * output left by an earlier one.
 */
#include "engine/ScriptRunner.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/Device.h"
#include "engine/Dropdown.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/Picture.h"
#include "engine/SqliteStore.h"
#include "engine/TextInput.h"
#include "engine/World.h"
#include "support/Recorder.h"

using namespace engine;
using nlohmann::json;
using Journal = std::vector<std::string>;

namespace {

namespace fs = std::filesystem;

// A board with a panel holding an Ok button, a second Ok elsewhere, a sticker
// under a cover, a text input and a dropdown; 1.5 screen pixels a world unit.
struct ScriptWorld : ::testing::Test {
    Journal j;  // outlives the world, whose shutdown still writes to it
    // Raised by the panel's Ok alone; the Ok under Other has no Button, so this number also tells
    // which of the two a tap reached.
    int okPresses = 0;
    World world;
    ScriptRunner runner;
    std::ostringstream out;

    void SetUp() override {
        Device::Reset();
        // A store in memory keeps scripts off any file, and it is the one that dump store reads
        // unless a test puts another in its place.
        KeyValueStore::SetCurrent(std::make_unique<MemoryStore>());
        // Half the visible height: 1280 units over the 1920 pixels of the default screen give the
        // 1.5 pixels a unit.
        Object::Create("Camera")->AddComponent<Camera>()->orthographicSize = 640;
        Object* board = Box("Board", {0, 0}, {600, 600});
        Object* panel = Object::Create("Panel", board);
        panel->localPosition = {0, 200, 0};
        // Local position 0,0 under a panel raised by 200, so the tree dump reports this button at
        // y 200.
        Box("Ok", {0, 0}, {100, 50}, panel)->AddComponent<Button>()->AddListener([this] { ++okPresses; });
        // Made after the board and so later in depth-first order: the bare path Ok finds the
        // panel's button first, and this one only while the panel is inactive.
        Box("Ok", {0, -400}, {100, 50}, Object::Create("Other"));
        Box("Sticker", {-200, 0}, {50, 50}, board);
        // The same centre as the sticker, twice its size and a later sibling, so it lies in front
        // and takes whatever pointer press is aimed at the sticker.
        Box("Cover", {-200, 0}, {100, 100}, board);
        Box("Name", {200, 0}, {100, 50}, board)->AddComponent<TextInput>();
        Box("Pick", {200, -100}, {100, 50}, board)->AddComponent<Dropdown>()->options = {"a", "b", "c"};
        runner.out = &out;
    }
    // Screen size, language and a requested quit are held by Device rather than by the world, so
    // they would otherwise carry over into the next test.
    void TearDown() override { Device::Reset(); }

    // Positions are relative to the parent. The picture makes the box a hit target, and its sprite
    // is named after the object so that a dump can be compared with a known text, such as Ok.png
    // for Ok.
    Object* Box(const std::string& name, Vec2 pos, Vec2 size, Object* parent = nullptr) {
        Object* o = Object::Create(name, parent);
        o->localPosition = {pos.x, pos.y, 0};
        o->size = size;
        o->AddComponent<Picture>()->sprite = Sprite::Solid(name + ".png", 4, 4);
        return o;
    }

    // Returns the message so that the caller can compare its exact wording. EXPECT rather than
    // ASSERT, because an ASSERT cannot stand in a function that returns a value.
    std::string Fails(const std::string& script) {
        std::string error;
        EXPECT_FALSE(runner.Run(script, error)) << script;
        return error;
    }
    // Shows the runner's message when a script fails unexpectedly; the test then goes on, so later
    // checks may fail as a consequence.
    void Runs(const std::string& script) {
        std::string error;
        EXPECT_TRUE(runner.Run(script, error)) << error;
    }
    // Parses the whole stream from its start, lines of earlier scripts included; a test that wants
    // just the newest output must empty out first. json::parse throws on a line that is not one
    // complete document, which fails the test.
    std::vector<json> Dumps() const {
        std::vector<json> docs;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) docs.push_back(json::parse(line));
        return docs;
    }
};

}  // namespace

// A # starts a comment except in the text of a type command, where it belongs to what is typed.
// Spaces before the text are dropped, and a carriage return at the end of a line is accepted.
TEST_F(ScriptWorld, CommentsBlankLinesAndTheRestOfATypeLine) {
    Runs(
        "# a comment\n"
        "\n"
        "   tap Ok   # the panel's Ok, first in depth-first order\r\n"
        "type Name   hello # world\n"
        "choose Pick 2\n");
    EXPECT_EQ(okPresses, 1);
    EXPECT_EQ(ScriptRunner::FindByPath("Name")->GetComponent<TextInput>()->Text(), "hello # world");
    // The type command also ends the edit, so the input does not keep the focus and take the keys
    // of later commands.
    EXPECT_FALSE(ScriptRunner::FindByPath("Name")->GetComponent<TextInput>()->Focused());
    EXPECT_EQ(ScriptRunner::FindByPath("Pick")->GetComponent<Dropdown>()->Value(), 2);
}

TEST_F(ScriptWorld, MistakesAreFoundBeforeAnythingRuns) {
    // The limit on wait agrees with the limit on frames: at 45 frames a second 22222 seconds are
    // 999990 frames, while 22223 would be 1000035, more than the million that frames accepts.
    const std::pair<std::string, std::string> cases[] = {
        {"frames 2\nflap Ok\n", "line 2: unknown command \"flap\""},
        {"# x\n\nwait soon\n", "line 3: the time must be a number, not \"soon\""},
        // More frames than an int holds: it used to run an undefined number of them.
        {"wait 1e300\n", "line 1: the time must be at most 22222 seconds, not \"1e300\""},
        {"wait 22223\n", "line 1: the time must be at most 22222 seconds, not \"22223\""},
        {"tap\n", "line 1: tap takes 1 argument, not 0"},
        {"drag Ok 1\n", "line 1: drag takes 3 arguments, not 2"},
        {"frames -1\n", "line 1: the frame count must be a whole number from 0 to 1000000, not \"-1\""},
        {"screen 0 100\n", "line 1: the width must be a whole number from 1 to 16384, not \"0\""},
        {"expect Ok visible\n", "line 1: expect takes shown or hidden, not \"visible\""},
        {"tap Board//Ok\n", "line 1: \"Board//Ok\" is not an object path"},
        {"dump slots\n", "line 1: unknown dump \"slots\" (there are: clips, log, store, tree)"},
        {"dump tree hidden\n", "line 1: dump tree takes the flag all, not \"hidden\""},
        {"dump store all\n", "line 1: dump store takes no flag, not \"all\""},
        {"dump tree all now\n", "line 1: dump takes 1 or 2 arguments, not 3"},
        {"watch Ok\n", "line 1: watch takes 2 arguments, not 1"},
        {"watch Ok 0\n", "line 1: the frame count must be a whole number from 1 to 1000000, not \"0\""},
        {"key ctrl+meta\n",
         "line 1: \"ctrl+meta\" is not a key (a name such as tab, enter, escape, up, 1, s, f2, with ctrl+, "
         "shift+ or alt+ before it)"},
        {"key down 0\n", "line 1: the count must be a whole number from 1 to 1000, not \"0\""},
        {"key\n", "line 1: key takes 1 or 2 arguments, not 0"},
    };
    for (const auto& [script, error] : cases) EXPECT_EQ(Fails(script), error);
    // One check after the loop covers the whole table, since the cases share one world and a
    // single stray frame would still show here.
    EXPECT_EQ(world.FrameCount(), 0u);
}

// FindByPath compares whole names from the end of an object's path and returns the first match in
// depth-first order, or null. Inactive objects are passed over unless the second argument asks for
// them.
TEST_F(ScriptWorld, PathsMatchTheEndOfActiveObjectPaths) {
    EXPECT_EQ(ScriptRunner::FindByPath("Ok")->Path(), "Board/Panel/Ok");
    EXPECT_EQ(ScriptRunner::FindByPath("Other/Ok")->Path(), "Other/Ok");
    EXPECT_EQ(ScriptRunner::FindByPath("Board/Panel/Ok")->Path(), "Board/Panel/Ok");
    // Whole names only, and no more names than the path has.
    EXPECT_EQ(ScriptRunner::FindByPath("anel/Ok"), nullptr);
    EXPECT_EQ(ScriptRunner::FindByPath("X/Board/Panel/Ok"), nullptr);

    // Switching the parent off is enough: the button below it counts as inactive too, so the
    // search for Ok goes on to the next match.
    ScriptRunner::FindByPath("Panel")->SetActive(false);
    EXPECT_EQ(ScriptRunner::FindByPath("Ok")->Path(), "Other/Ok");
    EXPECT_EQ(ScriptRunner::FindByPath("Panel/Ok"), nullptr);
    // With true the search takes in inactive objects, which is how a command can say that an
    // object is inactive rather than missing.
    EXPECT_EQ(ScriptRunner::FindByPath("Panel/Ok", true)->Path(), "Board/Panel/Ok");
}

TEST_F(ScriptWorld, ATapNeedsTheObjectInFrontAndAFailureStopsTheScript) {
    EXPECT_EQ(Fails("tap Ok\nframes 3\ntap Sticker\nframes 100\n"),
              "line 3: Sticker is not the front-most hit target: Board/Cover is");
    EXPECT_EQ(okPresses, 1);
    EXPECT_EQ(world.FrameCount(), 5u);  // press and release, three frames, and no press for the sticker

    EXPECT_EQ(Fails("tap Nowhere\n"), "line 1: no object at Nowhere");
    // The object is still there, so the message must differ from the one for a path that matches
    // nothing.
    ScriptRunner::FindByPath("Panel")->SetActive(false);
    EXPECT_EQ(Fails("tap Panel/Ok\n"), "line 1: Panel/Ok is not active");
}

// An object counts as hidden when it is inactive, when its picture is off, or when there is no
// such object; an active object without a picture counts as shown. Where shown was expected, the
// message gives which of these reasons applied.
TEST_F(ScriptWorld, ExpectShownOrHidden) {
    ScriptRunner::FindByPath("Other")->SetActive(false);
    ScriptRunner::FindByPath("Cover")->GetComponent<Picture>()->SetEnabled(false);
    // An empty second text means the script must succeed. Paths are given by their ends, and the
    // message for Panel/Ok names both the path asked for and the full path found.
    const std::pair<std::string, std::string> cases[] = {
        {"expect Panel/Ok shown", ""},
        {"expect Panel shown", ""},  // no picture of its own
        {"expect Other/Ok hidden", ""},
        {"expect Cover hidden", ""},
        {"expect Missing hidden", ""},
        {"expect Panel/Ok hidden", "line 1: expected Panel/Ok hidden, but Board/Panel/Ok is shown"},
        {"expect Other/Ok shown", "line 1: expected Other/Ok shown, but it is inactive"},
        {"expect Cover shown", "line 1: expected Cover shown, but its picture is off"},
        {"expect Missing shown", "line 1: expected Missing shown, but there is no such object"},
    };
    for (const auto& [script, error] : cases) {
        std::string got;
        // The expected message doubles as the expected result: Run returns true exactly for the
        // rows whose text is empty, and leaves got empty there.
        EXPECT_EQ(runner.Run(script, got), error.empty()) << script;
        EXPECT_EQ(got, error) << script;
    }
}

TEST_F(ScriptWorld, DragAndDropGoThroughThePointer) {
    Object* sticker = ScriptRunner::FindByPath("Sticker");
    // The cover would take the press in place of the sticker. The destruction is carried out by
    // the step that follows, so the step must come before the script.
    Destroy(ScriptRunner::FindByPath("Cover"));
    world.Step();
    // The recorders write to the journal just the events named in hooks: drag events on the
    // sticker and the drop on the input, so the order between the two objects can be read off one
    // list.
    sticker->AddComponent<Recorder>(&j, "sticker")->hooks = kDragBegin | kDrag | kDragEnd;
    ScriptRunner::FindByPath("Name")->AddComponent<Recorder>(&j, "name")->hooks = kDrop;
    // Lets the new recorders start, and the clear then removes whatever that wrote, so the journal
    // begins with the script.
    world.Step();
    j.clear();

    Runs("drop Sticker Name\n");
    // Stops here on a short journal, because the check of the second last entry would otherwise
    // index out of range.
    ASSERT_GE(j.size(), 3u);
    EXPECT_EQ(j.front(), "sticker:dragbegin");
    // The target hears of the drop before the dragged object hears that its drag is over; code
    // that clears its drag state at the end relies on this order.
    EXPECT_EQ(j[j.size() - 2], "name:drop(Sticker)");
    EXPECT_EQ(j.back(), "sticker:dragend");

    j.clear();
    uint64_t before = world.FrameCount();
    Runs("drag Sticker 0 -60\n");
    EXPECT_EQ(j.front(), "sticker:dragbegin");
    EXPECT_EQ(j.back(), "sticker:dragend");
    EXPECT_EQ(world.FrameCount() - before, 10u);  // press, eight moves, release
}

TEST_F(ScriptWorld, TimeBackKeyAndScreen) {
    Runs("wait 1\n");
    EXPECT_EQ(world.FrameCount(), 45u);
    Runs("wait 0.05\nframes 2\n");
    // A second is 45 frames. 0.05 seconds would be 2.25 frames, and a part of a frame counts as a
    // whole one, so the wait takes 3.
    EXPECT_EQ(world.FrameCount(), 45u + 3 + 2);

    int wentDown = 0, heldFrames = 0;
    // Once set, this callback stands in for the runner's own step, so it has to call Step itself;
    // the key state is read after it, while it still belongs to that frame.
    runner.frame = [&] {
        world.Step();
        wentDown += Input::BackWentDown();
        heldFrames += Input::BackHeld();
    };
    Runs("back\nhold-back 5\n");
    EXPECT_EQ(wentDown, 2);
    // One held frame for back and five for hold-back, while each command counts as a single press
    // above.
    EXPECT_EQ(heldFrames, 6);

    Runs("screen 720 1280\nlanguage Korean\n");
    EXPECT_EQ(Device::ScreenWidth(), 720);
    EXPECT_EQ(Device::ScreenHeight(), 1280);
    EXPECT_EQ(Device::LanguageName(), "Korean");
    // Each script starts at the default screen.
    Runs("frames 0\n");
    EXPECT_EQ(Device::ScreenWidth(), 1080);
}

TEST_F(ScriptWorld, KeysArePressedThroughTheInputAndEscapeIsTheBackKey) {
    // An empty component, needed because key bindings are made through one.
    struct Seen : Component {};
    Seen* seen = Object::Create("Keys")->AddComponent<Seen>();
    std::vector<std::string> heard;
    // The chords are string literals, so the handlers may keep the bare pointers after the loop
    // has ended.
    for (const char* chord : {"ctrl+shift+z", "shift+tab", "down", "s"})
        seen->BindKey(chord, [&heard, chord] {
            // Notes the frame as well as the chord, so that the spacing of repeated presses is
            // checked and not just their order.
            heard.push_back(std::string(chord) + "@" + std::to_string(Time::frameCount()));
            return true;
        });
    int backs = 0;
    runner.frame = [&] {
        world.Step();
        backs += Input::BackWentDown();
    };
    const uint64_t start = world.FrameCount();
    // Each press takes two frames: down, then up.
    Runs("key Ctrl+Shift+Z\nkey shift+tab\nkey down 3\nkey escape\nkey shift+escape\nkey s\n");
    auto at = [&](int frame) { return std::to_string(start + frame); };
    // Key n of the script goes down on frame 2n - 1, with repeats counted: 1 and 3 for the two
    // chords, 5, 7 and 9 for down, 11 and 13 for the escapes, 15 for s. The upper-case chord in
    // the script reaches the lower-case binding.
    EXPECT_EQ(heard, (std::vector<std::string>{"ctrl+shift+z@" + at(1), "shift+tab@" + at(3), "down@" + at(5),
                                               "down@" + at(7), "down@" + at(9), "s@" + at(15)}));
    // Escape with shift held counts as the back key as well.
    EXPECT_EQ(backs, 2);
    EXPECT_EQ(world.FrameCount() - start, 16u);
}

TEST_F(ScriptWorld, DumpsWriteOneJsonDocumentALine) {
    KeyValueStore::Current().SetInt("Coins", 5);
    KeyValueStore::Current().SetString("Name", "Ari");
    // Adds a dump under a name of the test's choosing beside the built-in ones; the callback's
    // JSON is written out as that dump's document.
    runner.AddDump("state", [] { return json{{"m_iCurrentHairColor", 3}}; });
    // Must not turn up in the log dump further down, which holds lines of its own script.
    Log::Info("before the script");
    Runs(
        "dump tree\n"
        "dump store\n"
        "dump state\n");
    std::vector<json> docs = Dumps();
    ASSERT_EQ(docs.size(), 3u);

    // Both pointers lead into docs and dangle once docs is assigned again below, so they must not
    // be used after that.
    const json* ok = nullptr;
    const json* panel = nullptr;
    for (const json& entry : docs[0]) {
        if (entry["path"] == "Board/Panel/Ok") ok = &entry;
        if (entry["path"] == "Board/Panel") panel = &entry;
    }
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(panel, nullptr);
    // Compares the entry as a whole, so a field added to or dropped from the tree dump has to be
    // changed here too. The position is the one in the world: the panel's 200 plus the button's
    // own 0.
    EXPECT_EQ(*ok, (json{{"path", "Board/Panel/Ok"},
                         {"active", true},
                         {"shown", true},
                         {"siblingIndex", 0},
                         {"position", {{"x", 0.0}, {"y", 200.0}}},
                         {"picture", "Ok.png"},
                         {"tint", {{"r", 1.0}, {"g", 1.0}, {"b", 1.0}}},
                         {"alpha", 1.0},
                         {"drawnAlpha", 1.0},
                         {"size", {{"w", 100.0}, {"h", 50.0}}},
                         {"scale", {{"x", 1.0}, {"y", 1.0}}},
                         {"mirrored", {{"x", false}, {"y", false}}}}));
    // The panel has no Picture; the field is still written, as null.
    EXPECT_TRUE((*panel)["picture"].is_null());
    EXPECT_EQ(docs[1], (json{{"Coins", 5}, {"Name", "Ari"}}));
    EXPECT_EQ(docs[2]["m_iCurrentHairColor"], 3);

    // Inactive objects are left out; the log holds only this script's lines.
    out.str("");
    ScriptRunner::FindByPath("Panel")->SetActive(false);
    // Logs while the game is being started, which shows that the log of a script already covers
    // its start.
    runner.start = [](const std::string&) { Log::Warning("started"); };
    Runs("dump tree\ndump log\n");
    docs = Dumps();
    for (const json& entry : docs[0])
        EXPECT_EQ(entry["path"].get<std::string>().find("Panel"), std::string::npos);
    // Exactly one entry, so the line logged ahead of the first script is proved absent as well.
    EXPECT_EQ(docs[1], (json::array({{{"level", "warning"}, {"text", "started"}}})));
}

TEST_F(ScriptWorld, TheTreeOfEverythingShowsHiddenObjectsAndHowPicturesAreDrawn) {
    Object* sticker = ScriptRunner::FindByPath("Sticker");
    auto* picture = sticker->GetComponent<Picture>();
    // These fractions are exact in binary, so the values in the dump can be compared without a
    // tolerance.
    picture->color = {0.5f, 0.25f, 1.0f, 0.5f};
    sticker->localScale = {-2, 1, 1};
    // Halves what is drawn below the board without touching a picture's own colour: the sticker
    // keeps alpha 0.5 and is drawn at 0.5 * 0.5 = 0.25.
    ScriptRunner::FindByPath("Board")->AddComponent<CanvasGroup>()->alpha = 0.5f;
    ScriptRunner::FindByPath("Panel")->SetActive(false);
    ScriptRunner::FindByPath("Cover")->GetComponent<Picture>()->SetEnabled(false);
    Runs("dump tree\ndump tree all\n");
    std::vector<json> docs = Dumps();
    ASSERT_EQ(docs.size(), 2u);
    // Returns null for a path that is not listed. Reading a field of that null gives null again,
    // so a missing entry fails its comparison instead of crashing the test.
    auto find = [](const json& tree, const std::string& path) -> json {
        for (const json& e : tree)
            if (e["path"] == path) return e;
        return nullptr;
    };
    // Without the flag an inactive object and what is below it are left out;
    // a switched-off picture is listed, not shown.
    EXPECT_TRUE(find(docs[0], "Board/Panel").is_null());
    EXPECT_EQ(find(docs[0], "Board/Cover")["shown"], false);
    EXPECT_EQ(find(docs[1], "Board/Panel")["active"], false);
    // The button itself was not switched off; it takes the state of the panel above it.
    EXPECT_EQ(find(docs[1], "Board/Panel/Ok")["active"], false);
    EXPECT_EQ(find(docs[1], "Board/Panel/Ok")["shown"], false);

    json s = find(docs[1], "Board/Sticker");
    EXPECT_EQ(s["tint"], (json{{"r", 0.5}, {"g", 0.25}, {"b", 1.0}}));
    EXPECT_EQ(s["alpha"], 0.5);
    EXPECT_EQ(s["drawnAlpha"], 0.25);
    // Scale keeps its sign, a negative axis is reported as mirrored, and the size below stays 50
    // because it is given before scaling.
    EXPECT_EQ(s["scale"], (json{{"x", -2.0}, {"y", 1.0}}));
    EXPECT_EQ(s["mirrored"], (json{{"x", true}, {"y", false}}));
    EXPECT_EQ(s["size"], (json{{"w", 50.0}, {"h", 50.0}}));
}

// Hides the sticker on the frame a delayed call comes due.
struct HideLater : Component {
    void OnStart() override {
        // The component sits on the board, so this switches the board off and the sticker goes
        // inactive with it. A delay counted in fixed steps ties the change to one particular
        // frame.
        Invoke([this] { GetObject()->SetActive(false); }, 2 * World::kFixedStep);
    }
};

TEST_F(ScriptWorld, WatchWritesOneLinePerFrameAlsoWhenTheObjectGoes) {
    ScriptRunner::FindByPath("Board")->AddComponent<HideLater>();
    // A watch writes a line for each frame it runs and does not fail on a path that matches
    // nothing: four lines and then one.
    Runs("watch Board/Sticker 4\nwatch Nowhere 1\n");
    std::vector<json> lines = Dumps();
    ASSERT_EQ(lines.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i]["frame"], i + 1);
        EXPECT_EQ(lines[i]["watch"], "Board/Sticker");
        EXPECT_EQ(lines[i]["path"], "Board/Sticker");
    }
    // Started on frame 1, due two steps later: the board goes on frame 3.
    EXPECT_EQ(lines[1]["active"], true);
    EXPECT_EQ(lines[2]["active"], false);
    EXPECT_EQ(lines[2]["shown"], false);
    // The frame number is the world's and runs on across commands, hence 5 after the four frames
    // of the first watch.
    EXPECT_EQ(lines[4], (json{{"found", false}, {"watch", "Nowhere"}, {"frame", 5}}));
}

// Plays its clip once when it starts and a one-shot on the next frame.
struct Jingle : Component {
    // 441 samples at 44100 a second on one channel make 10 milliseconds of silence.
    std::shared_ptr<AudioClip> clip = AudioClip::FromSamples("jingle", std::vector<int16_t>(441), 44100, 1);
    void OnStart() override {
        // Looks the source up on its own object, so an AudioSource has to be there by the time
        // this component starts.
        auto* source = GetObject()->GetComponent<AudioSource>();
        source->clip = clip;
        source->Play();
    }
    void OnUpdate() override {
        // The first update falls in the frame of the start, so the second one puts the one-shot on
        // frame 2.
        if (++updates == 2) GetObject()->GetComponent<AudioSource>()->PlayOneShot(clip);
    }
    int updates = 0;
};

TEST_F(ScriptWorld, TheClipsDumpListsWhatPlayedSinceTheLastOne) {
    Object* speaker = Object::Create("Speaker");
    speaker->AddComponent<AudioSource>();
    speaker->AddComponent<Jingle>();
    Runs("frames 3\ndump clips\ndump clips\n");
    std::vector<json> docs = Dumps();
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(docs[0],
              (json::array({{{"clip", "jingle"}, {"source", "Speaker"}, {"frame", 1}, {"oneShot", false}},
                            {{"clip", "jingle"}, {"source", "Speaker"}, {"frame", 2}, {"oneShot", true}}})));
    // Writing the list also empties it, so the second dump, with no frame in between, is an empty
    // array.
    EXPECT_EQ(docs[1], json::array());
}

TEST_F(ScriptWorld, TheStoreDumpListsASqliteStore) {
    // The process number keeps test processes that run at the same time out of each other's
    // folder.
    fs::path folder = fs::temp_directory_path() / ("velumi-runner-test-" + std::to_string(getpid()));
    fs::remove_all(folder);
    {
        auto store = std::make_unique<SqliteStore>((folder / "s.db").string());
        store->SetString("b", "text");
        store->SetInt("a", -7);
        KeyValueStore::SetCurrent(std::move(store));
    }
    Runs("dump store\n");
    // Written as b then a but listed by key, because the JSON object sorts its keys. The integer
    // comes without quotes and the text with them, so the stored types survive.
    EXPECT_EQ(Dumps().at(0).dump(), R"({"a":-7,"b":"text"})");
    // Replacing the current store closes the SQLite one; this has to happen before its folder is
    // removed.
    KeyValueStore::SetCurrent(std::make_unique<MemoryStore>());
    fs::remove_all(folder);
}

TEST_F(ScriptWorld, TheGameStartsAtTheFirstGameCommandAndRestartsOnTheSameStore) {
    Journal starts;
    // The random draw is taken inside the callback to show that the seed is already set when the
    // game starts.
    runner.start = [&](const std::string& store) {
        starts.push_back("start " + store + " draw " + std::to_string(Random::Range(0, 1000000)));
    };
    runner.stop = [&] { starts.push_back("stop"); };

    // Seed and store start nothing by themselves; frames does. Restart stops the game and starts
    // it again, and the end of the script stops it once more, which gives the four journal
    // entries.
    Runs("seed 7\nstore /tmp/velumi-runner-given.db\nframes 1\nrestart\n");
    // Seeds the same way and draws once to learn the expected number. It appears in both starts,
    // so a restart sets the seed again.
    world.SeedRandom(7);
    std::string draw = std::to_string(Random::Range(0, 1000000));
    EXPECT_EQ(starts, (Journal{"start /tmp/velumi-runner-given.db draw " + draw, "stop",
                               "start /tmp/velumi-runner-given.db draw " + draw, "stop"}));

    // Without a store named, a fresh one in a temporary folder, gone at the end.
    starts.clear();
    std::string temporary;
    runner.start = [&](const std::string& store) {
        temporary = store;
        // Puts a real file at the path handed over, so that its removal can be seen afterwards.
        fs::create_directories(fs::path(store).parent_path());
        std::ofstream(store) << "x";
    };
    runner.stop = nullptr;
    ScriptRunner fresh;
    fresh.start = runner.start;
    fresh.out = &out;
    std::string error;
    ASSERT_TRUE(fresh.Run("seed 1\ndump tree\n", error)) << error;
    EXPECT_NE(temporary.find("velumi-scenario-"), std::string::npos);
    // Checked while the runner still exists: the cleanup belongs to the end of Run, not to the
    // runner's destructor, and takes the folder along with the file.
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_FALSE(fs::exists(fs::path(temporary).parent_path()));
}

TEST_F(ScriptWorld, ShotsGoThroughTheAppAndTheirFailuresStopTheScript) {
    EXPECT_EQ(Fails("shot a.png\n"), "line 1: shots need a renderer");
    // The callback reports failure by returning false and filling in error; the runner puts the
    // line number and the path in front of that text.
    runner.shot = [](const std::string& path, std::string& error) {
        error = "cannot write " + path;
        return false;
    };
    EXPECT_EQ(Fails("frames 1\nshot /nope/a.png\n"),
              "line 2: shot /nope/a.png failed: cannot write /nope/a.png");
}

// After the game's own quit a script may only look at what is left or start
// the game again; frames it asks for would silently not run.
TEST_F(ScriptWorld, AfterAQuitOnlyARestartRunsTheGameAgain) {
    // Quits the way a game would, from a button's listener, so the tap that causes the quit is
    // itself allowed to finish.
    Box("Quit", {0, -200}, {100, 50})->AddComponent<Button>()->AddListener([] { Device::Quit(); });
    int starts = 0;
    runner.start = [&](const std::string&) { ++starts; };
    const std::pair<std::string, std::string> refused[] = {
        {"tap Quit\nframes 5\n",
         "line 2: the game has quit, so frames cannot run; only restart, dump, expect and seed may follow a "
         "quit"},
        {"tap Quit\ndump tree\ntap Ok\n",
         "line 3: the game has quit, so tap cannot run; only restart, dump, expect and seed may follow a "
         "quit"},
    };
    for (const auto& [script, error] : refused) {
        EXPECT_EQ(Fails(script), error);
        // The quit stays requested after a failed script and would be in force for the next one.
        Device::ClearQuit();
    }

    starts = 0;
    const uint64_t before = world.FrameCount();
    Runs("tap Quit\nexpect Ok shown\nrestart\nframes 3\ntap Ok\n");
    // Once for the first tap and once for the restart.
    EXPECT_EQ(starts, 2);
    EXPECT_FALSE(Device::QuitRequested());
    // Not reset after the refused scripts, so this also shows that their tap on Ok did not get
    // through.
    EXPECT_EQ(okPresses, 1);
    EXPECT_EQ(world.FrameCount() - before, 2u + 3u + 2u);  // the quitting tap, the frames, the tap
}
