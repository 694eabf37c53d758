#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "platform/PhotoGallery.h"

// The desktop's gallery: the album is a folder of the pictures folder
// ($XDG_PICTURES_DIR, else ~/Pictures), the permission is always granted and
// there is no settings page. Pictures are encoded and written off the main
// thread, and a name in use is never replaced ("_2", "_3", ... instead).
class DesktopPhotoGallery : public PhotoGallery {
public:
    using Done = std::function<void(const engine::PngEncoder::Written&)>;

    int CheckPermission(Permission, Media) override { return 1; }
    bool CanOpenSettings() override { return false; }
    void OpenSettings() override {}
    void SaveImageToGallery(const engine::CaptureImage& image, const std::string& album,
                            const std::string& pattern) override;

    // "Screenshot_{0}.png" with {0} as yyyyMMdd_HHmmss of the local time.
    static std::string DatedName(const std::string& pattern, std::time_t when);
    // The album folder: <pictures folder>/<album>. The game's own album is
    // the one PicturesDir names.
    static std::string AlbumDir(const std::string& album);
    // Writes the picture as a PNG named by the pattern at the local time now
    // into dir, made when missing. done runs on the main thread with the path
    // or the reason; at once when the folder cannot be made.
    static void SaveInto(engine::CaptureImage image, const std::string& dir, const std::string& pattern,
                         Done done);
};
