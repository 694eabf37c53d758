#pragma once

namespace engine {
class Object;
}
class ContentManifest;
class SpriteManager;
class UIManager;

// Pictures and character files brought back: the component that does it and
// the top menu's button that writes the editor character to a file.
namespace RecipeLayout {
void Build(engine::Object* scene, const ContentManifest& content, SpriteManager& model, UIManager& screens);
}
