// The content folder's manifest.json, as replacement art may come with a
// hand-written one: read, then asked for every field the game asks for and
// every field it holds. A malformed manifest or field reads as empty; nothing
// may throw out of the reader or crash.
//
// Input: the manifest file's bytes.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "platform/ContentManifest.h"

namespace {

namespace fs = std::filesystem;

// The game's own questions (the content loader and the editor layout).
const std::vector<std::string> kFields = {
    "sprite_HaveBodySkin",
    "c_HaveEyeLine",
    "c_HaveLens",
    "sprite_HaveBrow",
    "sprite_HaveMouth",
    "sprite_HaveMouthLose",
    "sprite_HaveMakeUp",
    "c_HaveFrontHair",
    "sprite_HaveFrontHair_OutLine",
    "c_HaveBackHair",
    "sprite_HaveClothTop",
    "sprite_HaveClothPants",
    "sprite_HaveClothSkirt",
    "sprite_HaveClothOnepiece",
    "sprite_HaveClothVest",
    "sprite_HaveClothOuter",
    "sprite_HaveClothSocks",
    "sprite_HaveClothShoes",
    "sprite_HaveAcc",
    "sprite_HaveEtc",
    "c_HaveBackDeco",
    "sprite_HaveTextImage",
    "sprite_HavePattern",
    "skinColors",
    "eyeBG",
    "bodyPosition",
    "eyeBGPosition",
    "ui/tab",
    "ui/button",
};

const fs::path& Folder() {
    static const fs::path folder = [] {
        std::string name = (fs::temp_directory_path() / "velumi-fuzz-manifest-XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr) std::abort();
        fs::path made = name;
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(Folder(), ec);
        });
        return made;
    }();
    return folder;
}

void Ask(const ContentManifest& content, const std::string& field) {
    content.Pictures(field);
    content.Pictures(field, 0.5f);
    content.PictureLists(field);
    content.Picture(field);
    content.Position(field);
    content.Colors(field);
    for (int i = -1; i < 4; ++i) content.SpecialKey(field, i);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetQuiet(true);
    {
        std::ofstream file(Folder() / "manifest.json", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ContentManifest content;
    content.Load(Folder().string());

    std::vector<std::string> fields = kFields;
    std::vector<std::string> sounds, ui;
    // What the file holds, read on the side to ask for it by name.
    const nlohmann::json root = nlohmann::json::parse(data, data + size, nullptr, false);
    if (root.is_object()) {
        for (const auto& [key, value] : root.items()) {
            fields.push_back(key);
            if (key == "sounds" && value.is_object())
                for (const auto& [name, sound] : value.items()) sounds.push_back(name);
            if (key == "ui" && value.is_object())
                for (const auto& [name, entry] : value.items()) ui.push_back(name);
        }
    }
    for (const std::string& field : fields) Ask(content, field);
    for (const std::string& name : sounds) content.SoundNamed(name);
    content.SoundNamed("click");
    for (const std::string& name : ui) {
        content.Picture("ui/" + name);
        content.Border(name);
    }
    content.Border("button");
    engine::Log::ClearCaptured();
    return 0;
}
