/*
 * Saves captured pictures as PNG files in an album folder. A save first makes sure of the folder,
 * then builds the dated file name, and hands the encoder a function that writes the finished
 * bytes. The outcome, a path or a reason, goes to the caller's callback; saves made through the
 * gallery interface only log it.
 */
#include "platform/DesktopPhotoGallery.h"

#include <filesystem>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/World.h"

// Replaces the first {0} only, and leaves a pattern without one as it is. The stamp is 15
// characters for a four-digit year, well within the buffer.
std::string DesktopPhotoGallery::DatedName(const std::string& pattern, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &local);
    std::string name = pattern;
    if (size_t at = name.find("{0}"); at != std::string::npos) name.replace(at, 3, stamp);
    return name;
}

// Other albums become siblings of the game's own folder, under the same parent. If PathIn yields
// no path for the name, the picture goes to the game's own folder instead.
std::string DesktopPhotoGallery::AlbumDir(const std::string& album) {
    const std::string ours = engine::Files::PicturesDir();
    if (album == "Velumi") return ours;
    std::string dir = engine::Files::PathIn(std::filesystem::path(ours).parent_path().string(), album);
    return dir.empty() ? ours : dir;
}

void DesktopPhotoGallery::SaveInto(engine::CaptureImage image, const std::string& dir,
                                   const std::string& pattern, Done done) {
    if (!engine::Files::EnsureDir(dir)) {
        // Told a frame later, as a written picture is, never inside the call.
        if (done && engine::World::HasCurrent())
            engine::World::Current().Post([done = std::move(done), dir] {
                done({false, "the folder " + dir + " could not be made"});
            });
        return;
    }
    std::string name = DatedName(pattern, std::time(nullptr));
    std::string stem = name, ext;
    // Splits at the last dot, so "a.b.png" gives "a.b" and ".png". A name whose only dot comes
    // first counts as all stem. WriteNewFile takes the two apart so that a number can go between
    // them.
    if (size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) {
        stem = name.substr(0, dot);
        ext = name.substr(dot);
    }
    // Holds its own copies of the strings, because it runs after this call has returned.
    auto write = [dir, stem, ext](const std::vector<uint8_t>& bytes) {
        std::string reason;
        std::string path = engine::Files::WriteNewFile(dir, stem, ext, bytes, &reason);
        return path.empty() ? engine::PngEncoder::Written{false, reason}
                            : engine::PngEncoder::Written{true, path};
    };
    engine::PngEncoder::EncodeAsync(std::move(image), std::move(write), std::move(done));
}

void DesktopPhotoGallery::SaveImageToGallery(const engine::CaptureImage& image, const std::string& album,
                                             const std::string& pattern) {
    // The plug-in reports nothing to the game; the log says where it went.
    SaveInto(image, AlbumDir(album), pattern, [](const engine::PngEncoder::Written& w) {
        if (w.ok)
            engine::Log::Info("Image saved to: " + w.text);
        else
            engine::Log::Error("The picture could not be saved: " + w.text);
    });
}
