#include "scenes/OptionsLayout.h"

#include "app/OptionBtn.h"
#include "app/OptionManager.h"
#include "app/Sound_EffectManager.h"
#include "engine/Dropdown.h"
#include "platform/ContentManifest.h"
#include "scenes/LayoutParts.h"

using engine::Object;
using engine::Vec2;
using layout::Label;
using layout::Node;
using layout::OnPress;
using layout::PictureNode;

namespace {

// ---- the window, in layout units of the 720 x 1280 screen ----
constexpr float kPanelWidth = 620, kPanelHeight = 760;
constexpr float kRowLabelX = -150, kRowControlX = 150;
constexpr float kMusicY = 250, kSoundY = 140, kTrackY = 20, kLanguageY = -110, kServicesY = -250;
constexpr Vec2 kSwitchSize{200, 72};
constexpr Vec2 kArrowSize{64, 64};
constexpr float kArrowX = 250;
constexpr Vec2 kLanguageSize{440, 72};
constexpr Vec2 kServiceSize{260, 72};
constexpr int kLabelSize = 30;
constexpr int kTitleSize = 40;

const engine::Color kDim{0, 0, 0, 0.45f};

// Presses of the window's controls click first, as every button of the game does.
void Click() {
    if (Sound_EffectManager* sound = Sound_EffectManager::_effectSoundManager) sound->_ButtonBase01();
}

// Where the controls go: the content room of the window the screens lay
// out, else a window of our own.
Object* ContentRoot(Object* scene, const ContentManifest& content) {
    if (Object* window = scene->Find("g_uiOption"))
        if (Object* room = window->Find("Panel/Content")) return room;
    Object* window = Node("g_uiOption", scene, {0, 0}, {720, 1280});
    layout::AddPicture(window, layout::Solid("g_uiOption_dim"), true, kDim);
    window->SetActive(false);
    Object* panel =
        PictureNode("Panel", window, content.Picture("ui/panel"), {0, 0}, {kPanelWidth, kPanelHeight}, true)
            ->GetObject();
    Label("Title", panel, "Options", {0, kPanelHeight / 2 - 60}, {400, 56}, kTitleSize)->style =
        engine::TextStyle::Bold;
    return Node("Content", panel, {0, 0}, {kPanelWidth, kPanelHeight});
}

template <class Op>
Object* OptionButton(const std::string& name, Object* parent, const ContentManifest& content, Vec2 at,
                     Vec2 size, engine::Ref<OptionManager> options, Op op) {
    Object* o = PictureNode(name, parent, content.Picture("ui/button"), at, size, true)->GetObject();
    OnPress(o, [options, op] {
        Click();
        if (OptionManager* m = options.Get()) (m->*op)();
    });
    return o;
}

// A caption inside a rounded button, clear of its round ends.
engine::TextLabel* Caption(engine::Object* button, const char* text, Vec2 buttonSize) {
    engine::TextLabel* label =
        Label("Caption", button, text, {0, 0}, {buttonSize.x - buttonSize.y * 0.6f, buttonSize.y - 12},
              kLabelSize, engine::Color::White());
    label->bestFit = true;
    return label;
}

// The on and off marks of a switch: a label each, one of them shown.
Object* Mark(const std::string& name, Object* parent, const char* text, engine::Color color) {
    engine::TextLabel* label = Label(name, parent, text, {0, 0}, kSwitchSize, kLabelSize, color);
    label->style = engine::TextStyle::Bold;
    return label->GetObject();
}

}  // namespace

OptionManager* OptionsLayout::Build(Object* scene, const ContentManifest& content) {
    auto* options = Node("_optionManager", scene, {0, 0})->AddComponent<OptionManager>();
    engine::Ref<OptionManager> ref(options);

    Object* panel = ContentRoot(scene, content);

    Label("MusicTitle", panel, "Music", {kRowLabelX, kMusicY}, {240, 56}, kLabelSize);
    Object* music = OptionButton("BGM_ON_OFF", panel, content, {kRowControlX, kMusicY}, kSwitchSize, ref,
                                 &OptionManager::BGM_ON_OFF);
    options->g_BGM_ON = Mark("g_BGM_ON", music, "ON", engine::Color::White());
    options->g_BGM_OFF = Mark("g_BGM_OFF", music, "OFF", layout::kInk);

    Label("SoundTitle", panel, "Sound", {kRowLabelX, kSoundY}, {240, 56}, kLabelSize);
    Object* effects = OptionButton("SFX_ON_OFF", panel, content, {kRowControlX, kSoundY}, kSwitchSize, ref,
                                   &OptionManager::SFX_ON_OFF);
    options->g_SFX_ON = Mark("g_SFX_ON", effects, "ON", engine::Color::White());
    options->g_SFX_OFF = Mark("g_SFX_OFF", effects, "OFF", layout::kInk);

    Object* left = PictureNode("BGM_CHANGE_LEFT", panel, content.Picture("ui/back"), {-kArrowX, kTrackY},
                               kArrowSize, true)
                       ->GetObject();
    OnPress(left, [ref] {
        Click();
        if (OptionManager* m = ref.Get()) m->BGM_CHANGE_LEFT();
    });
    Object* right = PictureNode("BGM_CHANGE_RIGHT", panel, content.Picture("ui/back"), {kArrowX, kTrackY},
                                kArrowSize, true)
                        ->GetObject();
    right->localScale.x = -1;  // the back arrow, pointing the other way
    OnPress(right, [ref] {
        Click();
        if (OptionManager* m = ref.Get()) m->BGM_CHANGE_RIGHT();
    });
    options->_ClipText =
        Label("_ClipText", panel, options->songName[0], {0, kTrackY}, {2 * kArrowX - 80, 56}, kLabelSize);
    options->_ClipText->bestFit = true;

    Object* languages = PictureNode("_languageDropDown", panel, content.Picture("ui/button"), {0, kLanguageY},
                                    kLanguageSize, true)
                            ->GetObject();
    auto* list = languages->AddComponent<engine::Dropdown>();
    list->captionText = Caption(languages, "", kLanguageSize);
    // The entries and the reaction to a pick come from the options component.
    options->_languageDropDown = list;

    Object* support = PictureNode("OPTION_CS", panel, content.Picture("ui/button"),
                                  {-kServiceSize.x / 2 - 10, kServicesY}, kServiceSize, true)
                          ->GetObject();
    support->AddComponent<OptionBtn>()->_BUTTON_TYPE = BUTTON_TYPE::OPTION_CS;
    Caption(support, "Support", kServiceSize);
    Object* achievements = PictureNode("OPTION_ACHIEVEMENT", panel, content.Picture("ui/button"),
                                       {kServiceSize.x / 2 + 10, kServicesY}, kServiceSize, true)
                               ->GetObject();
    achievements->AddComponent<OptionBtn>()->_BUTTON_TYPE = BUTTON_TYPE::OPTION_ACHIEVEMENT;
    Caption(achievements, "Achievements", kServiceSize);

    options->CollectLabels(scene);
    return options;
}
