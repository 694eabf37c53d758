#pragma once

// Plays scenario scripts through the real `velumi --headless --script` and
// reads back what the game wrote out: its dumps, its exit code and error
// lines, its pictures.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace e2e {

namespace fs = std::filesystem;
using nlohmann::json;

inline std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Outcome {
    int exitCode = -1;
    std::vector<json> dumps;  // one per `dump`, in order
    std::string errors;
};

class ScenarioTest : public ::testing::Test {
protected:
    fs::path dir;
    // Put before the command (`NAME='value' `), for settings read from the environment.
    std::string environment;

    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir = fs::temp_directory_path() / ("velumi-e2e-" + name + "-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path File(const std::string& name) const { return dir / name; }

    // Plays a script on a fresh screen of 720 x 1280 (the layout's own size),
    // from the editor: the script's first line presses the intro's start;
    // "{dir}" in the script stands for the test's folder.
    Outcome Play(std::string script, const std::vector<std::string>& extraArgs = {}) {
        return PlayFromIntro("start\n" + script, extraArgs);
    }
    // The same, left in the intro: the script presses start itself.
    Outcome PlayFromIntro(std::string script, const std::vector<std::string>& extraArgs = {}) {
        for (size_t at; (at = script.find("{dir}")) != std::string::npos;)
            script.replace(at, 5, dir.string());
        fs::path scriptFile = File("script.txt");
        std::ofstream(scriptFile) << "screen 720 1280\n" << script;
        std::string command = environment + "XDG_DATA_HOME='" + File("data").string() +
                              "' XDG_PICTURES_DIR='" + File("pictures").string() + "' XDG_CACHE_HOME='" +
                              File("cache").string() + "' '" VELUMI_BINARY "' --headless";
        for (const auto& a : extraArgs) command += " " + a;
        if (extraArgs.empty()) command += " --script '" + scriptFile.string() + "'";
        command += " 2> '" + File("stderr.txt").string() + "'";
        Outcome run;
        FILE* out = popen(command.c_str(), "r");
        if (!out) return run;
        std::string text;
        std::array<char, 65536> buffer{};
        size_t n;
        while ((n = fread(buffer.data(), 1, buffer.size(), out)) > 0) text.append(buffer.data(), n);
        int status = pclose(out);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.errors = ReadAll(File("stderr.txt"));
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && (line[0] == '{' || line[0] == '[')) run.dumps.push_back(json::parse(line));
        return run;
    }

    static const json* Node(const json& tree, const std::string& pathEnd) {
        for (const auto& node : tree) {
            const std::string& p = node["path"].get_ref<const std::string&>();
            if (p.size() >= pathEnd.size() &&
                p.compare(p.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0 &&
                (p.size() == pathEnd.size() || p[p.size() - pathEnd.size() - 1] == '/'))
                return &node;
        }
        return nullptr;
    }
    static bool Shown(const json& tree, const std::string& pathEnd) {
        const json* n = Node(tree, pathEnd);
        return n && (*n)["shown"].get<bool>();
    }
};

}  // namespace e2e
