#include "scenes/ContentLoader.h"

#include <map>
#include <optional>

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

void ContentLoader::UseFolder(std::string folder) {
    Cache& cache = TheCache();
    cache.folder = std::move(folder);
    cache.manifest.reset();
    cache.clips.clear();
}

void ContentLoader::FillSpriteManager(SpriteManager& m, const ContentManifest& content) {
    using SM = SpriteManager;
    m.sprite_HaveBodySkin = content.Pictures("sprite_HaveBodySkin");
    m.c_HaveEyeLine =
        Records<SM::cls_HaveEyeLine>(content, "c_HaveEyeLine", &SM::cls_HaveEyeLine::sprite_HaveEyeLine);
    m.c_HaveLens = Records<SM::cls_HaveLens>(content, "c_HaveLens", &SM::cls_HaveLens::sprite_HaveLens);
    m.sprite_HaveBrow = content.Pictures("sprite_HaveBrow");
    m.sprite_HaveMouth = content.Pictures("sprite_HaveMouth");
    m.sprite_HaveMouthLose = content.Pictures("sprite_HaveMouthLose");
    m.sprite_HaveMakeUp = content.Pictures("sprite_HaveMakeUp");
    m.c_HaveFrontHair = Records<SM::cls_HaveFrontHair>(content, "c_HaveFrontHair",
                                                       &SM::cls_HaveFrontHair::sprite_HaveFrontHair);
    m.sprite_HaveFrontHair_OutLine = content.Pictures("sprite_HaveFrontHair_OutLine");
    m.c_HaveBackHair =
        Records<SM::cls_HaveBackHair>(content, "c_HaveBackHair", &SM::cls_HaveBackHair::sprite_HaveBackHair);
    m.sprite_HaveClothTop = content.Pictures("sprite_HaveClothTop");
    m.sprite_HaveClothPants = content.Pictures("sprite_HaveClothPants");
    m.sprite_HaveClothSkirt = content.Pictures("sprite_HaveClothSkirt");
    m.sprite_HaveClothOnepiece = content.Pictures("sprite_HaveClothOnepiece");
    m.sprite_HaveClothVest = content.Pictures("sprite_HaveClothVest");
    m.sprite_HaveClothOuter = content.Pictures("sprite_HaveClothOuter");
    m.sprite_HaveClothSocks = content.Pictures("sprite_HaveClothSocks");
    m.sprite_HaveClothShoes = content.Pictures("sprite_HaveClothShoes");
    m.sprite_HaveAcc = content.Pictures("sprite_HaveAcc", kItemImageUnitScale);
    m.sprite_HaveEtc = content.Pictures("sprite_HaveEtc", kItemImageUnitScale);
    m.c_HaveBackDeco =
        Records<SM::cls_HaveBackDeco>(content, "c_HaveBackDeco", &SM::cls_HaveBackDeco::sprite_HaveBackDeco);
    m.sprite_HaveTextImage = content.Pictures("sprite_HaveTextImage");
    m.sprite_HavePattern = content.Pictures("sprite_HavePattern");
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
    cache.clips[name] = clip;
    return clip;
}
