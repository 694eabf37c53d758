#pragma once

class ContentManifest;
class OptionManager;
namespace engine {
class Object;
}

// The options window's content and the options component. Call it last when
// building the game scene: the component collects every fixed label of the
// scene that exists by then.
namespace OptionsLayout {
OptionManager* Build(engine::Object* scene, const ContentManifest& content);
}
