/*
 * Checks the device settings, link opening and quit flag through static calls. That state is
 * shared by the whole process, so the fixture resets it before and after each test and an override
 * set in one does not reach the next. Language cases also swap environment variables for the
 * length of a scope. Link tests replace the opener with a lambda, except one that starts a real
 * script found through PATH.
 */
#include "engine/Device.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "support/ScopedEnv.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class DeviceTest : public testing::Test {
protected:
    void SetUp() override { Device::Reset(); }
    void TearDown() override { Device::Reset(); }
};

TEST_F(DeviceTest, ScreenAndSafeArea) {
    EXPECT_EQ(Device::ScreenWidth(), 1080);
    EXPECT_EQ(Device::ScreenHeight(), 1920);
    EXPECT_EQ(Device::SafeArea(), (Device::Rect{0, 0, 1080, 1920}));

    // Unset, the safe area follows the screen.
    Device::SetScreenSize(720, 1280);
    EXPECT_EQ(Device::SafeArea(), (Device::Rect{0, 0, 720, 1280}));

    // Once set, the safe area is kept as given: the later resize to 1440 x 2560 neither scales nor
    // resets it.
    Device::SetSafeArea({0, 88, 720, 1158});
    Device::SetScreenSize(1440, 2560);
    EXPECT_EQ(Device::SafeArea(), (Device::Rect{0, 88, 720, 1158}));
}

// A null stands for an unset variable, a separate case from one that is set but empty; both fall
// through to the next variable.
struct LocaleCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
};

TEST_F(DeviceTest, LanguageNameFromTheLocale) {
    const LocaleCase cases[] = {
        {nullptr, nullptr, "ko_KR.UTF-8", "Korean"},
        {nullptr, nullptr, "ja_JP.UTF-8", "Japanese"},
        {nullptr, nullptr, "th_TH.UTF-8", "Thai"},
        {nullptr, nullptr, "id_ID.UTF-8", "Indonesian"},
        {nullptr, nullptr, "zh_TW.UTF-8", "ChineseTraditional"},
        {nullptr, nullptr, "zh_HK.UTF-8", "ChineseTraditional"},
        {nullptr, nullptr, "zh_CN.UTF-8", "ChineseSimplified"},
        {nullptr, nullptr, "zh_SG", "ChineseSimplified"},
        {nullptr, nullptr, "zh", "ChineseSimplified"},
        {nullptr, nullptr, "fr_FR.UTF-8", "French"},
        {nullptr, nullptr, "pt_BR.UTF-8", "Portuguese"},
        {nullptr, nullptr, "en_US.UTF-8", "English"},
        {nullptr, nullptr, "ms_MY.UTF-8", "Malay"},
        {nullptr, nullptr, "de_DE.UTF-8", "German"},
        {nullptr, nullptr, "de_DE@euro", "German"},
        {nullptr, nullptr, "es_ES", "Spanish"},
        {nullptr, nullptr, "C", "English"},
        {nullptr, nullptr, "C.UTF-8", "English"},
        {nullptr, nullptr, "POSIX", "English"},
        {nullptr, nullptr, nullptr, "English"},
        {nullptr, nullptr, "", "English"},
        // LC_ALL wins over LC_MESSAGES, which wins over LANG; empty ones are skipped.
        {"ja_JP.UTF-8", "ko_KR.UTF-8", "th_TH.UTF-8", "Japanese"},
        {nullptr, "ko_KR.UTF-8", "th_TH.UTF-8", "Korean"},
        {"", "", "th_TH.UTF-8", "Thai"},
        {"C", nullptr, "ko_KR.UTF-8", "English"},
    };
    for (const LocaleCase& c : cases) {
        // All three are controlled in each case, so the locale of the machine running the tests
        // cannot decide the result.
        ScopedEnv all("LC_ALL", c.lcAll);
        ScopedEnv messages("LC_MESSAGES", c.lcMessages);
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(Device::LanguageName(), c.expected)
            << "LC_ALL=" << (c.lcAll ? c.lcAll : "(unset)")
            << " LC_MESSAGES=" << (c.lcMessages ? c.lcMessages : "(unset)")
            << " LANG=" << (c.lang ? c.lang : "(unset)");
    }
}

TEST_F(DeviceTest, LanguageOverrideWinsUntilCleared) {
    ScopedEnv all("LC_ALL", "ko_KR.UTF-8");
    Device::SetLanguageOverride("Thai");
    EXPECT_EQ(Device::LanguageName(), "Thai");
    // An empty override clears it, so the locale set above shows through again.
    Device::SetLanguageOverride("");
    EXPECT_EQ(Device::LanguageName(), "Korean");
}

TEST_F(DeviceTest, ModelAndVersion) {
    EXPECT_FALSE(Device::ModelName().empty());
    EXPECT_EQ(Device::AppVersion(), VELUMI_VERSION);
    Device::SetModelNameOverride("Phone-X1");
    Device::SetAppVersionOverride("1.0.3");
    EXPECT_EQ(Device::ModelName(), "Phone-X1");
    EXPECT_EQ(Device::AppVersion(), "1.0.3");
}

TEST_F(DeviceTest, OnlyWebAndMailLinksReachTheOpener) {
    std::vector<std::string> seen;
    Device::SetLinkOpener([&](const std::string& url) {
        seen.push_back(url);
        return true;
    });

    const std::string accepted[] = {
        "https://example.com/share?text=a&tags=%23velumi",
        "HTTP://EXAMPLE.COM/",
        "http://example.com/$(touch /tmp/pwned); echo 'hi' | sh",
        "mailto:help@example.com?subject=Brindlecove Cs&body=\n\ngameName : Brindlecove\n\n\n",
    };
    for (const std::string& url : accepted) {
        EXPECT_TRUE(Device::OpenLink(url)) << url;
        ASSERT_FALSE(seen.empty());
        // The link must arrive unchanged, shell characters and line breaks included: an upper case
        // scheme is accepted but not rewritten.
        EXPECT_EQ(seen.back(), url);
        EXPECT_EQ(Device::LastOpenedLink(), url);
    }

    seen.clear();
    LogCapture log;
    const std::string refused[] = {
        "file:///home/player/.local/share/velumi/velumi.db",
        "javascript:alert(1)",
        "ftp://example.com/",
        "sms:12345",
        "--help",
        "; rm -rf ~",
        " https://example.com/",
        "https:/example.com",
        "",
    };
    for (const std::string& url : refused) {
        EXPECT_FALSE(Device::OpenLink(url)) << url;
        EXPECT_TRUE(log.Has("Refused to open a link that is not http, https or mailto: " + url)) << url;
    }
    EXPECT_TRUE(seen.empty());
    // A refusal leaves the record alone, so it still holds the mailto link, the last one accepted.
    EXPECT_EQ(Device::LastOpenedLink(), accepted[3]);
}

TEST_F(DeviceTest, ALinkTheOpenerRejectsIsNotRecorded) {
    Device::SetLinkOpener([](const std::string&) { return false; });
    EXPECT_FALSE(Device::OpenLink("https://example.com/"));
    EXPECT_EQ(Device::LastOpenedLink(), "");
}

// The real launcher, pointed at a stand-in xdg-open that writes down the
// argument it got: the link arrives as one argument and nothing in it runs.
TEST_F(DeviceTest, TheLauncherPassesTheLinkAsOneArgumentWithoutAShell) {
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string, which
    // then holds the folder's name.
    std::string pattern = (fs::path(testing::TempDir()) / "velumi-open-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const fs::path record = dir / "argument";
    const fs::path injected = dir / "injected";
    {
        std::ofstream script(dir / "xdg-open");
        // Writes the argument count, a bar and the first argument to a .tmp file, then renames it,
        // so the polling below cannot find a half-written record.
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << record.string() << ".tmp\"\n"
               << "mv \"" << record.string() << ".tmp\" \"" << record.string() << "\"\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const std::string searchPath = dir.string() + ":/usr/bin:/bin";
    ScopedEnv path("PATH", searchPath.c_str());

    // Three ways to make a shell run touch: $( ), backticks and a semicolon. Any one of them
    // taking effect would create the injected file.
    const std::string url = "https://example.com/?q=$(touch " + injected.string() + ")&x=`touch " +
                            injected.string() + "`;touch " + injected.string();
    ASSERT_TRUE(Device::OpenLink(url));

    // The script runs as a separate process and may finish after OpenLink returns, so wait up to
    // 500 x 10 ms = 5 s for its record.
    for (int i = 0; i < 500 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::string got{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The leading 1 is the script's $#: a link split at its spaces would give a higher count.
    EXPECT_EQ(got, "1|" + url);
    EXPECT_FALSE(fs::exists(injected));
    fs::remove_all(dir);
}

TEST_F(DeviceTest, QuitIsAFlagForTheMainLoop) {
    EXPECT_FALSE(Device::QuitRequested());
    Device::Quit();
    EXPECT_TRUE(Device::QuitRequested());
    Device::ClearQuit();
    EXPECT_FALSE(Device::QuitRequested());
}

}  // namespace
}  // namespace engine
