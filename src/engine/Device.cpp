/*
 * Answers what the program asks of its surroundings (screen, language, model, version), opens
 * links and keeps the wish to quit. All but the signal number sits in one process-wide state,
 * where an override that is set goes before anything detected. Only the quit flags are atomic; the
 * rest has no lock, so threads must not change it while others use it.
 */
#include "engine/Device.h"

#include <signal.h>

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "engine/Log.h"

extern char** environ;

namespace engine {
namespace {

constexpr int kDefaultWidth = 1080;
constexpr int kDefaultHeight = 1920;

struct DeviceState {
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    // While unset, the safe area follows the screen size; once set, it stays as given when the
    // screen size changes.
    std::optional<Device::Rect> safeArea;
    std::string languageOverride;
    std::string modelOverride;
    std::string versionOverride;
    std::function<bool(const std::string&)> opener;
    std::string lastLink;
    std::atomic<bool> quit{false};
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

// The order of the names is their priority. The result points into the environment, so it holds
// only until that variable is changed.
const char* FirstSet(std::initializer_list<const char*> names) {
    // An empty variable counts as unset, as it does for the C library.
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') return value;
    }
    return nullptr;
}

std::string ReadPrettyName() {
    std::ifstream in("/etc/os-release");
    std::string line;
    constexpr std::string_view kKey = "PRETTY_NAME=";
    while (std::getline(in, line)) {
        if (line.compare(0, kKey.size(), kKey) != 0) continue;
        std::string value = line.substr(kKey.size());
        // Strips one matching pair of quotes: "Some Linux" in quotes, 12 characters, becomes the
        // 10 between them. The size check keeps a lone quote from counting as both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

// Falls back step by step: the system's pretty name, then kernel and machine such as "Linux
// x86_64", then a fixed word.
std::string DetectModelName() {
    if (std::string pretty = ReadPrettyName(); !pretty.empty()) return pretty;
    utsname names{};
    if (uname(&names) == 0 && names.sysname[0] != '\0')
        return fmt::format("{} {}", names.sysname, names.machine);
    return "Desktop";
}

bool HasAllowedScheme(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://", "mailto:"}) {
        if (url.size() < scheme.size()) continue;
        bool same = std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
            return a == std::tolower(static_cast<unsigned char>(b));
        });
        if (same) return true;
    }
    return false;
}

// The link goes to xdg-open as one argument: no shell ever reads it.
bool SpawnXdgOpen(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    std::vector<char*> argv = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Looks the program up in PATH and hands on this process's environment. The error comes back
    // as the return value, not in errno, hence strerror(rc).
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::Warning(fmt::format("Could not start xdg-open: {}", std::strerror(rc)));
        return false;
    }
    // Reaped on the side so that no zombie is left behind; xdg-open returns
    // as soon as the browser or mail program has been asked.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace

int Device::ScreenWidth() {
    return State().width;
}
int Device::ScreenHeight() {
    return State().height;
}

void Device::SetScreenSize(int width, int height) {
    State().width = width;
    State().height = height;
}

Device::Rect Device::SafeArea() {
    const DeviceState& s = State();
    return s.safeArea.value_or(Rect{0, 0, s.width, s.height});
}

void Device::SetSafeArea(Rect area) {
    State().safeArea = area;
}

std::string Device::LanguageNameForLocale(std::string_view locale) {
    // "ko_KR.UTF-8@euro": the code set and the modifier say nothing of the language.
    std::string id(locale.substr(0, locale.find_first_of(".@")));
    // Tested after the cut, so "C.UTF-8" counts as "C" here.
    if (id.empty() || id == "C" || id == "POSIX") return "English";

    icu::Locale parsed(id.c_str());
    if (parsed.isBogus() || parsed.getLanguage()[0] == '\0') return "English";

    if (std::strcmp(parsed.getLanguage(), "zh") == 0) {
        // Taiwan, Hong Kong and Macau write with traditional characters.
        icu::Locale full(parsed);
        UErrorCode status = U_ZERO_ERROR;
        // Fills in the script the region implies: "zh_TW" becomes zh_Hant_TW and gives
        // ChineseTraditional, while plain "zh" gets Hans. If this fails, the simplified name is
        // used.
        full.addLikelySubtags(status);
        bool traditional = U_SUCCESS(status) && std::strcmp(full.getScript(), "Hant") == 0;
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }

    icu::UnicodeString display;
    // The name is asked for in English whatever the user's own language: "ko_KR" gives "Korean".
    parsed.getDisplayLanguage(icu::Locale::getEnglish(), display);
    std::string name;
    display.toUTF8String(name);
    return name.empty() ? "English" : name;
}

std::string Device::LanguageName() {
    const DeviceState& s = State();
    if (!s.languageOverride.empty()) return s.languageOverride;
    // The C library's order for messages: LC_ALL overrules LC_MESSAGES, which overrules LANG. With
    // none set, the empty locale gives "English".
    const char* locale = FirstSet({"LC_ALL", "LC_MESSAGES", "LANG"});
    return LanguageNameForLocale(locale != nullptr ? locale : "");
}

void Device::SetLanguageOverride(std::string name) {
    State().languageOverride = std::move(name);
}

std::string Device::ModelName() {
    if (!State().modelOverride.empty()) return State().modelOverride;
    // Detected once, on the first call without an override, and kept for the life of the process;
    // Reset does not clear it.
    static const std::string detected = DetectModelName();
    return detected;
}

void Device::SetModelNameOverride(std::string name) {
    State().modelOverride = std::move(name);
}

std::string Device::AppVersion() {
    if (!State().versionOverride.empty()) return State().versionOverride;
    return VELUMI_VERSION;
}

void Device::SetAppVersionOverride(std::string version) {
    State().versionOverride = std::move(version);
}

bool Device::OpenLink(const std::string& url) {
    if (!HasAllowedScheme(url)) {
        Log::Warning(fmt::format("Refused to open a link that is not http, https or mailto: {}", url));
        return false;
    }
    DeviceState& s = State();
    // The scheme has been checked by now, so an opener set from outside sees only allowed links as
    // well. With xdg-open, true means that it was started, not that the link was shown.
    bool opened = s.opener ? s.opener(url) : SpawnXdgOpen(url);
    if (opened) s.lastLink = url;
    return opened;
}

void Device::SetLinkOpener(std::function<bool(const std::string&)> opener) {
    State().opener = std::move(opener);
}

// A reference to the state itself: the next opened link or a Reset changes what the caller sees.
const std::string& Device::LastOpenedLink() {
    return State().lastLink;
}

namespace {

// Written by the signal handler, so only a lock-free atomic.
std::atomic<int> g_quitSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnQuitSignal(int signal) {
    // Nothing but the store happens here; the program has to poll QuitRequested to notice. A later
    // signal replaces the number of an earlier one.
    g_quitSignal.store(signal);
}

}  // namespace

void Device::Quit() {
    State().quit = true;
}
bool Device::QuitRequested() {
    return State().quit || g_quitSignal.load() != 0;
}
void Device::QuitOnSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // System calls that support it resume after the handler instead of failing with EINTR, so a
    // blocking read does not end because of the signal.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT}) sigaction(signal, &action, nullptr);
}
int Device::QuitSignal() {
    return g_quitSignal.load();
}
// Takes back Quit() only. A signal already received stays recorded, and QuitRequested goes on
// returning true.
void Device::ClearQuit() {
    State().quit = false;
}

// Restores the defaults and removes the link opener. The received signal and the installed
// handlers are left as they are.
void Device::Reset() {
    DeviceState& s = State();
    s.width = kDefaultWidth;
    s.height = kDefaultHeight;
    s.safeArea.reset();
    s.languageOverride.clear();
    s.modelOverride.clear();
    s.versionOverride.clear();
    s.opener = nullptr;
    s.lastLink.clear();
    s.quit = false;
}

}  // namespace engine
