#include "scenes/SlotLayout.h"

#include <algorithm>
#include <array>
#include <vector>

#include <fmt/format.h>

#include "app/UIManager.h"
#include "character/ButtonHide.h"
#include "character/CharacterImage.h"
#include "character/CharacterLayers.h"
#include "character/SpriteManager.h"
#include "engine/CanvasGroup.h"
#include "engine/ScrollView.h"
#include "engine/TextInput.h"
#include "persistence/SpriteData.h"
#include "persistence/UICharacterList.h"
#include "persistence/UICharacterListInfo.h"
#include "persistence/UIStudioCharacterInfo.h"
#include "persistence/UIStudioCharacterList.h"
#include "platform/ContentManifest.h"
#include "scenes/EditorLayout.h"
#include "scenes/LayoutParts.h"

using engine::Color;
using engine::Object;
using engine::Picture;
using engine::Ref;
using engine::SpriteRef;
using engine::Vec2;
using layout::Label;
using layout::Node;
using layout::OnPress;
using layout::PictureNode;
using layout::Solid;

namespace {

// The English rows of the text table these screens show.
const char* SlotText(int row) {
    switch (row) {
        case 4:
            return "Do you want to save\nbefore going to studio?";
        case 5:
            return "Move after saving";
        case 6:
            return "Move without saving";
        case 8:
            return "Yes";
        case 9:
            return "No";
        case 10:
            return "There is no empty slot";
        case 11:
            return "OK";
        case 12:
            return "Do you want to load character?";
        case 13:
            return "Cancel";
        case 14:
            return "Do you want to delete the character?";
        case 24:
            return "Do you want to overwrite the character?";
        default:
            return "";
    }
}

constexpr float kTopBarHeight = 72;
constexpr float kWindowHeight = 1280 - kTopBarHeight;
const Color kWindowColor{0.99f, 0.95f, 0.96f, 1};
const Color kEntryColor{1, 1, 1, 1};
const Color kFieldColor{0.95f, 0.92f, 0.94f, 1};
const Color kPlaceholderInk{0.62f, 0.56f, 0.62f, 1};
// The empty slot's picture: the bare body, faint.
const Color kPlaceholderTint{0.55f, 0.5f, 0.56f, 0.35f};

struct Builder {
    const ContentManifest& content;
    SpriteManager& model;
    UIManager& screens;

    Ref<UIManager> Screens() const { return Ref<UIManager>(&screens); }

    Object* Button(const std::string& name, Object* parent, const std::string& title, Vec2 at, Vec2 size,
                   int fontSize = 24) {
        Object* o = PictureNode(name, parent, content.Picture("ui/button"), at, size, true)->GetObject();
        Label("Title", o, title, {0, 0}, {size.x - 8, size.y - 6}, fontSize);
        return o;
    }

    // A shaded full-screen popup with a message and its buttons, hidden.
    Object* Popup(Object* scene, const char* field, const char* message, float height = 300) {
        Picture* shade = PictureNode(field, scene, Solid("popup_shade"), {0, 0}, {720, 1280}, true);
        shade->color = {0.1f, 0.08f, 0.12f, 0.45f};
        Object* popup = shade->GetObject();
        Picture* box = PictureNode("Panel", popup, Solid("popup_panel"), {0, 40}, {560, height}, true);
        auto* text = Label("Message", box->GetObject(), message, {0, height / 2 - 90}, {520, 130}, 30);
        text->wrap = true;
        popup->SetActive(false);
        return popup;
    }

    Object* PanelOf(Object* popup) { return popup->Child(0); }

    // A button that only closes its popup.
    void CloseButton(Object* popup, const std::string& title, Vec2 at, Vec2 size = {220, 72}) {
        Object* o = Button("HideWindow", PanelOf(popup), title, at, size, 28);
        auto* hide = o->AddComponent<ButtonHide>();
        hide->g_Window = popup;
        Ref<ButtonHide> ref(hide);
        OnPress(o, [ref] {
            if (ButtonHide* h = ref.Get()) h->HideWindow();
        });
    }

    template <class Fn>
    void ScreenButton(Object* parent, const std::string& name, const std::string& title, Vec2 at, Vec2 size,
                      Fn call, int fontSize = 28) {
        Ref<UIManager> s = Screens();
        OnPress(Button(name, parent, title, at, size, fontSize), [s, call] {
            if (UIManager* m = s.Get()) call(*m);
        });
    }

    void BuildTopBarButtons() {
        Object* bar = screens.g_Panel_TopMainMenu.Get();
        if (!bar) return;
        ScreenButton(
            bar, "ShowCharacterList", "Slots", {-290, 0}, {120, 56},
            [](UIManager& m) { m.ShowCharacterList(); }, 24);
        ScreenButton(
            bar, "ShowCharSavePopup", "Studio", {290, 0}, {120, 56},
            [](UIManager& m) { m.ShowCharSavePopup(); }, 24);
    }

    CharacterImage* Preview(Object* parent, const char* name) {
        CharacterImage* image = BuildCharacterLayers(parent, name);
        EditorLayout::PrepareCharacter(*image, content, model);
        return image;
    }

    engine::TextInput* NameField(Object* parent, UICharacterListInfo* entry) {
        Picture* back = PictureNode("_charName", parent, Solid("name_field"), {0, SlotLayout::kNameY},
                                    {SlotLayout::kNameWidth, SlotLayout::kNameHeight}, true);
        back->color = kFieldColor;
        Object* o = back->GetObject();
        // Whatever the length of the name, it never draws outside its field.
        o->AddComponent<engine::RectMask>();
        auto* field = o->AddComponent<engine::TextInput>();
        Vec2 inner{SlotLayout::kNameWidth - 12, SlotLayout::kNameHeight};
        auto* text = Label("Text", o, "", {0, 0}, inner, 24);
        text->alignment = engine::TextAlign::MiddleLeft;
        auto* placeholder = Label("Placeholder", o, std::string(SpriteData::kDefaultName), {0, 0}, inner, 24,
                                  kPlaceholderInk);
        placeholder->alignment = engine::TextAlign::MiddleLeft;
        field->textComponent = text;
        field->placeholder = placeholder;
        Ref<UICharacterListInfo> ref(entry);
        field->onEndEdit.push_back([ref](const std::string&) {
            if (UICharacterListInfo* e = ref.Get()) e->SetCharacterName();
        });
        return field;
    }

    UICharacterListInfo* Entry(Object* parent, int slot, Vec2 at) {
        Picture* back = PictureNode(SlotLayout::EntryName(slot), parent, content.Picture("ui/item_button"),
                                    at, {SlotLayout::kEntryWidth, SlotLayout::kEntryHeight}, true);
        back->color = kEntryColor;
        Object* o = back->GetObject();
        auto* entry = o->AddComponent<UICharacterListInfo>();
        entry->iCharacterListIndex = slot;

        // The placeholder stands where a full slot's preview stands.
        Vec2 bodyAt = content.Position("bodyPosition");
        const float k = UICharacterListInfo::kFullScale;
        SpriteRef body = model.sprite_HaveBodySkin.empty() ? nullptr : model.sprite_HaveBodySkin.front();
        Vec2 bodySize = body ? Vec2{body->width * k, body->height * k} : Vec2{140, 206};
        Picture* placeholder =
            PictureNode("g_DefaultCharacter", o, body,
                        {bodyAt.x * k, UICharacterListInfo::kFullY + bodyAt.y * k}, bodySize);
        placeholder->color = kPlaceholderTint;
        entry->g_DefaultCharacter = placeholder->GetObject();

        CharacterImage* preview = Preview(o, "_characterImage");
        preview->GetObject()->SetActive(false);
        entry->_characterImage = preview;

        Object* common = Node("g_SlotCommon", o, {0, 0}, {SlotLayout::kEntryWidth, SlotLayout::kEntryHeight});
        entry->_charName = NameField(common, entry);
        Ref<UICharacterListInfo> ref(entry);
        Ref<UIManager> s = Screens();
        const float y = -SlotLayout::kEntryHeight / 2 + 30;
        struct Action {
            const char* name;
            const char* title;
            void (UIManager::*call)(UICharacterListInfo*);
        };
        const std::array<Action, 3> actions = {{
            {"ShowCharacterList_LoadPopup", "Load", &UIManager::ShowCharacterList_LoadPopup},
            {"ShowCharacterList_SavePopup", "Save", &UIManager::ShowCharacterList_SavePopup},
            {"ShowCharacterList_DeletePopup", "Delete", &UIManager::ShowCharacterList_DeletePopup},
        }};
        for (size_t i = 0; i < actions.size(); ++i) {
            const Action a = actions[i];
            Object* b =
                Button(a.name, common, a.title, {-72 + 72.0f * static_cast<float>(i), y}, {68, 48}, 20);
            OnPress(b, [s, ref, a] {
                UIManager* m = s.Get();
                UICharacterListInfo* e = ref.Get();
                if (m && e) (m->*a.call)(e);
            });
        }
        entry->g_SlotCommon = common;

        Object* select = Button("SetFrameCharacter", o, "Select", {0, y}, {200, 48}, 22);
        OnPress(select, [ref] {
            if (UICharacterListInfo* e = ref.Get()) e->SetFrameCharacter();
        });
        select->SetActive(false);
        entry->g_CharSelect_SpecialStudio = select;
        return entry;
    }

    void BuildCharacterListWindow(Object* scene) {
        Picture* window = PictureNode("g_uiCharacterList", scene, Solid("slot_window"),
                                      {0, -kTopBarHeight / 2}, {720, kWindowHeight}, true);
        window->color = kWindowColor;
        Object* w = window->GetObject();
        auto* list = w->AddComponent<UICharacterList>();
        list->_spriteManager = &model;

        ScreenButton(
            w, "HideCharacterList", "X", {310, kWindowHeight / 2 - 40}, {72, 64},
            [](UIManager& m) { m.HideCharacterList(); }, 30);

        const float viewHeight = kWindowHeight - 96;
        Object* viewport = Node("ScrollView", w, {0, -48},
                                {SlotLayout::kColumns * SlotLayout::kEntryPitchX + 12, viewHeight});
        layout::AddPicture(viewport, nullptr, true);
        viewport->AddComponent<engine::RectMask>();
        auto* scroll = viewport->AddComponent<engine::ScrollView>();
        const int rows = (SpriteData::kSlotCount + SlotLayout::kColumns - 1) / SlotLayout::kColumns;
        Object* entries =
            Node("_uiCharacterListInfo", viewport, {0, 0},
                 {viewport->size.x, std::max(rows * SlotLayout::kEntryPitchY + 12, viewHeight)});
        scroll->content = entries;

        list->_uiCharacterListInfo.resize(SpriteData::kSlotCount + 1);
        for (int slot = 1; slot <= SpriteData::kSlotCount; ++slot) {
            const int row = (slot - 1) / SlotLayout::kColumns, col = (slot - 1) % SlotLayout::kColumns;
            Vec2 at{-entries->size.x / 2 + 6 + SlotLayout::kEntryPitchX * (col + 0.5f),
                    entries->size.y / 2 - 6 - SlotLayout::kEntryPitchY * (row + 0.5f)};
            list->_uiCharacterListInfo[static_cast<size_t>(slot)] = Entry(entries, slot, at);
        }
        scroll->ResetOffset();
        w->SetActive(false);
        screens.g_uiCharacterList = w;
        screens._uiCharacterList = list;
    }

    void BuildListPopups(Object* scene) {
        Object* load = Popup(scene, "g_CharacterListLoadPopup", SlotText(12));
        ScreenButton(PanelOf(load), "ShowCharacterList_Load", SlotText(8), {-125, -80}, {220, 72},
                     [](UIManager& m) { m.ShowCharacterList_Load(); });
        CloseButton(load, SlotText(9), {125, -80});
        screens.g_CharacterListLoadPopup = load;

        Object* save = Popup(scene, "g_CharacterListSavePopup", SlotText(24));
        ScreenButton(PanelOf(save), "ShowCharacterList_Save", SlotText(8), {-125, -80}, {220, 72},
                     [](UIManager& m) { m.ShowCharacterList_Save(false); });
        CloseButton(save, SlotText(9), {125, -80});
        screens.g_CharacterListSavePopup = save;

        Object* del = Popup(scene, "g_CharacterListDeletePopup", SlotText(14));
        ScreenButton(PanelOf(del), "ShowCharacterList_Delete", SlotText(8), {-125, -80}, {220, 72},
                     [](UIManager& m) { m.ShowCharacterList_Delete(); });
        CloseButton(del, SlotText(9), {125, -80});
        screens.g_CharacterListDeletePopup = del;
    }

    void BuildStudioPrompt(Object* scene) {
        Object* prompt = Popup(scene, "g_CharacterSavePopup", SlotText(4), 380);
        ScreenButton(PanelOf(prompt), "ShowStudioSelect_SAVE", SlotText(5), {0, -40}, {420, 68},
                     [](UIManager& m) { m.ShowStudioSelect_SAVE(); });
        ScreenButton(PanelOf(prompt), "ShowStudioSelect_NOSAVE", SlotText(6), {0, -126}, {420, 68},
                     [](UIManager& m) { m.ShowStudioSelect_NOSAVE(); });
        ScreenButton(PanelOf(prompt), "HideCharSavePopup", "X", {240, 150}, {60, 60},
                     [](UIManager& m) { m.HideCharSavePopup(); });
        screens.g_CharacterSavePopup = prompt;

        Object* full = Popup(scene, "g_CharacterSlotFullPopup", SlotText(10));
        ScreenButton(PanelOf(full), "HidePopup_CharSlotFull", SlotText(11), {0, -80}, {240, 72},
                     [](UIManager& m) { m.HidePopup_CharSlotFull(); });
        screens.g_CharacterSlotFullPopup = full;

        // The studio choice is laid out with the studios; until it is, the
        // save prompt opens this stand-in so that the way there can be played.
        if (!screens.g_uiStudioSelect) {
            Object* choice = Popup(scene, "g_uiStudioSelect", "Studio");
            CloseButton(choice, "X", {0, -80}, {120, 72});
            screens.g_uiStudioSelect = choice;
        }
    }

    // The basic studio's saved characters: a strip along the bottom, shown
    // by the studio with its character tab.
    void BuildStudioCharacterList(Object* scene) {
        constexpr float kCell = 150, kHeight = 240;
        Picture* panel = PictureNode("g_StudioCharacterList", scene, Solid("studio_character_list"),
                                     {0, -640 + kHeight / 2}, {720, kHeight}, true);
        panel->color = kWindowColor;
        Object* p = panel->GetObject();
        Object* viewport = Node("ScrollView", p, {0, 0}, {720, kHeight});
        layout::AddPicture(viewport, nullptr, true);
        viewport->AddComponent<engine::RectMask>();
        auto* scroll = viewport->AddComponent<engine::ScrollView>();
        scroll->horizontal = true;
        scroll->vertical = false;
        Object* strip = Node("_studioCharacterInfo", viewport, {0, 0},
                             {std::max(SpriteData::kSlotCount * kCell + 12, 720.0f), kHeight});
        scroll->content = strip;
        auto* list = strip->AddComponent<UIStudioCharacterList>();
        list->_spriteManager = &model;
        list->_studioCharacterInfo.resize(SpriteData::kSlotCount + 1);
        for (int slot = 0; slot <= SpriteData::kSlotCount; ++slot) {
            Vec2 at{-strip->size.x / 2 + 6 + kCell * (static_cast<float>(slot) - 0.5f), 0};
            Picture* cell =
                PictureNode(SlotLayout::StudioEntryName(slot), strip, content.Picture("ui/item_button"), at,
                            {kCell - 8, kHeight - 16}, true);
            auto* entry = cell->GetObject()->AddComponent<UIStudioCharacterInfo>();
            entry->_studioCharacterList = list;
            CharacterImage* image = Preview(cell->GetObject(), "_characterImage");
            image->GetObject()->localScale = {0.45f, 0.45f, 1};
            image->GetObject()->localPosition = {0, -110, 0};
            entry->_characterImage = image;
            list->_studioCharacterInfo[static_cast<size_t>(slot)] = entry;
        }
        scroll->ResetOffset();
        p->SetActive(false);
    }
};

}  // namespace

std::string SlotLayout::EntryName(int slot) {
    return fmt::format("UICharacterListInfo_{:02}", slot);
}

std::string SlotLayout::StudioEntryName(int slot) {
    return fmt::format("UIStudioCharacterInfo_{:02}", slot);
}

void SlotLayout::Build(Object* scene, const ContentManifest& content, const Parts& parts) {
    Builder b{content, *parts.model, *parts.screens};
    b.BuildTopBarButtons();
    b.BuildCharacterListWindow(scene);
    b.BuildStudioCharacterList(scene);
    b.BuildListPopups(scene);
    b.BuildStudioPrompt(scene);
}
