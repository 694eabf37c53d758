#pragma once

#include <memory>
#include <string>

#include "engine/AudioClip.h"
#include "platform/ContentManifest.h"

class SpriteManager;

// Reads the content folder once per run and hands its pictures and sounds
// to the game's tables.
class ContentLoader {
public:
    // The manifest of the default content folder, read on first use.
    static const ContentManifest& Manifest();
    // Replaces the folder (tests, benchmarks); the next Manifest() reads it.
    static void UseFolder(std::string folder);

    // Fills every picture table of the character model.
    static void FillSpriteManager(SpriteManager& model, const ContentManifest& content);
    // A sound of the manifest ("click"), read once; null when it is missing.
    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name);

    // Accessories and extra items are drawn four times finer than the layers:
    // their images are shown at scale 4.
    static constexpr float kItemImageUnitScale = 0.25f;
};
