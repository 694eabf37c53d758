/*
 * Builds two scrolling lists of the saved characters: the slot window, whose entries can be
 * renamed, loaded, saved, deleted or picked for a frame, and the characters tab of the basic
 * studio. Build makes a Builder and runs its three steps; each step looks up its own window or
 * page and leaves its work out if that is missing. Entries are made once per slot up front, and
 * the list components hold them by slot number, so element 0 needs care in both lists. Handlers
 * hold Refs to the entry and the screen manager, so a late press finds nothing instead of a dead
 * object.
 */
#include "scenes/SlotLayout.h"

#include <algorithm>
#include <array>
#include <vector>

#include <fmt/format.h>

#include "app/LabelRows.h"
#include "app/UIManager.h"
#include "app/UI_Localization_UITEXT.h"
#include "character/CharacterImage.h"
#include "character/CharacterLayers.h"
#include "character/SpriteManager.h"
#include "engine/CanvasGroup.h"
#include "engine/ComposedGroup.h"
#include "engine/Log.h"
#include "engine/PictureGroup.h"
#include "engine/PicturePreload.h"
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
#include "scenes/ShellLayout.h"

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

const Color kEntryColor{1, 1, 1, 1};
const Color kFieldColor{0.95f, 0.92f, 0.94f, 1};
// The text row of the default character name, shown while a name field is empty.
constexpr int kDefaultNameRow = 3;
const Color kPlaceholderInk{0.62f, 0.56f, 0.62f, 1};
// The empty slot's picture: the bare body, faint.
const Color kPlaceholderTint{0.55f, 0.5f, 0.56f, 0.35f};

// Holds references, not copies, so the manifest, model and screen manager must outlive it. It is
// needed only while Build runs; the handlers it leaves behind capture Refs and never the Builder.
struct Builder {
    const ContentManifest& content;
    SpriteManager& model;
    UIManager& screens;

    Ref<UIManager> Screens() const { return Ref<UIManager>(&screens); }

    Object* Button(const std::string& name, Object* parent, int title, Vec2 at, Vec2 size, int fontSize) {
        Object* o = PictureNode(name, parent, content.Picture("ui/button"), at, size, true)->GetObject();
        UI_Localization_UITEXT::On(
            Label("Title", o, "", {0, 0}, {size.x - 6, size.y - 6}, fontSize)->GetObject(), title);
        return o;
    }

    // The layers must be built before the loop at the end, which goes through the root's children.
    // It clears the hit target on direct children only, so a picture nested deeper would still
    // take presses away from the entry.
    CharacterImage* Preview(Object* parent, const char* name) {
        CharacterImage* image = BuildCharacterLayers(parent, name);
        EditorLayout::PrepareCharacter(*image, content, model);
        // A preview is looked at, never touched: presses go to its entry.
        Object* root = image->GetObject();
        // Forty of them open at once: each comes whole, when its pictures
        // have and its look is composed, so that the frame that opens the
        // list draws the entries without forty characters layer by layer.
        root->AddComponent<engine::PictureGroup>();
        root->AddComponent<engine::ComposedGroup>()->wholeFirst = true;
        for (size_t i = 0; i < root->ChildCount(); ++i)
            if (auto* p = root->Child(i)->GetComponent<Picture>()) p->hitTarget = false;
        return image;
    }

    // One picture for the forty name fields.
    SpriteRef nameField = Solid("name_field");

    // The typed text goes into one label and the default name into another, both with the same box
    // and alignment, so the name doesn't jump when typing starts.
    engine::TextInput* NameField(Object* parent, UICharacterListInfo* entry) {
        Picture* back = PictureNode("_charName", parent, nameField, {0, SlotLayout::kNameY},
                                    {SlotLayout::kNameWidth, SlotLayout::kNameHeight}, true);
        back->color = kFieldColor;
        Object* o = back->GetObject();
        // Whatever the length of the name, it never draws outside its field.
        o->AddComponent<engine::RectMask>();
        auto* field = o->AddComponent<engine::TextInput>();
        // The labels are 12 narrower than the field and centered in it, which leaves a margin of 6
        // at either side.
        Vec2 inner{SlotLayout::kNameWidth - 12, SlotLayout::kNameHeight};
        auto* text = Label("Text", o, "", {0, 0}, inner, 22);
        text->alignment = engine::TextAlign::MiddleLeft;
        auto* placeholder = Label("Placeholder", o, "", {0, 0}, inner, 22, kPlaceholderInk);
        UI_Localization_UITEXT::On(placeholder->GetObject(), kDefaultNameRow);
        placeholder->alignment = engine::TextAlign::MiddleLeft;
        field->textComponent = text;
        field->placeholder = placeholder;
        Ref<UICharacterListInfo> ref(entry);
        // The text handed to the handler is ignored: SetCharacterName takes no argument and has to
        // get the name through the entry, which is why Entry stores the returned field in
        // _charName.
        field->onEndEdit.push_back([ref](const std::string&) {
            if (UICharacterListInfo* e = ref.Get()) e->SetCharacterName();
        });
        return field;
    }

    // Builds one slot in its empty state: placeholder visible, preview hidden, the common buttons
    // up and the select button hidden. The slot number is stored in the entry and counts from 1.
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
        // Without any body skin the placeholder has no sprite to measure, so it falls back to a
        // fixed size of 140 by 206. Otherwise the size and the offset are scaled by the same
        // factor as a full preview, so the faint body matches the one that replaces it.
        SpriteRef body = model.sprite_HaveBodySkin.empty() ? nullptr : model.sprite_HaveBodySkin.front();
        Vec2 bodySize = body ? Vec2{body->width * k, body->height * k} : Vec2{140, 206};
        Picture* placeholder =
            PictureNode("g_DefaultCharacter", o, body,
                        {bodyAt.x * k, UICharacterListInfo::kFullY + bodyAt.y * k}, bodySize);
        placeholder->color = kPlaceholderTint;
        placeholder->load = Picture::Load::Later;
        placeholder->thumbnail = true;
        entry->g_DefaultCharacter = placeholder->GetObject();

        CharacterImage* preview = Preview(o, "_characterImage");
        preview->GetObject()->SetActive(false);
        entry->_characterImage = preview;

        // Name field and action buttons share this parent, so one switch hides them all. The
        // select button stays outside it and can therefore show while they are hidden.
        Object* common = Node("g_SlotCommon", o, {0, 0}, {SlotLayout::kEntryWidth, SlotLayout::kEntryHeight});
        entry->_charName = NameField(common, entry);
        Ref<UICharacterListInfo> ref(entry);
        Ref<UIManager> s = Screens();
        // The button centers lie 30 above the entry's lower edge; at a height of 48 the buttons
        // end 6 above it.
        const float y = -SlotLayout::kEntryHeight / 2 + 30;
        // The three buttons differ only in name, text row and the UIManager method they call, so a
        // new action with the same signature is one more table row, plus room for it in the line
        // below the name.
        struct Action {
            const char* name;
            int title;
            void (UIManager::*call)(UICharacterListInfo*);
        };
        const std::array<Action, 3> actions = {{
            {"ShowCharacterList_LoadPopup", LabelRows::kLoad, &UIManager::ShowCharacterList_LoadPopup},
            {"ShowCharacterList_SavePopup", LabelRows::kSave, &UIManager::ShowCharacterList_SavePopup},
            {"ShowCharacterList_DeletePopup", LabelRows::kDelete, &UIManager::ShowCharacterList_DeletePopup},
        }};
        for (size_t i = 0; i < actions.size(); ++i) {
            const Action a = actions[i];
            // The centers fall at -62, 0 and 62. With a width of 60 that leaves gaps of 2, so the
            // row has no room for wider buttons.
            Object* b =
                Button(a.name, common, a.title, {-62 + 62.0f * static_cast<float>(i), y}, {60, 48}, 17);
            // The action is captured by value, because the table and the loop variable are gone by
            // the time of a press. Both Refs must still resolve, or the press is dropped.
            OnPress(b, [s, ref, a] {
                UIManager* m = s.Get();
                UICharacterListInfo* e = ref.Get();
                if (m && e) (m->*a.call)(e);
            });
        }
        entry->g_SlotCommon = common;

        // Stands on the same line as the three action buttons and spans nearly the same width, so
        // the two groups must not show together. It starts hidden, which makes the common buttons
        // the default.
        Object* select = Button("SetFrameCharacter", o, LabelRows::kSelect, {0, y}, {180, 48}, 22);
        OnPress(select, [ref] {
            if (UICharacterListInfo* e = ref.Get()) e->SetFrameCharacter();
        });
        select->SetActive(false);
        entry->g_CharSelect_SpecialStudio = select;
        return entry;
    }

    // The list fills the content of the shell's slot window; the window
    // itself carries the list, so that showing it rebuilds the entries.
    void BuildCharacterList() {
        Object* window = screens.g_uiCharacterList.Get();
        Object* root = window ? ShellLayout::ContentOf(window) : nullptr;
        if (!root) {
            engine::Log::Warning("The slot window has no content to fill; the slot list is left out");
            return;
        }
        auto* list = window->AddComponent<UICharacterList>();
        list->_spriteManager = &model;

        Object* viewport = Node("ScrollView", root, {0, 0}, root->size);
        layout::AddPicture(viewport, nullptr, true);
        viewport->AddComponent<engine::RectMask>();
        auto* scroll = viewport->AddComponent<engine::ScrollView>();
        // Rounds up, so a last row that is only partly filled still gets its full height.
        const int rows = (SpriteData::kSlotCount + SlotLayout::kColumns - 1) / SlotLayout::kColumns;
        // The height is never less than the viewport's. The 8 extra units give a margin of 4 above
        // the first row and 4 below the last one when the rows fill the strip.
        Object* entries =
            Node("_uiCharacterListInfo", viewport, {0, 0},
                 {viewport->size.x, std::max(rows * SlotLayout::kEntryPitchY + 8, viewport->size.y)});
        scroll->content = entries;

        // Indexed by slot number, so there is one element more than there are slots. Element 0
        // stays empty here, and code that walks the vector must allow for that.
        list->_uiCharacterListInfo.resize(SpriteData::kSlotCount + 1);
        const float left = -SlotLayout::kColumns * SlotLayout::kEntryPitchX / 2;
        for (int slot = 1; slot <= SpriteData::kSlotCount; ++slot) {
            const int row = (slot - 1) / SlotLayout::kColumns, col = (slot - 1) % SlotLayout::kColumns;
            // Positions are measured from the center of the strip: the half steps reach the middle
            // of a cell, and rows count down from the top edge. A short list therefore still
            // starts at the top.
            Vec2 at{left + SlotLayout::kEntryPitchX * (col + 0.5f),
                    entries->size.y / 2 - 4 - SlotLayout::kEntryPitchY * (row + 0.5f)};
            list->_uiCharacterListInfo[static_cast<size_t>(slot)] = Entry(entries, slot, at);
        }
        // Comes after the content is assigned and filled, so that the list opens at its start.
        scroll->ResetOffset();
        screens._uiCharacterList = list;
    }

    // The slot window opens from the editor's main menu and from a frame's
    // places: while either is up, the window's pictures come in on the workers.
    void PreloadTheWindow() {
        Object* window = screens.g_uiCharacterList.Get();
        if (!window) return;
        // Either opener may be missing and is then skipped. The preload names the window itself,
        // not single entries, so entries added to it need no change here.
        for (Object* from : {screens.g_TopMainList.Get(), model.t_Panel_Canvas_StudioSpecial.Get()})
            if (from) from->AddComponent<engine::PicturePreload>()->subtrees.emplace_back(window);
    }

    // The basic studio's saved characters fill the content of its
    // characters tab; the tab's page showing rebuilds them.
    void BuildStudioCharacterList() {
        constexpr size_t kCharactersTab = 1;
        // The size is checked before the index is used, so a studio with fewer tabs ends in the
        // warning below and not in a read past the vector.
        Object* page = screens.g_uiBeautyTabList_Basic.size() > kCharactersTab
                           ? screens.g_uiBeautyTabList_Basic[kCharactersTab].Get()
                           : nullptr;
        Object* root = page ? ShellLayout::ContentOf(page) : nullptr;
        if (!root) {
            engine::Log::Warning("The basic studio has no characters page; its character list is left out");
            return;
        }
        constexpr int kStudioColumns = 5;
        constexpr float kCellX = 136, kCellY = 236;
        Object* viewport = Node("ScrollView", root, {0, 0}, root->size);
        layout::AddPicture(viewport, nullptr, true);
        viewport->AddComponent<engine::RectMask>();
        auto* scroll = viewport->AddComponent<engine::ScrollView>();
        // Entry 0 is there but never shows, so the cells are numbered from slot 1.
        const int rows = (SpriteData::kSlotCount + kStudioColumns - 1) / kStudioColumns;
        Object* strip = Node("_studioCharacterInfo", viewport, {0, 0},
                             {viewport->size.x, std::max(rows * kCellY + 8, viewport->size.y)});
        scroll->content = strip;
        // Here the list component sits on the strip inside the page, while the slot list sits on
        // its window.
        auto* list = strip->AddComponent<UIStudioCharacterList>();
        list->_spriteManager = &model;
        list->_studioCharacterInfo.resize(SpriteData::kSlotCount + 1);
        // Unlike the slot window, this list also fills element 0, so its vector has no gaps.
        for (int slot = 0; slot <= SpriteData::kSlotCount; ++slot) {
            // Slot 0 shares the first cell with slot 1 instead of getting a negative one. Slot 6
            // gives cell 5, so row 1 and column 0: x is -340 + 68 = -272, and y is 4 + 354 below
            // the top of the strip.
            const int cell = std::max(slot - 1, 0);
            const int row = cell / kStudioColumns, col = cell % kStudioColumns;
            Vec2 at{-kStudioColumns * kCellX / 2 + kCellX * (col + 0.5f),
                    strip->size.y / 2 - 4 - kCellY * (row + 0.5f)};
            Picture* back =
                PictureNode(SlotLayout::StudioEntryName(slot), strip, content.Picture("ui/item_button"), at,
                            {kCellX - 8, kCellY - 8}, true);
            auto* entry = back->GetObject()->AddComponent<UIStudioCharacterInfo>();
            entry->_studioCharacterList = list;
            CharacterImage* image = Preview(back->GetObject(), "_characterImage");
            // Half size fits a whole character into the cell, and the shift of 118 down is half
            // the cell height of 236.
            image->GetObject()->localScale = {0.5f, 0.5f, 1};
            image->GetObject()->localPosition = {0, -118, 0};
            entry->_characterImage = image;
            list->_studioCharacterInfo[static_cast<size_t>(slot)] = entry;
        }
        scroll->ResetOffset();
    }
};

}  // namespace

// The number is padded to two digits, so slot 7 ends in _07. Other code that looks an entry up by
// name should call this rather than build the name itself.
std::string SlotLayout::EntryName(int slot) {
    return fmt::format("UICharacterListInfo_{:02}", slot);
}

std::string SlotLayout::StudioEntryName(int slot) {
    return fmt::format("UIStudioCharacterInfo_{:02}", slot);
}

// The model and the screen manager are dereferenced at once, so both must be set. The windows and
// pages must already be laid out, since the steps only look them up.
void SlotLayout::Build(Object*, const ContentManifest& content, const Parts& parts) {
    Builder b{content, *parts.model, *parts.screens};
    b.BuildCharacterList();
    b.BuildStudioCharacterList();
    b.PreloadTheWindow();
}
