// `velumi --help` and a wrong argument, run through the real binary.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

struct Outcome {
    // Stays -1 when the program could not be started or did not exit by itself, such as on a
    // signal.
    int exitCode = -1;
    std::string out;
};

Outcome Velumi(const std::string& args) {
    Outcome r;
    // The error stream is folded into the output, so a test finds text on either. The shell splits
    // the arguments, which lets one string carry several.
    std::string command = std::string(VELUMI_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) r.out.append(buf, n);
    int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::set<std::string> OptionsIn(const std::string& text) {
    std::set<std::string> found;
    // Takes --frames out of "--frames -3"; the set drops repeats.
    std::regex option(R"(--[a-z][a-z-]*)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

TEST(CommandLine, HelpExitsZeroAndTheReadmeNamesEveryOption) {
    Outcome help = Velumi("--help");
    EXPECT_EQ(help.exitCode, 0) << help.out;
    std::set<std::string> options = OptionsIn(help.out);
    // Guards the loop below, which would pass on an empty set if the pattern found nothing.
    for (const char* known : {"--headless", "--script", "--frames", "--shot", "--help"})
        EXPECT_TRUE(options.count(known)) << known << " is missing from:\n" << help.out;

    std::ifstream in(std::string(VELUMI_SOURCE_DIR) + "/README.md");
    std::stringstream readme;
    readme << in.rdbuf();
    std::set<std::string> documented = OptionsIn(readme.str());
    // One way: the README may name options that the help does not.
    for (const std::string& o : options)
        EXPECT_TRUE(documented.count(o)) << "README.md does not mention " << o;
}

TEST(CommandLine, AWrongArgumentPrintsTheUsageAndExitsTwo) {
    // An unknown option, a missing value and a negative one.
    for (const char* args : {"--no-such-option", "--frames", "--frames -3"}) {
        SCOPED_TRACE(args);
        Outcome r = Velumi(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.out.find("usage: velumi"), std::string::npos) << r.out;
    }
}

}  // namespace
