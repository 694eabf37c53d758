/*
 * Locates the engine's folders and reads and writes whole files. Both writers fill and sync a
 * temporary file through WriteTempBeside, then publish it in one step: WriteFile by a rename that
 * replaces the old file, WriteNewFile by a hard link that fails if the name exists. Failed writes
 * are logged here, while ReadFile only hands its reason to the caller.
 */
#include "engine/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

// An empty variable counts as unset, and without HOME the temporary folder stands in as the base.
// CacheDir falls back in the same order.
std::string Files::PicturesDir() {
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg)
        return (fs::path(xdg) / "Velumi").string();
    const char* home = std::getenv("HOME");
    fs::path base = home && *home ? fs::path(home) : fs::temp_directory_path();
    return (base / "Pictures" / "Velumi").string();
}

std::string Files::CacheDir() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "velumi").string();
    const char* home = std::getenv("HOME");
    fs::path base = home && *home ? fs::path(home) : fs::temp_directory_path();
    return (base / ".cache" / "velumi").string();
}

bool Files::EnsureDir(const std::string& dir) {
    std::error_code made;
    fs::create_directories(dir, made);
    std::error_code ec;
    // Only this check decides, so a folder that already existed, or that another process made
    // meanwhile, counts as success.
    if (fs::is_directory(dir, ec)) return true;
    // The reason is the one of the failed creation, not of the check after it.
    Log::Error("Could not create the folder " + dir + ": " + (made ? made : ec).message());
    return false;
}

// A NUL is refused as well, because system calls would end the name there.
std::string Files::PathIn(const std::string& dir, std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return {};
    return (fs::path(dir) / fs::path(std::string(name))).string();
}

namespace {

// write may take only part of the bytes or be interrupted by a signal, so it is repeated from
// where it stopped until all are out.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes the bytes, synced, to a fresh temporary file beside target and gives
// its name in temp; on failure nothing is left behind and the reason is given.
std::string WriteTempBeside(const std::string& target, const std::vector<uint8_t>& bytes, std::string& temp) {
    // A name of our own beside the target: nothing that already stands there
    // (a pipe, another writer's file) is opened.
    temp = target + ".part-XXXXXX";
    // mkostemp replaces the X's in place, so temp then holds the real name. Being in the same
    // folder keeps it on the target's file system, which rename and link both need.
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    // mkostemp gives access to the owner only; 0644 lets others read the file. The data is synced
    // before the caller gives it its final name.
    const bool written = WriteAll(fd, bytes) && ::fchmod(fd, 0644) == 0 && ::fdatasync(fd) == 0;
    // close can overwrite errno, so the first error is kept here for the message.
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
        const int error = written ? errno : writeError;
        ::unlink(temp.c_str());
        return std::strerror(error);
    }
    return {};
}

}  // namespace

bool Files::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    auto fail = [&](const std::string& reason) {
        Log::Error("Could not write " + path + ": " + reason);
        return false;
    };
    std::error_code ec;
    const fs::file_status target = fs::status(path, ec);
    if (fs::exists(target) && !fs::is_regular_file(target)) return fail("it is not a regular file");

    std::string temp;
    if (std::string why = WriteTempBeside(path, bytes, temp); !why.empty()) return fail(why);
    fs::rename(temp, path, ec);
    if (ec) {
        ::unlink(temp.c_str());
        return fail(ec.message());
    }
    return true;
}

std::string Files::WriteNewFile(const std::string& dir, const std::string& stem, const std::string& ext,
                                const std::vector<uint8_t>& bytes, std::string* reason) {
    auto fail = [&](const std::string& why) {
        if (reason) *reason = why;
        Log::Error("Could not write " + stem + ext + " in " + dir + ": " + why);
        return std::string();
    };
    const std::string first = PathIn(dir, stem + ext);
    if (first.empty()) return fail("not a plain file name");
    std::string temp;
    if (std::string why = WriteTempBeside(first, bytes, temp); !why.empty()) return fail(why);
    // link() never replaces a name that exists, so a picture taken in the same
    // second by another capture (or another run) is kept.
    constexpr int kMaxTries = 10000;
    // For stem "shot" and ext ".png" the tries are shot.png, shot_2.png, shot_3.png; only a taken
    // name moves on, any other error ends the search.
    for (int n = 1; n <= kMaxTries; ++n) {
        const std::string path = n == 1 ? first : PathIn(dir, stem + "_" + std::to_string(n) + ext);
        if (::link(temp.c_str(), path.c_str()) == 0) {
            ::unlink(temp.c_str());
            // The new name is an entry in the folder, so the folder is synced too, to keep it
            // through a crash; failure here does not undo the write.
            if (int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
                ::fsync(d);
                ::close(d);
            }
            return path;
        }
        if (errno != EEXIST) {
            const int error = errno;
            ::unlink(temp.c_str());
            return fail(std::strerror(error));
        }
    }
    ::unlink(temp.c_str());
    return fail("every name is taken");
}

std::optional<std::vector<uint8_t>> Files::ReadFile(const std::string& path, size_t limit,
                                                    std::string* reason, bool* missing) {
    auto fail = [&](int error, std::string text) -> std::optional<std::vector<uint8_t>> {
        if (reason) *reason = std::move(text);
        if (missing) *missing = error == ENOENT;
        return std::nullopt;
    };
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(errno, std::strerror(errno));
    struct stat info {};
    // Opening a folder read-only succeeds, so it is caught here. Asking about the open descriptor
    // rather than the path describes the very file that is read.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd);
        return fail(error, std::strerror(error));
    }
    std::vector<uint8_t> bytes;
    if (S_ISREG(info.st_mode)) {
        if (static_cast<uint64_t>(info.st_size) > limit) {
            ::close(fd);
            return fail(EFBIG, fmt::format("it is larger than {} bytes", limit));
        }
        bytes.reserve(static_cast<size_t>(info.st_size));
    }
    // Devices and pipes say nothing of their size: read one byte past the
    // limit to know that it is passed.
    uint8_t buffer[65536];
    for (;;) {
        // Never 0, as bytes holds at most limit here, so a read of 0 means the end. With a limit
        // of 10 and 10 bytes held, one more is asked for; getting it proves the file too large.
        const size_t want = std::min(sizeof buffer, limit + 1 - bytes.size());
        ssize_t n = ::read(fd, buffer, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return fail(error, std::strerror(error));
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
        if (bytes.size() > limit) {
            ::close(fd);
            return fail(EFBIG, fmt::format("it is larger than {} bytes", limit));
        }
    }
    ::close(fd);
    if (missing) *missing = false;
    return bytes;
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

}  // namespace engine
