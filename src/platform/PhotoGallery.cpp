/*
 * Owns the gallery that Current returns; SetCurrent destroys the previous one, so a reference
 * obtained earlier must not be used afterwards.
 */
#include "platform/PhotoGallery.h"

#include "platform/FakePhotoGallery.h"

namespace {
std::unique_ptr<PhotoGallery>& Slot() {
    static std::unique_ptr<PhotoGallery> gallery;
    return gallery;
}
}  // namespace

PhotoGallery& PhotoGallery::Current() {
    if (!Slot()) Slot() = std::make_unique<FakePhotoGallery>();
    return *Slot();
}

void PhotoGallery::SetCurrent(std::unique_ptr<PhotoGallery> gallery) {
    Slot() = std::move(gallery);
}
