#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Sprite.h"

// The pictures and sounds that come with the game, read from the content
// folder's manifest.json (see docs/content-format.md). A field that is missing
// or malformed reads as empty, with a log line; the game draws nothing there.
class ContentManifest {
public:
    struct Sound {
        std::string path;
        double seconds = 0;
    };

    // The content folder: $VELUMI_ART_DIR, else the one built with the game.
    static std::string DefaultFolder();
    // Reads <folder>/manifest.json; false (with a log line) when it cannot be read.
    bool Load(const std::string& folder);
    bool Loaded() const { return loaded_; }
    const std::string& Folder() const { return folder_; }

    // A list of pictures ("sprite_HaveBrow"). unitScale shrinks the native size
    // of pictures drawn at a finer resolution than the layer they go on.
    std::vector<engine::SpriteRef> Pictures(const std::string& field, float unitScale = 1) const;
    // A list of lists of pictures ("c_HaveFrontHair": one list per hair colour).
    std::vector<std::vector<engine::SpriteRef>> PictureLists(const std::string& field) const;
    // One picture ("eyeBG") or one of the "ui" pictures ("ui/tab").
    engine::SpriteRef Picture(const std::string& field) const;
    engine::Vec2 Position(const std::string& field) const;
    std::vector<std::array<int, 3>> Colors(const std::string& field) const;
    Sound SoundNamed(const std::string& name) const;
    // Whether a picture entry of a list carries the "special" mark, and its key.
    std::string SpecialKey(const std::string& field, int index) const;
    int Border(const std::string& uiName) const;

private:
    engine::SpriteRef Make(const void* entry, float unitScale) const;
    std::string folder_;
    bool loaded_ = false;
    struct Json;
    std::shared_ptr<Json> json_;
};
