/*
 * Keeps achievement progress and scores in two SQLite tables and draws the screens that show them.
 * Reports write one row at a time and answer through World's Post, so a callback never runs inside
 * the call that caused it. Sign-in looks the user's name up on a thread of its own and posts it
 * back, and the members it sets change only in that posted step. The screens read the tables
 * afresh at each opening, and opening one replaces the one already up. With no database at all,
 * reports answer false and queries come back empty.
 */
#include "platform/DesktopGameService.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Picture.h"
#include "engine/TextLabel.h"
#include "engine/World.h"

using engine::Object;

namespace {

// Limit for each board, not for the whole screen.
constexpr int kShownScores = 10;
// Doubles as the lookup key: OpenScreen finds the screen in the scene by this name alone.
constexpr const char* kScreenName = "GameServiceScreen";

// Run at each opening, so IF NOT EXISTS is what lets a file with earlier progress open unchanged.
// Achievements hold one row per id, which the upsert in ReportProgress depends on; scores have no
// key, so equal reports stay as separate rows.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS game_service_achievements("
    "  id TEXT PRIMARY KEY, progress REAL NOT NULL);"
    "CREATE TABLE IF NOT EXISTS game_service_scores("
    "  board TEXT NOT NULL, score INTEGER NOT NULL, reported INTEGER NOT NULL);";

// Owns one prepared statement for the length of a scope. A null database or SQL that does not
// compile leaves it null, which callers test through the bool conversion before binding or
// stepping.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) {
        if (db && sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) stmt = nullptr;
    }
    // Finalizing a null statement does nothing, so a failed prepare needs no case of its own.
    ~Statement() { sqlite3_finalize(stmt); }
    explicit operator bool() const { return stmt != nullptr; }
};

}  // namespace

DesktopGameService::DesktopGameService(std::string path) {
    Open(path);
}

DesktopGameService::~DesktopGameService() {
    *alive_ = false;
    // The thread's function uses this object, so it has to end before the members go. The stop
    // request keeps a name found from now on from being posted.
    if (signInThread_.joinable()) {
        signInThread_.request_stop();
        signInThread_.join();
    }
    sqlite3_close(db_);
}

// Tries the file first and falls back to memory when either the opening or the creation of the
// tables fails. Afterwards db_ is either a database that has both tables or null.
void DesktopGameService::Open(const std::string& path) {
    if (!path.empty()) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
            SQLITE_OK) {
            // Another connection may hold a lock on the same file; SQLite then retries for up to
            // 2000 ms before a statement fails as busy.
            sqlite3_busy_timeout(db_, 2000);
            if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK) return;
        }
        // SQLite usually hands back a handle even when opening fails, so the message is read from
        // it before it is closed. The handle is null only when there was no memory for one.
        engine::Log::Warning(
            fmt::format("Game service: cannot keep scores in {} ({}); keeping them for this run only", path,
                        db_ ? sqlite3_errmsg(db_) : "out of memory"));
        sqlite3_close(db_);
        db_ = nullptr;
    }
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK ||
        sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        engine::Log::Error("Game service: no table for scores; reports are dropped");
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

// The full name is the part of the gecos field before its first comma: "Player One,Room 4" gives
// "Player One", and a field without a comma is taken whole. After that come the login name, the
// USER variable and a fixed word, so the result is never empty.
std::string DesktopGameService::DesktopUserName() {
    if (const passwd* pw = getpwuid(getuid())) {
        std::string gecos = pw->pw_gecos ? pw->pw_gecos : "";
        gecos = gecos.substr(0, gecos.find(','));
        if (!gecos.empty()) return gecos;
        if (pw->pw_name && *pw->pw_name) return pw->pw_name;
    }
    if (const char* user = std::getenv("USER"); user && *user) return user;
    return "Player";
}

// When already signed in, the known name is posted without starting a thread.
void DesktopGameService::SignIn(SignInDone done) {
    if (signedIn_) {
        engine::World::Current().Post([done = std::move(done), user = user_] {
            if (done) done(true, user);
        });
        return;
    }
    // An earlier sign-in may still be running. Waiting for it here lets it post its answer;
    // assigning a new jthread over a running one would request a stop first, and its callback
    // could be lost.
    if (signInThread_.joinable()) signInThread_.join();
    // Fetched here on the caller's thread, so the new thread only has to use the pointer.
    engine::World* world = &engine::World::Current();
    // Like a phone's service, the answer comes from another thread, at the
    // earliest in the next frame.
    signInThread_ = std::jthread([this, world, alive = std::weak_ptr<bool>(alive_),
                                  done = std::move(done)](std::stop_token stop) mutable {
        std::string name = DesktopUserName();
        if (stop.stop_requested()) return;
        world->Post([this, alive, name, done = std::move(done)] {
            // The service may be destroyed between the post and this step. The weak pointer can no
            // longer be locked then, and neither the members nor the callback is touched.
            if (!alive.lock()) return;
            signedIn_ = true;
            user_ = name;
            if (done) done(true, name);
        });
    });
}

// Defers the outcome of a report that has already been written or has failed. An empty callback
// posts nothing.
void DesktopGameService::Answer(ReportDone done, bool success) {
    if (!done) return;
    engine::World::Current().Post([done = std::move(done), success] { done(success); });
}

// The value is clamped to 0 to 100 before it is stored, so 150 is kept as 100. With 60 stored, a
// report of 40 leaves 60 and still answers true, because the statement itself succeeded.
void DesktopGameService::ReportProgress(const std::string& achievementId, double progress, ReportDone done) {
    // Progress never goes back, as on the phone.
    Statement s(db_,
                "INSERT INTO game_service_achievements(id, progress) VALUES(?1, ?2) "
                "ON CONFLICT(id) DO UPDATE SET progress = max(progress, excluded.progress)");
    bool ok = s && sqlite3_bind_text(s.stmt, 1, achievementId.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
              sqlite3_bind_double(s.stmt, 2, std::clamp(progress, 0.0, 100.0)) == SQLITE_OK &&
              sqlite3_step(s.stmt) == SQLITE_DONE;
    if (!ok) engine::Log::Warning("Game service: progress not kept for " + achievementId);
    Answer(std::move(done), ok);
}

// Adds a row for every report and never overwrites one; the best scores are picked out when read.
// The time is stored in whole seconds of the system clock.
void DesktopGameService::ReportScore(const std::string& leaderboardId, int64_t score, ReportDone done) {
    Statement s(db_, "INSERT INTO game_service_scores(board, score, reported) VALUES(?1, ?2, ?3)");
    auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    bool ok = s && sqlite3_bind_text(s.stmt, 1, leaderboardId.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
              sqlite3_bind_int64(s.stmt, 2, score) == SQLITE_OK &&
              sqlite3_bind_int64(s.stmt, 3, now.count()) == SQLITE_OK && sqlite3_step(s.stmt) == SQLITE_DONE;
    if (!ok) engine::Log::Warning("Game service: score not kept for " + leaderboardId);
    Answer(std::move(done), ok);
}

std::vector<DesktopGameService::Entry> DesktopGameService::Achievements() const {
    std::vector<Entry> out;
    Statement s(db_, "SELECT id, progress FROM game_service_achievements ORDER BY id");
    while (s && sqlite3_step(s.stmt) == SQLITE_ROW)
        out.push_back({reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0)),
                       sqlite3_column_double(s.stmt, 1)});
    return out;
}

// Each entry's id is the board's name, not a player's. SQLite treats a negative count as no limit.
// Scores pass through a double, which holds whole numbers exactly up to 2^53.
std::vector<DesktopGameService::Entry> DesktopGameService::BestScores(const std::string& leaderboardId,
                                                                      int count) const {
    std::vector<Entry> out;
    Statement s(db_,
                "SELECT board, score FROM game_service_scores WHERE board = ?1 ORDER BY score DESC LIMIT ?2");
    if (!s) return out;
    sqlite3_bind_text(s.stmt, 1, leaderboardId.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(s.stmt, 2, count);
    while (sqlite3_step(s.stmt) == SQLITE_ROW)
        out.push_back({reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0)),
                       static_cast<double>(sqlite3_column_int64(s.stmt, 1))});
    return out;
}

// A board exists only through its scores, so one without any reported score is not listed.
std::vector<std::string> DesktopGameService::Leaderboards() const {
    std::vector<std::string> out;
    Statement s(db_, "SELECT DISTINCT board FROM game_service_scores ORDER BY board");
    while (s && sqlite3_step(s.stmt) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0)));
    return out;
}

void DesktopGameService::ShowAchievements() {
    std::vector<std::string> rows;
    for (const Entry& e : Achievements())
        rows.push_back(fmt::format("{}  {:.0f}%{}", e.id, e.value, e.value >= 100 ? "  \u2713" : ""));
    if (rows.empty()) rows.push_back("No achievements yet");
    ShowScreen("Achievements", rows);
}

// An empty id shows all boards one after another, each a heading followed by its scores. A full
// board takes 11 rows and ShowScreen draws 16, so a second full board shows its heading and four
// scores. A named board without scores shows its heading alone.
void DesktopGameService::ShowLeaderboard(const std::string& leaderboardId) {
    std::vector<std::string> boards = leaderboardId.empty() ? Leaderboards() : std::vector{leaderboardId};
    std::vector<std::string> rows;
    for (const std::string& board : boards) {
        rows.push_back(board);
        int place = 1;
        // Before sign-in user_ is empty, so the name is looked up directly.
        for (const Entry& e : BestScores(board, kShownScores))
            rows.push_back(fmt::format("{}.  {}  {}", place++, user_.empty() ? DesktopUserName() : user_,
                                       static_cast<int64_t>(e.value)));
    }
    if (rows.empty()) rows.push_back("No scores yet");
    ShowScreen("Leaderboard", rows);
}

engine::Object* DesktopGameService::OpenScreen() {
    if (!engine::World::HasCurrent()) return nullptr;
    Object* root = engine::World::Current().SceneRoot();
    return root ? root->Find(kScreenName) : nullptr;
}

// Builds the screen from plain objects: a dimmed backdrop, a panel on it, then the title, the rows
// and a button as children of the panel. Rows beyond kMaxRows are left out.
void DesktopGameService::ShowScreen(const std::string& title, const std::vector<std::string>& rows) {
    // Has to come before the new screen is created, as both carry the same name and OpenScreen
    // could not tell them apart.
    if (Object* old = OpenScreen()) engine::Destroy(old);
    // Over everything else, in layout units of the 720 x 1280 screen.
    Object* screen = Object::Create(kScreenName);
    // Far larger than the layout, so the backdrop reaches the edges whatever the window's shape.
    screen->size = {4000, 4000};
    auto* dim = screen->AddComponent<engine::Picture>();
    dim->sprite = engine::Sprite::Solid("GameServiceDim", 4, 4, 0, 0, 0, 255);
    dim->color = {0, 0, 0, 0.55f};

    Object* panel = Object::Create("Panel", screen);
    panel->size = {600, 900};
    panel->AddComponent<engine::Picture>()->sprite =
        engine::Sprite::Solid("GameServicePanel", 4, 4, 246, 244, 250);

    // Adds one line of text centred at height y of the panel. The box is 16 units taller than the
    // font, so size 26 gets 42; wrapping is off to keep each row to its line.
    auto text = [&](const std::string& name, const std::string& value, float y, int size,
                    engine::TextStyle style) {
        Object* o = Object::Create(name, panel);
        o->localPosition = {0, y, 0};
        o->size = {540, static_cast<float>(size) + 16};
        auto* label = o->AddComponent<engine::TextLabel>();
        label->text = value;
        label->fontSize = size;
        label->style = style;
        label->wrap = false;
        label->color = {0.2f, 0.2f, 0.25f, 1};
        return label;
    };
    text("Title", title, 390, 40, engine::TextStyle::Bold);
    constexpr int kMaxRows = 16;
    // Rows step down by 40 from 310, which puts the sixteenth at -290, clear of the button whose
    // top edge is at -354.
    for (size_t i = 0; i < rows.size() && i < kMaxRows; ++i)
        text(fmt::format("Row_{:02}", i + 1), rows[i], 310 - 40.0f * static_cast<float>(i), 26,
             engine::TextStyle::Normal)
            ->alignment = engine::TextAlign::MiddleLeft;

    Object* close = Object::Create("Close", panel);
    close->localPosition = {0, -390, 0};
    close->size = {220, 72};
    close->AddComponent<engine::Picture>()->sprite =
        engine::Sprite::Solid("GameServiceClose", 4, 4, 120, 100, 170);
    auto* closeLabel = close->AddComponent<engine::TextLabel>();
    closeLabel->text = "Close";
    closeLabel->fontSize = 30;
    closeLabel->color = engine::Color::White();
    // A Ref rather than a bare pointer, so a press after the screen has gone finds nothing to
    // destroy.
    engine::Ref<Object> self(screen);
    close->AddComponent<engine::Button>()->AddListener([self] {
        if (Object* s = self.Get()) engine::Destroy(s);
    });
}
