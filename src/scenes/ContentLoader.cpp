/*
 * Serves the game's content from one process-wide cache that holds the folder choice, the manifest
 * and the clips loaded so far. The manifest is loaded when first asked for, and Clip goes through
 * it to turn a name into a path. FillSpriteManager stays outside the cache and copies pictures
 * from whatever manifest it is given.
 */
#include "scenes/ContentLoader.h"

#include <map>
#include <optional>
#include <string_view>

#include "character/SpriteManager.h"
#include "engine/Log.h"

namespace {

struct Cache {
    std::optional<std::string> folder;
    std::unique_ptr<ContentManifest> manifest;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> clips;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// List n becomes record n, with only the given member filled from it.
template <class Record, class Member>
std::vector<Record> Records(const ContentManifest& content, const std::string& field, Member member) {
    std::vector<Record> out;
    for (auto& pictures : content.PictureLists(field)) {
        Record r;
        r.*member = std::move(pictures);
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace

const ContentManifest& ContentLoader::Manifest() {
    Cache& cache = TheCache();
    if (!cache.manifest) {
        cache.manifest = std::make_unique<ContentManifest>();
        cache.manifest->Load(cache.folder ? *cache.folder : ContentManifest::DefaultFolder());
    }
    return *cache.manifest;
}

// Destroys the current manifest, so references from earlier Manifest() calls must not be used
// afterwards. Clips go too, since the same name may mean another sound in the new folder.
void ContentLoader::UseFolder(std::string folder) {
    Cache& cache = TheCache();
    cache.folder = std::move(folder);
    cache.manifest.reset();
    cache.clips.clear();
}

void ContentLoader::FillSpriteManager(SpriteManager& m, const ContentManifest& content) {
    using SM = SpriteManager;
    // Accessory and extra-item pictures are drawn at a quarter of their size.
    auto scale = [](std::string_view field) {
        return field == "sprite_HaveAcc" || field == "sprite_HaveEtc" ? kItemImageUnitScale : 1.0f;
    };
// The member's name is also the manifest key, so renaming a table changes what is looked up.
#define VELUMI_LOAD_PICTURES(field) m.field = content.Pictures(#field, scale(#field));
#define VELUMI_LOAD_RECORDS(field, Record, member) \
    m.field = Records<SM::Record>(content, #field, &SM::Record::member);
    VELUMI_CATALOGUE_FIELDS(VELUMI_LOAD_PICTURES, VELUMI_LOAD_RECORDS)
#undef VELUMI_LOAD_RECORDS
#undef VELUMI_LOAD_PICTURES
}

std::shared_ptr<engine::AudioClip> ContentLoader::Clip(const std::string& name) {
    Cache& cache = TheCache();
    if (auto it = cache.clips.find(name); it != cache.clips.end()) return it->second;
    ContentManifest::Sound sound = Manifest().SoundNamed(name);
    std::shared_ptr<engine::AudioClip> clip;
    if (sound.path.empty())
        engine::Log::Warning("The content has no sound " + name);
    else
        clip = engine::AudioClip::Load(sound.path);
    // A null clip is stored as well, so a missing sound is warned about once, not at each request.
    cache.clips[name] = clip;
    return clip;
}
