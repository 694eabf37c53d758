/*
 * Fills the options window with its controls and connects them to a new OptionManager. Build
 * creates the component first, since the press handlers refer to it, then lays out rows for music,
 * sound, track, language and services inside the room that ContentRoot returns. Objects the
 * component must switch or rewrite later, such as the on and off marks, the track name and the
 * dropdown, are stored in its fields. The language list and the collecting of labels come at the
 * end, and both depend on that place in the order.
 */
#include "scenes/OptionsLayout.h"

#include "app/LabelRows.h"
#include "app/LanguageTable.h"
#include "app/OptionBtn.h"
#include "app/OptionManager.h"
#include "app/Sound_EffectManager.h"
#include "app/UI_Localization_UITEXT.h"
#include "engine/Dropdown.h"
#include "engine/Picture.h"
#include "engine/TextLabel.h"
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
// Positions count from the centre of the content room, y upwards, so a row is a label left of the
// centre and its control right of it at the same height.
constexpr float kRowLabelX = -150, kRowControlX = 150;
constexpr float kMusicY = 250, kSoundY = 140, kTrackY = 20, kLanguageY = -110, kServicesY = -250;
constexpr Vec2 kSwitchSize{200, 72};
constexpr Vec2 kArrowSize{64, 64};
constexpr float kArrowX = 250;
constexpr Vec2 kLanguageSize{440, 72};
constexpr Vec2 kServiceSize{260, 72};
constexpr Vec2 kListRow{380, 54};
constexpr float kListPitch = 60;
// Wide enough to cover any window shape the layout is shown in.
constexpr float kListShade = 8000;
constexpr int kLabelSize = 30;
constexpr int kTitleSize = 40;

const engine::Color kDim{0, 0, 0, 0.45f};

// Presses of the window's controls click first, as every button of the game does.
void Click() {
    // Without a sound manager the press is silent, and the action behind it still runs.
    if (Sound_EffectManager* sound = Sound_EffectManager::_effectSoundManager) sound->_ButtonBase01();
}

// Where the controls go: the content room of the window the screens lay
// out, else a window of our own.
Object* ContentRoot(Object* scene, const ContentManifest& content) {
    // A window lacking Panel/Content counts as none, and the code below then builds its own.
    if (Object* window = scene->Find("g_uiOption"))
        if (Object* room = window->Find("Panel/Content")) return room;
    Object* window = Node("g_uiOption", scene, {0, 0}, {720, 1280});
    layout::AddPicture(window, layout::Solid("g_uiOption_dim"), true, kDim);
    // Starts hidden, so the window does not cover the scene until something shows it.
    window->SetActive(false);
    Object* panel =
        layout::PanelNode("Panel", window, content, {0, 0}, {kPanelWidth, kPanelHeight}, true)->GetObject();
    // The text is empty here because the localization component attached below supplies it from
    // the table row. The title's centre is 60 under the panel's top edge: 760 / 2 - 60 = 320.
    engine::TextLabel* title = Label("Title", panel, "", {0, kPanelHeight / 2 - 60}, {400, 56}, kTitleSize);
    title->style = engine::TextStyle::Bold;
    UI_Localization_UITEXT::On(title->GetObject(), LabelRows::kOptions);
    return Node("Content", panel, {0, 0}, {kPanelWidth, kPanelHeight});
}

// Makes a picture button that calls a member function of the options component. The handler keeps
// a Ref and looks the component up at the press, so a press after the component is gone clicks but
// calls nothing.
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
engine::TextLabel* Caption(engine::Object* button, int row, Vec2 buttonSize) {
    // The width gives up 0.6 of the button's height for the round ends: a 260 x 72 button leaves
    // 260 - 43.2 = 216.8 for the text, and 60 of its height.
    engine::TextLabel* label =
        Label("Caption", button, "", {0, 0}, {buttonSize.x - buttonSize.y * 0.6f, buttonSize.y - 12},
              kLabelSize, engine::Color::White());
    label->bestFit = true;
    // The language list's caption shows the entry picked, not a row.
    if (row > 0) UI_Localization_UITEXT::On(label->GetObject(), row);
    return label;
}

// The on and off marks of a switch: a label each, one of them shown.
Object* Mark(const std::string& name, Object* parent, const char* text, engine::Color color) {
    // Both marks of a switch lie on the same spot at the switch's full size, so showing one means
    // hiding the other. That choice is left to the options component, which receives the two
    // objects.
    engine::TextLabel* label = Label(name, parent, text, {0, 0}, kSwitchSize, kLabelSize, color);
    label->style = engine::TextStyle::Bold;
    return label->GetObject();
}

// The open language list: every language written in itself and in its own
// face, over a shade that closes the list when pressed beside it. Last in the
// window, so that it is drawn over the other controls.
void LanguageList(Object* panel, const ContentManifest& content, engine::Dropdown& dropdown) {
    Object* list = PictureNode("_languageDropDownList", panel, layout::Solid("language_list_shade"), {0, 0},
                               {kListShade, kListShade}, true)
                       ->GetObject();
    list->GetComponent<engine::Picture>()->color = kDim;
    // The handlers outlive this call, so they hold a Ref they can test rather than the reference
    // passed in.
    engine::Ref<engine::Dropdown> ref(&dropdown);
    OnPress(list, [ref] {
        if (engine::Dropdown* d = ref.Get()) d->Hide();
    });
    // One step of 60 for each language plus 20 of margin above and below. Four languages would
    // give 4 * 60 + 40 = 280.
    const float height = kListPitch * static_cast<float>(LanguageTable::kLanguages.size()) + 40;
    layout::PanelNode("Panel", list, content, {0, 0}, {kListRow.x + 40, height}, true);
    for (const LanguageTable::Language& language : LanguageTable::kLanguages) {
        // Language indexes count from 1, dropdown entries from 0. The place in the list follows
        // the index and not the order of the table, so the indexes must run from 1 to the table's
        // size without gaps, or rows leave the panel or overlap.
        const int entry = language.index - 1;
        // Centre of the row, measured down from the top margin. At height 280, entry 0 lies at 140
        // - 20 - 30 = 90 and entry 3 at 140 - 20 - 210 = -90.
        const float y = height / 2 - 20 - kListPitch * (static_cast<float>(entry) + 0.5f);
        Object* item = PictureNode("Item_" + std::to_string(entry), list, content.Picture("ui/tab"), {0, y},
                                   kListRow, true)
                           ->GetObject();
        // Created before the label, so that the name is drawn over the mark.
        PictureNode("Selected", item, content.Picture("ui/tab_selected"), {0, 0}, kListRow);
        engine::TextLabel* name = Label("Label", item, std::string(language.listEntry), {0, 0},
                                        {kListRow.x - 24, kListRow.y - 8}, 28);
        // The face belongs to the language of this entry, not to the one in effect, so a name
        // stays readable whatever language is set.
        name->font = "Sans" + std::string(language.face);
        name->bestFit = true;
        OnPress(item, [ref, entry] {
            Click();
            if (engine::Dropdown* d = ref.Get()) d->Pick(entry);
        });
    }
    // The list starts closed. The dropdown needs the object to work with it, hence the assignment
    // that follows.
    list->SetActive(false);
    dropdown.list = list;
}

}  // namespace

OptionManager* OptionsLayout::Build(Object* scene, const ContentManifest& content) {
    // The component sits on its own node of the scene and not inside the window, which may be
    // hidden.
    auto* options = Node("_optionManager", scene, {0, 0})->AddComponent<OptionManager>();
    engine::Ref<OptionManager> ref(options);

    Object* panel = ContentRoot(scene, content);

    UI_Localization_UITEXT::On(
        Label("MusicTitle", panel, "", {kRowLabelX, kMusicY}, {240, 56}, kLabelSize)->GetObject(),
        LabelRows::kMusic);
    Object* music = OptionButton("BGM_ON_OFF", panel, content, {kRowControlX, kMusicY}, kSwitchSize, ref,
                                 &OptionManager::BGM_ON_OFF);
    options->g_BGM_ON = Mark("g_BGM_ON", music, "ON", engine::Color::White());
    options->g_BGM_OFF = Mark("g_BGM_OFF", music, "OFF", layout::kInk);

    UI_Localization_UITEXT::On(
        Label("SoundTitle", panel, "", {kRowLabelX, kSoundY}, {240, 56}, kLabelSize)->GetObject(),
        LabelRows::kSound);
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
    // A negative scale mirrors the picture and leaves its position alone.
    right->localScale.x = -1;  // the back arrow, pointing the other way
    OnPress(right, [ref] {
        Click();
        if (OptionManager* m = ref.Get()) m->BGM_CHANGE_RIGHT();
    });
    // Shows the first song's name to begin with. The width of 2 * 250 - 80 = 420 reaches 210 to
    // either side, 8 short of the arrows' inner edges at 218.
    options->_ClipText =
        Label("_ClipText", panel, options->songName[0], {0, kTrackY}, {2 * kArrowX - 80, 56}, kLabelSize);
    options->_ClipText->bestFit = true;

    Object* languages = PictureNode("_languageDropDown", panel, content.Picture("ui/button"), {0, kLanguageY},
                                    kLanguageSize, true)
                            ->GetObject();
    auto* list = languages->AddComponent<engine::Dropdown>();
    // Row 0 leaves the caption without a localization component, which would otherwise compete
    // with the dropdown for the text.
    list->captionText = Caption(languages, 0, kLanguageSize);
    // The entries and the reaction to a pick come from the options component.
    options->_languageDropDown = list;

    // The two service buttons share a row: centres at -140 and 140 with a width of 260 leave a gap
    // of 20 in the middle.
    Object* support = PictureNode("OPTION_CS", panel, content.Picture("ui/button"),
                                  {-kServiceSize.x / 2 - 10, kServicesY}, kServiceSize, true)
                          ->GetObject();
    support->AddComponent<OptionBtn>()->_BUTTON_TYPE = BUTTON_TYPE::OPTION_CS;
    Caption(support, LabelRows::kSupport, kServiceSize);
    Object* achievements = PictureNode("OPTION_ACHIEVEMENT", panel, content.Picture("ui/button"),
                                       {kServiceSize.x / 2 + 10, kServicesY}, kServiceSize, true)
                               ->GetObject();
    achievements->AddComponent<OptionBtn>()->_BUTTON_TYPE = BUTTON_TYPE::OPTION_ACHIEVEMENT;
    Caption(achievements, LabelRows::kAchievements, kServiceSize);

    LanguageList(panel, content, *list);

    // Has to follow the last label made above, or that label would be missing from the collection.
    options->CollectLabels(scene);
    return options;
}
