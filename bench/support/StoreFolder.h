#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh folder for a benchmark's store file, removed afterwards. Each commit
// syncs to disk, so run store benchmarks on the disk the player's data lives
// on: VELUMI_BENCH_DIR picks the folder (/tmp on tmpfs would flatter them).
class StoreFolder {
public:
    StoreFolder() {
        const char* base = std::getenv("VELUMI_BENCH_DIR");
        std::string pattern =
            (std::filesystem::path(base != nullptr ? base : std::filesystem::temp_directory_path().string()) /
             "velumi-bench-XXXXXX")
                .string();
        if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
    }
    ~StoreFolder() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    StoreFolder(const StoreFolder&) = delete;
    StoreFolder& operator=(const StoreFolder&) = delete;

    std::string StorePath() const { return (dir_ / "velumi.db").string(); }

private:
    std::filesystem::path dir_;
};
