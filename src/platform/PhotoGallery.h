#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/CaptureImage.h"
#include "engine/PngEncoder.h"

// The phone's photo-gallery plug-in: the write permission, the app's
// settings page, and saving a picture into a named album.
class PhotoGallery {
public:
    enum class Permission { Write, Read };
    enum class Media { Image, Video };

    virtual ~PhotoGallery() = default;

    // 0 when the permission is denied.
    virtual int CheckPermission(Permission permission, Media media) = 0;
    virtual bool CanOpenSettings() = 0;
    virtual void OpenSettings() = 0;
    // Returns at once; the plug-in fills {0} of the pattern and reports nothing.
    virtual void SaveImageToGallery(const engine::CaptureImage& image, const std::string& album,
                                    const std::string& pattern) = 0;

    static PhotoGallery& Current();
    static void SetCurrent(std::unique_ptr<PhotoGallery> gallery);
};
