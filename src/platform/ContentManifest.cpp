#include "platform/ContentManifest.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

#ifndef VELUMI_ART_DIR
#define VELUMI_ART_DIR "art"
#endif

struct ContentManifest::Json {
    nlohmann::json root;
};

std::string ContentManifest::DefaultFolder() {
    if (const char* env = std::getenv("VELUMI_ART_DIR"); env && *env) return env;
    return VELUMI_ART_DIR;
}

bool ContentManifest::Load(const std::string& folder) {
    folder_ = folder;
    loaded_ = false;
    json_ = std::make_shared<Json>();
    std::ifstream in(std::filesystem::path(folder) / "manifest.json");
    if (!in) {
        engine::Log::Error("The content folder has no manifest: " + folder + "/manifest.json");
        return false;
    }
    try {
        in >> json_->root;
    } catch (const std::exception& e) {
        engine::Log::Error("The content manifest cannot be read: " + std::string(e.what()));
        json_->root = nlohmann::json::object();
        return false;
    }
    if (!json_->root.is_object()) {
        engine::Log::Error("The content manifest is not an object");
        json_->root = nlohmann::json::object();
        return false;
    }
    loaded_ = true;
    return true;
}

engine::SpriteRef ContentManifest::Make(const void* entryPtr, float unitScale) const {
    const auto& entry = *static_cast<const nlohmann::json*>(entryPtr);
    if (!entry.is_object() || !entry.contains("path") || !entry["path"].is_string()) return nullptr;
    std::string rel = entry["path"].get<std::string>();
    // Paths stay inside the content folder.
    if (rel.empty() || rel.front() == '/' || rel.find("..") != std::string::npos) {
        engine::Log::Warning("A content path leaves the content folder and is ignored: " + rel);
        return nullptr;
    }
    int w = entry.value("w", 0), h = entry.value("h", 0);
    std::string path = (std::filesystem::path(folder_) / rel).string();
    int sw = static_cast<int>(std::lround(w * unitScale));
    int sh = static_cast<int>(std::lround(h * unitScale));
    return engine::Sprite::FromFile(rel, path, sw, sh);
}

std::vector<engine::SpriteRef> ContentManifest::Pictures(const std::string& field, float unitScale) const {
    std::vector<engine::SpriteRef> out;
    if (!json_ || !json_->root.contains(field)) {
        if (loaded_) engine::Log::Warning("The content manifest has no " + field);
        return out;
    }
    const auto& list = json_->root[field];
    if (!list.is_array()) return out;
    out.reserve(list.size());
    for (const auto& entry : list) out.push_back(Make(&entry, unitScale));
    return out;
}

std::vector<std::vector<engine::SpriteRef>> ContentManifest::PictureLists(const std::string& field) const {
    std::vector<std::vector<engine::SpriteRef>> out;
    if (!json_ || !json_->root.contains(field) || !json_->root[field].is_array()) {
        if (loaded_) engine::Log::Warning("The content manifest has no " + field);
        return out;
    }
    for (const auto& list : json_->root[field]) {
        std::vector<engine::SpriteRef> inner;
        if (list.is_array())
            for (const auto& entry : list) inner.push_back(Make(&entry, 1));
        out.push_back(std::move(inner));
    }
    return out;
}

engine::SpriteRef ContentManifest::Picture(const std::string& field) const {
    if (!json_) return nullptr;
    const nlohmann::json* node = &json_->root;
    size_t start = 0;
    while (start <= field.size()) {
        size_t slash = field.find('/', start);
        std::string part = field.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!node->is_object() || !node->contains(part)) return nullptr;
        node = &(*node)[part];
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return Make(node, 1);
}

engine::Vec2 ContentManifest::Position(const std::string& field) const {
    if (!json_ || !json_->root.contains(field)) return {};
    const auto& v = json_->root[field];
    if (!v.is_array() || v.size() < 2 || !v[0].is_number() || !v[1].is_number()) return {};
    return {v[0].get<float>(), v[1].get<float>()};
}

std::vector<std::array<int, 3>> ContentManifest::Colors(const std::string& field) const {
    std::vector<std::array<int, 3>> out;
    if (!json_ || !json_->root.contains(field) || !json_->root[field].is_array()) return out;
    for (const auto& c : json_->root[field]) {
        std::array<int, 3> rgb{255, 255, 255};
        if (c.is_array() && c.size() >= 3)
            for (int i = 0; i < 3; ++i) rgb[i] = c[i].is_number() ? c[i].get<int>() : 255;
        out.push_back(rgb);
    }
    return out;
}

ContentManifest::Sound ContentManifest::SoundNamed(const std::string& name) const {
    if (!json_ || !json_->root.contains("sounds")) return {};
    const auto& sounds = json_->root["sounds"];
    if (!sounds.is_object() || !sounds.contains(name)) return {};
    const auto& s = sounds[name];
    if (!s.is_object() || !s.contains("path") || !s["path"].is_string()) return {};
    std::string rel = s["path"].get<std::string>();
    if (rel.find("..") != std::string::npos) return {};
    return {(std::filesystem::path(folder_) / rel).string(), s.value("seconds", 0.0)};
}

std::string ContentManifest::SpecialKey(const std::string& field, int index) const {
    if (!json_ || !json_->root.contains(field)) return "";
    const auto& list = json_->root[field];
    if (!list.is_array() || index < 0 || index >= static_cast<int>(list.size())) return "";
    const auto& e = list[index];
    return e.is_object() && e.contains("special") && e["special"].is_string() ? e["special"].get<std::string>() : "";
}

int ContentManifest::Border(const std::string& uiName) const {
    if (!json_ || !json_->root.contains("ui")) return 0;
    const auto& ui = json_->root["ui"];
    if (!ui.contains(uiName) || !ui[uiName].is_object()) return 0;
    return ui[uiName].value("border", 0);
}
