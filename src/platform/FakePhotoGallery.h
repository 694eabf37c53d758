#pragma once

#include <string>
#include <vector>

#include "platform/PhotoGallery.h"

// A gallery played from a script, for tests: the permission answer is set,
// and every call is noted.
class FakePhotoGallery : public PhotoGallery {
public:
    struct Save {
        int width;
        int height;
        std::string album;
        std::string pattern;
    };

    int permission = 1;
    bool canOpenSettings = true;
    int permissionChecks = 0;
    int settingsOpened = 0;
    std::vector<Save> saves;

    int CheckPermission(Permission, Media) override {
        ++permissionChecks;
        return permission;
    }
    bool CanOpenSettings() override { return canOpenSettings; }
    void OpenSettings() override { ++settingsOpened; }
    void SaveImageToGallery(const engine::CaptureImage& image, const std::string& album,
                            const std::string& pattern) override {
        saves.push_back({image.width, image.height, album, pattern});
    }
};
