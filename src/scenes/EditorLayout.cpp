#include "scenes/EditorLayout.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "app/Cs_Localization_UITEXT.h"
#include "app/LabelRows.h"
#include "app/TabButton.h"
#include "app/UIButtonManager.h"
#include "app/UIManager.h"
#include "app/UI_Localization_UITEXT.h"
#include "character/BaseCategories.h"
#include "character/BeautyButtonHairColor.h"
#include "character/BeautyButtonLensColor.h"
#include "character/BeautyButtonManager.h"
#include "character/CharacterImage.h"
#include "character/CharacterLayers.h"
#include "character/CharacterTables.h"
#include "character/SpriteInfo.h"
#include "character/SpriteManager.h"
#include "character/UIPartsList.h"
#include "character/eyeLineAnimation.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Device.h"
#include "engine/Object.h"
#include "engine/Picture.h"
#include "engine/ScrollView.h"
#include "engine/SpriteBounds.h"
#include "engine/TextLabel.h"
#include "platform/ContentManifest.h"
#include "rewards/SpecialItemTable.h"
#include "rewards/UIShopManager.h"
#include "scenes/LayoutParts.h"
#include "studio/DropZone_Trash.h"
#include "studio/UIFrameManager.h"

using engine::Color;
using engine::Object;
using engine::Picture;
using engine::Ref;
using engine::SpriteRef;
using engine::Vec2;
using engine::Vec3;

namespace {

// ---- the layout, in layout units ----
constexpr float kTopBarHeight = 72;
// The bottom panel holds the tabs, the chip strip and the list.
constexpr float kBottomTop = -70;
constexpr float kBottomHeight = 640 + kBottomTop;
constexpr float kTabWidth = 80, kTabHeight = 60, kTabsPerRow = 9;
constexpr float kStripHeight = 104;
constexpr float kItemButton = 104, kItemPitch = 112, kItemColumns = 6;
constexpr float kItemPicture = 88;
// The room above the panel where the character stands on an upright screen,
// and how much of its width the dressed character needs (its body with wide
// hair and what it holds); a side-by-side screen scales that room up.
constexpr float kCharacterRoomBottom = kBottomTop, kCharacterRoomTop = 640 - kTopBarHeight;
constexpr float kCharacterRoomWidth = 440;
// Side by side, the panel takes at most this share of the screen's width.
constexpr float kSidePanelShare = 0.58f;
// Small pictures (an earring, a speck of make-up) are enlarged at most this
// much to fill their button.
constexpr float kItemMaxZoom = 8;
constexpr float kChipSize = 44, kChipPitch = 52, kChipMark = 52;

const Color kBarColor{0.99f, 0.96f, 0.97f, 1};
const Color kPanelColor{1, 1, 1, 1};
using layout::AddPicture;
using layout::kInk;
using layout::Label;
using layout::Mark;
using layout::Node;
using layout::OnPress;
using layout::PictureNode;
using layout::Solid;

// ---- the item pictures on the buttons ----

// The accessory and extra-item lists and the studios' lists; the base categories' tables are in their rows.
const std::vector<SpriteRef>* MultiTable(const SpriteManager& m, PartsType type) {
    const UIFrameManager* frames = m._uiFrameManager.Get();
    switch (type) {
        case PartsType::ACC:
            return &m.sprite_HaveAcc;
        case PartsType::ETC:
            return &m.sprite_HaveEtc;
        case PartsType::BACKGROUND:
            return &m.sprite_HavePattern;
        case PartsType::TEXT:
            return &m.sprite_HaveTextImage;
        case PartsType::FRAME_01:
            return frames ? &frames->sprite_HaveFrame01 : nullptr;
        case PartsType::FRAME_02:
            return frames ? &frames->sprite_HaveFrame02 : nullptr;
        case PartsType::FRAME_03:
            return frames ? &frames->sprite_HaveFrame03 : nullptr;
        default:
            return nullptr;
    }
}

int ButtonColour(const BaseCategories::Row& row) {
    switch (row.colour) {
        case BaseCategories::Colour::Hair:
            return SpriteManager::m_iCurrentHairColor;
        case BaseCategories::Colour::Lens:
            return SpriteManager::m_iCurrentLensColor[0];
        case BaseCategories::Colour::None:
            break;
    }
    return 0;
}

int ItemCount(const SpriteManager& m, PartsType type) {
    if (const BaseCategories::Row* row = BaseCategories::Find(type))
        return row->itemCount(m, ButtonColour(*row));
    if (type == PartsType::BACKGROUND_DECO) return static_cast<int>(m.c_HaveBackDeco.size());
    const auto* table = MultiTable(m, type);
    return table ? static_cast<int>(table->size()) : 0;
}

SpriteRef ItemSprite(const SpriteManager& m, PartsType type, int item) {
    if (const BaseCategories::Row* row = BaseCategories::Find(type))
        return row->itemPicture(m, item, ButtonColour(*row));
    if (type == PartsType::BACKGROUND_DECO) {
        // A decoration's button shows its first picture.
        if (item < 0 || item >= static_cast<int>(m.c_HaveBackDeco.size())) return nullptr;
        const auto& frames = m.c_HaveBackDeco[static_cast<size_t>(item)].sprite_HaveBackDeco;
        return frames.empty() ? nullptr : frames.front();
    }
    const auto* table = MultiTable(m, type);
    return table && item >= 0 && item < static_cast<int>(table->size()) ? (*table)[static_cast<size_t>(item)]
                                                                        : nullptr;
}

// Pictures the game tints on the character get the same tint on their button (skin 0).
Color ItemTint(PartsType type, int item) {
    switch (type) {
        case PartsType::EYELINE:
            return SpriteManager::color_EyeLine[0];
        case PartsType::MOUTH:
            return SpriteManager::color_MouthBG[0];
        case PartsType::MAKEUP:
            return SpriteInfo::MakeUpColor(item, 0);
        default:
            return Color::White();
    }
}

// The tabs whose strip under the tabs holds something: colour chips, the
// lens-select button or the top-depth button. The others give that band to the list.
bool HasStrip(PartsType type) {
    switch (type) {
        case PartsType::LENS:
        case PartsType::FRONT_HAIR:
        case PartsType::BACK_HAIR:
        case PartsType::CLOTH_TOP:
        case PartsType::CLOTH_PANTS:
        case PartsType::CLOTH_SKIRT:
            return true;
        default:
            return false;
    }
}

// The panel's pieces from its top down, for a panel of the given height:
// two rows of tabs, the strip of chips and buttons, the list.
float TabsY(float panelHeight) {
    return panelHeight / 2 - kTabHeight - 6;
}
float StripY(float panelHeight) {
    return panelHeight / 2 - 2 * kTabHeight - 12 - kStripHeight / 2;
}
// A list page's centre and height; the tabs without a strip give its band to the list.
Vec2 PageCentre(float panelHeight, PartsType type) {
    float listHeight = panelHeight - 2 * kTabHeight - 12 - kStripHeight - 16;
    float y = StripY(panelHeight) - kStripHeight / 2 - listHeight / 2 - 4;
    if (!HasStrip(type)) y += (kStripHeight + 4) / 2;
    return {0, y};
}
float PageHeight(float panelHeight, PartsType type) {
    float listHeight = panelHeight - 2 * kTabHeight - 12 - kStripHeight - 16;
    return HasStrip(type) ? listHeight : listHeight + kStripHeight + 4;
}

UIPartsList::Grid GridFor(float pageHeight) {
    return {static_cast<int>(kItemColumns), kItemPitch, 4, pageHeight};
}

bool IsBaseCategory(PartsType type) {
    return static_cast<int>(type) < kBasePartsCount;
}

// Item 0 of the base categories after the body means nothing worn; the
// accessory and extra-item lists have no item 0.
bool IsNothingItem(PartsType type, int item) {
    return item == 0 && type != PartsType::BODY_SKIN && IsBaseCategory(type);
}

}  // namespace

void EditorLayout::FitThumbnail(Object& image, const engine::Sprite& sprite) {
    // Item pictures are drawn on the body's canvas: the item itself may fill a
    // small corner of it. The part that shows is fitted to the cell and centred.
    engine::PixelRect seen = engine::VisibleBounds(sprite);
    if (seen.Empty()) seen = {0, 0, sprite.width, sprite.height};
    float w = static_cast<float>(seen.w), h = static_cast<float>(seen.h);
    float zoom = std::min({kItemPicture / w, kItemPicture / h, kItemMaxZoom});
    float cx = static_cast<float>(seen.x) + w / 2 - static_cast<float>(sprite.width) / 2;
    float cy = static_cast<float>(seen.y) + h / 2 - static_cast<float>(sprite.height) / 2;
    image.size = {static_cast<float>(sprite.width) * zoom, static_cast<float>(sprite.height) * zoom};
    // Pixel rows count down, layout units up.
    image.localPosition = {-cx * zoom, cy * zoom, image.localPosition.z};
}

namespace {

// Puts the editor's pieces where the screen's shape wants them, at the start
// and whenever the screen changes size (a window dragged to landscape and back).
class EditorFitter : public engine::Component {
public:
    Ref<Object> character, bar, panel, tabs;
    std::vector<Ref<Object>> stripPieces;
    struct Page {
        Ref<Object> page;
        PartsType type;
    };
    std::vector<Page> pages;

    Ref<UIManager> screens;

    void OnUpdate() override { Fit(); }

    // Places everything again for the screen now.
    void Refit() {
        placedWidth_ = placedHeight_ = -1;
        Fit();
    }

    void Fit() {
        bool learned = LearnBarPieces();
        int w = engine::Device::ScreenWidth(), h = engine::Device::ScreenHeight();
        if (!learned && w == placedWidth_ && h == placedHeight_) return;
        placedWidth_ = w;
        placedHeight_ = h;
        Place(EditorLayout::Arrange(w, h));
    }

private:
    int placedWidth_ = -1, placedHeight_ = -1;
    // What the top bar holds keeps to its ends when it widens: the left
    // pieces (the main menu button and its list, buttons laid out by other
    // areas) to the left end, the right ones to the right, the title in the
    // middle. Pieces are learnt as they appear (other layouts add theirs
    // after the editor's), at their upright places.
    struct BarEnd {
        Ref<Object> piece;
        float uprightX;
        float side;
    };
    std::vector<BarEnd> barEnds_;

    bool LearnBarPieces() {
        Object* b = bar.Get();
        if (!b || b->ChildCount() == barEnds_.size()) return false;
        UIManager* ui = screens.Get();
        bool learned = false;
        for (size_t i = 0; i < b->ChildCount(); ++i) {
            Object* o = b->Child(i);
            if (std::any_of(barEnds_.begin(), barEnds_.end(),
                            [o](const BarEnd& e) { return e.piece.Get() == o; }))
                continue;
            float x = o->localPosition.x;
            float side = x < -1 ? -1 : x > 1 ? 1 : 0;
            // The menus' lists hang from the middle of the bar and open beside their buttons.
            if (ui && o == ui->g_TopMainList.Get()) side = -1;
            if (ui && o == ui->g_TopMenuList.Get()) side = 1;
            barEnds_.push_back({o, x, side});
            learned = true;
        }
        // Pieces gone from the bar are forgotten.
        std::erase_if(barEnds_, [](const BarEnd& e) { return !e.piece.Get(); });
        return learned;
    }

    void Place(const EditorLayout::Arrangement& a) {
        if (Object* c = character.Get()) {
            c->localPosition = {a.characterAt.x, a.characterAt.y, c->localPosition.z};
            c->localScale = {a.characterScale, a.characterScale, 1};
        }
        if (Object* b = bar.Get()) b->size.x = a.barWidth;
        for (const BarEnd& end : barEnds_)
            if (Object* o = end.piece.Get())
                o->localPosition.x = end.uprightX + end.side * (a.barWidth - 720) / 2;
        Object* p = panel.Get();
        if (!p) return;
        p->localPosition = {a.panelAt.x, a.panelAt.y, p->localPosition.z};
        p->localScale = {a.panelScale, a.panelScale, 1};
        if (p->size.y == a.panelHeight) return;
        p->size.y = a.panelHeight;
        if (Object* t = tabs.Get()) t->localPosition.y = TabsY(a.panelHeight);
        for (const Ref<Object>& piece : stripPieces)
            if (Object* o = piece.Get()) o->localPosition.y = StripY(a.panelHeight);
        for (const Page& entry : pages) {
            Object* page = entry.page.Get();
            if (!page) continue;
            page->localPosition.y = PageCentre(a.panelHeight, entry.type).y;
            page->size.y = PageHeight(a.panelHeight, entry.type);
            Object* viewport = page->Find("ScrollView");
            if (!viewport) continue;
            viewport->size.y = page->size.y;
            auto* scroll = viewport->GetComponent<engine::ScrollView>();
            UIPartsList* list = scroll && scroll->content.Get()
                                    ? scroll->content.Get()->GetComponent<UIPartsList>()
                                    : nullptr;
            if (list) list->SetGrid(GridFor(page->size.y));
            // The taller or shorter list keeps its place as far as its new end allows.
            if (scroll) scroll->SetOffset(scroll->Offset());
        }
    }
};

// ---- the editor's pieces ----

struct Builder {
    const ContentManifest& content;
    EditorLayout::Parts parts;
    SpriteManager& model;
    UIManager& screens;
    EditorFitter* fitter;

    CharacterImage* BuildCharacter(Object* scene) {
        CharacterImage* character = BuildCharacterLayers(scene, "t_Character");
        Object* root = character->GetObject();
        root->localPosition = {EditorLayout::kCharacterX, EditorLayout::kCharacterY, 0};
        root->localScale = {EditorLayout::kCharacterScale, EditorLayout::kCharacterScale, 1};
        character->_spriteManager = &model;
        for (size_t i = 0; i < root->ChildCount(); ++i)
            if (auto* p = root->Child(i)->GetComponent<Picture>()) p->hitTarget = false;

        EditorLayout::PrepareCharacter(*character, content, model);
        if (eyeLineAnimation* blink = character->_eyeLineAniamtion.Get()) blink->fStartDelay = 0.1f;

        model.SetEditorCharacter(character);
        ShowStartItems(*character);
        auto itemImage = [](const char* name) {
            return engine::Template([name](Object* parent) {
                Object* o = Object::Create(name, parent);
                o->AddComponent<Picture>()->hitTarget = false;
                return o;
            });
        };
        model.sprite_AccPrefeb = itemImage("Acc");
        model.sprite_EtcPrefeb = itemImage("Etc");
        return character;
    }

    // The model does not paint at its start, so the layers are made to show
    // the start items here (CharacterTables' start values).
    void ShowStartItems(CharacterImage& c) {
        using namespace CharacterTables;
        auto start = [](PartsType type) { return kStartBaseParts[PartsIndex(type)]; };
        SpriteInfo& info = *parts.info;
        info.GetSprite_BodySkin(start(PartsType::BODY_SKIN), c.sprite_BodySkin.Get(), c.sprite_EyeLine.Get(),
                                c.sprite_Mouth.Get(), c.sprite_MakeUp.Get(), start(PartsType::MAKEUP));
        c.sprite_BodySkin.Get()->SetNativeSize();
        info.GetSprite_EyeLine(start(PartsType::EYELINE), c.sprite_EyeLine.Get(), c.sprite_EyeBG.Get(),
                               c.Lenses(), c._eyeLineAniamtion.Get());
        info.GetSprite_Lens(start(PartsType::LENS), kStartLensColor, c.Lenses(), 0,
                            start(PartsType::EYELINE));
        info.GetSprite_Brow(start(PartsType::BROW), c.sprite_Brow.Get());
        info.GetSprite_Mouth(start(PartsType::MOUTH), c.sprite_Mouth.Get(), c.sprite_MouthLose.Get());
        info.GetSprite_MakeUp(start(PartsType::MAKEUP), c.sprite_MakeUp.Get(), &c,
                              start(PartsType::BODY_SKIN));
    }

    void BuildTopBar(Object* scene) {
        Picture* bar = PictureNode("g_Panel_TopMainMenu", scene, Solid("top_bar"),
                                   {0, 640 - kTopBarHeight / 2}, {720, kTopBarHeight}, true);
        bar->color = kBarColor;
        // The game's title, as the player's language writes it.
        UI_Localization_UITEXT::On(
            Label("Title", bar->GetObject(), "", {0, 0}, {400, kTopBarHeight}, 34)->GetObject(),
            LabelRows::kTitle);
        screens.g_Panel_TopMainMenu = bar->GetObject();
        fitter->bar = bar->GetObject();
    }

    Object* BuildBottomPanel(Object* scene) {
        Picture* panel = PictureNode("g_Panel_Bttom_DecoView", scene, Solid("bottom_panel"),
                                     {0, kBottomTop - kBottomHeight / 2}, {720, kBottomHeight}, true);
        panel->color = kPanelColor;
        screens.g_Panel_Bttom_DecoView = panel->GetObject();
        fitter->panel = panel->GetObject();
        return panel->GetObject();
    }

    void BuildTabs(Object* panel) {
        Object* tabs = Node("g_uiBeautyTabs", panel, {0, TabsY(kBottomHeight)});
        fitter->tabs = tabs;
        for (int n = 1; n <= UIManager::kEditorTabCount; ++n) {
            int row = (n - 1) / static_cast<int>(kTabsPerRow), col = (n - 1) % static_cast<int>(kTabsPerRow);
            Vec2 at{-360 + kTabWidth * (col + 0.5f), kTabHeight / 2 - row * kTabHeight};
            Picture* tab = PictureNode("Tab_" + std::to_string(n), tabs, content.Picture("ui/tab"), at,
                                       {kTabWidth - 2, kTabHeight - 2}, true);
            Object* t = tab->GetObject();
            auto* button = t->AddComponent<TabButton>();
            button->iTabNumber = n;
            button->_uiManager = &screens;
            Ref<TabButton> ref(button);
            OnPress(t, [ref] {
                if (TabButton* b = ref.Get()) b->SetClick();
            });
            size_t index = static_cast<size_t>(n - 1);
            screens.g_uiBeautyTabSelectButton[index] =
                Mark(EntryName("g_uiBeautyTabSelectButton", n - 1), t, content.Picture("ui/tab_selected"),
                     {0, 0}, {kTabWidth - 2, kTabHeight - 2});
            // Tab names run to two lines and shrink to fit in the longer languages.
            engine::TextLabel* title =
                Label("Title", t, "", {0, 0}, {kTabWidth - 6, kTabHeight - 6}, 17, kInk, true);
            title->bestFit = true;
            title->minFontSize = 10;
            UI_Localization_UITEXT::On(title->GetObject(), Cs_Localization_UITEXT::kFirstTabNameRow + n - 1);
        }
    }

    static std::string EntryName(const char* field, int index) {
        return EditorLayout::EntryName(field, index);
    }

    template <class ChipButton>
    Object* BuildChips(Object* panel, const char* field, const char* kind, const std::string& colours,
                       Vec2 centre) {
        Object* chips = Node(field, panel, centre, {8 * kChipPitch, 2 * kChipPitch});
        std::vector<std::array<int, 3>> rgb = content.Colors(colours);
        for (int c = 0; c < 16; ++c) {
            int row = c / 8, col = c % 8;
            Vec2 at{-3.5f * kChipPitch + col * kChipPitch, kChipPitch / 2 - row * kChipPitch};
            int number = c + 1;
            Picture* chip = PictureNode(EditorLayout::ColorChipName(kind, number), chips,
                                        content.Picture("ui/color_chip"), at, {kChipSize, kChipSize}, true);
            if (number < static_cast<int>(rgb.size())) {
                const auto& v = rgb[static_cast<size_t>(number)];
                chip->color = SpriteManager::SetColor(v[0], v[1], v[2]);
            }
            auto* button = chip->GetObject()->AddComponent<ChipButton>();
            button->_colorType = static_cast<typename ChipButton::ColorType>(c);
            button->_spriteManager = &model;
            button->g_ButtonSelect = Mark("g_ButtonSelect", chip->GetObject(),
                                          content.Picture("ui/select_mark"), {0, 0}, {kChipMark, kChipMark});
            Ref<ChipButton> ref(button);
            OnPress(chip->GetObject(), [ref] {
                if (ChipButton* b = ref.Get()) b->SetClick();
            });
        }
        chips->SetActive(false);
        return chips;
    }

    void BuildStrip(Object* panel) {
        float y = StripY(kBottomHeight);
        screens.g_HairColorChip =
            BuildChips<BeautyButtonHairColor>(panel, "g_HairColorChip", "HAIRCOLOR", "hairColors", {0, y});
        screens.g_LensColorChip =
            BuildChips<BeautyButtonLensColor>(panel, "g_LensColorChip", "LENSCOLOR", "lensColors", {-90, y});
        Ref<UIButtonManager> buttons(parts.buttons);

        Picture* lensSelect = PictureNode("g_LensSelectBTN", panel, nullptr, {230, y}, {144, 72}, true);
        OnPress(lensSelect->GetObject(), [buttons] {
            if (UIButtonManager* b = buttons.Get()) b->SetLensSelect();
        });
        const char* states[3] = {"ui/lens_select_both", "ui/lens_select_left", "ui/lens_select_right"};
        for (int i = 0; i < 3; ++i) {
            Object* image = PictureNode(EntryName("g_LensSelectButtonImage", i), lensSelect->GetObject(),
                                        content.Picture(states[i]), {0, 0}, {144, 72})
                                ->GetObject();
            image->SetActive(i == SpriteManager::m_iCurrentLensSelectNum);
            screens.g_LensSelectButtonImage[static_cast<size_t>(i)] = image;
        }
        lensSelect->GetObject()->SetActive(false);
        screens.g_LensSelectBTN = lensSelect->GetObject();

        Picture* depth = PictureNode("g_ClothTopDepthBTN", panel, nullptr, {0, y}, {144, 72}, true);
        OnPress(depth->GetObject(), [buttons] {
            if (UIButtonManager* b = buttons.Get()) b->SetClothTopDepth();
        });
        for (int i = 0; i < 2; ++i) {
            Object* image =
                PictureNode(EntryName("g_ClothTopDepthButtonImage", i), depth->GetObject(),
                            content.Picture("ui/top_depth_" + std::to_string(i)), {0, 0}, {144, 72})
                    ->GetObject();
            image->SetActive(i == model.iClothTopDepthState);
            if (parts.buttons) parts.buttons->g_ClothTopDepthButtonImage[static_cast<size_t>(i)] = image;
        }
        depth->GetObject()->SetActive(false);
        screens.g_ClothTopDepthBTN = depth->GetObject();
        fitter->stripPieces = {screens.g_HairColorChip, screens.g_LensColorChip, screens.g_LensSelectBTN,
                               screens.g_ClothTopDepthBTN};
    }

    void BuildList(Object* panel, PartsType type) {
        int category = static_cast<int>(type);
        Object* page = Node(EntryName("g_uiBeautyTabList", category), panel, PageCentre(kBottomHeight, type),
                            {720, PageHeight(kBottomHeight, type)});
        UIPartsList* list = BuildItems(page, type, EntryName("_uiPartList", category));
        fitter->pages.push_back({page, type});
        page->SetActive(false);
        screens._uiPartList[static_cast<size_t>(category)] = list;
        screens.g_uiBeautyTabList[static_cast<size_t>(category)] = page;
        if (type == PartsType::ACC) model._uiPartsList_ACC = list;
        if (type == PartsType::ETC) model._uiPartsList_ETC = list;
    }

    // A scrolling grid of the category's item buttons filling the page.
    UIPartsList* BuildItems(Object* page, PartsType type, const std::string& listName) {
        Object* viewport = Node("ScrollView", page, {0, 0}, {kItemColumns * kItemPitch + 8, page->size.y});
        AddPicture(viewport, nullptr, true);
        viewport->AddComponent<engine::RectMask>();
        auto* scroll = viewport->AddComponent<engine::ScrollView>();

        int count = ItemCount(model, type);
        int rows = (count + static_cast<int>(kItemColumns) - 1) / static_cast<int>(kItemColumns);
        Object* contentObject = Node(listName, viewport, {0, 0},
                                     {viewport->size.x, std::max(rows * kItemPitch + 8, page->size.y)});
        scroll->content = contentObject;
        auto* list = contentObject->AddComponent<UIPartsList>();
        list->_partsType = type;
        list->_beautyButtonManager.resize(static_cast<size_t>(std::max(count, 0)));

        bool multi = type == PartsType::ACC || type == PartsType::ETC;
        for (int item = 0; item < count; ++item) {
            if (multi && item == 0) continue;
            list->_beautyButtonManager[static_cast<size_t>(item)] =
                BuildItemButton(contentObject, list, type, item, {0, 0});
        }
        list->SetGrid(GridFor(page->size.y));
        scroll->ResetOffset();
        return list;
    }

    BeautyButtonManager* BuildItemButton(Object* parent, UIPartsList* list, PartsType type, int item,
                                         Vec2 at) {
        Picture* back = PictureNode(EditorLayout::ItemButtonName(type, item), parent,
                                    content.Picture("ui/item_button"), at, {kItemButton, kItemButton}, true);
        Object* o = back->GetObject();
        auto* button = o->AddComponent<BeautyButtonManager>();
        button->_partsType = type;
        button->iItemIndex = item;
        button->_spriteManager = &model;
        button->_uiPartsList = list;

        if (IsNothingItem(type, item)) {
            UI_Localization_UITEXT::On(
                Label("g_ItemImage", o, "", {0, 0}, {kItemPicture, kItemPicture}, 22)->GetObject(),
                LabelRows::kNone);
        } else if (SpriteRef sprite = ItemSprite(model, type, item); sprite && sprite->width > 1) {
            Picture* image = PictureNode("g_ItemImage", o, sprite, {0, 0}, {0, 0});
            EditorLayout::FitThumbnail(*image->GetObject(), *sprite);
            image->color = ItemTint(type, item);
            // A list opened for the first time shows its buttons at once and
            // each picture as it comes, made for the cell.
            image->load = Picture::Load::Later;
            image->thumbnail = true;
            button->g_ItemImage = image;
        }
        button->g_ButtonSelect =
            Mark("g_ButtonSelect", o, content.Picture("ui/select_mark"), {0, 0}, {kItemButton, kItemButton});
        if (type == PartsType::ACC || type == PartsType::ETC)
            button->g_ButtonEquipCheck =
                Mark("g_ButtonEquipCheck", o, content.Picture("ui/check"), {32, 32}, {36, 36});
        button->g_NewImage = Mark("g_NewImage", o, content.Picture("ui/new_badge"), {-22, 36}, {56, 28});

        Ref<BeautyButtonManager> ref(button);
        OnPress(o, [ref] {
            if (BeautyButtonManager* b = ref.Get()) b->SetClick();
        });
        return button;
    }

    // Marks what the character wears from the start, as a tap would have.
    void MarkWornItems() {
        for (int c = 0; c < kBasePartsCount; ++c) {
            UIPartsList* list = screens._uiPartList[static_cast<size_t>(c)].Get();
            if (!list) continue;
            int item = SpriteManager::m_iCurrentBasePartsIndex[static_cast<size_t>(c)];
            list->InitList(item);
            model.SetEnableButton(static_cast<PartsType>(c), list, item);
        }
    }

    // Special items are offered only once they are won or bought.
    void HideSpecialItems() {
        for (const SpecialItem& s : kSpecialItems) {
            int category = static_cast<int>(s.partsType);
            if (category >= UIManager::kEditorTabCount) continue;
            UIPartsList* list = screens._uiPartList[static_cast<size_t>(category)].Get();
            BeautyButtonManager* button = list ? list->ButtonAt(s.itemIndex) : nullptr;
            if (button) button->GetObject()->SetActive(UIShopManager::ValueOf(s.key) == 1);
        }
    }
};

}  // namespace

void EditorLayout::PrepareCharacter(CharacterImage& character, const ContentManifest& content,
                                    SpriteManager& model) {
    Picture* body = character.sprite_BodySkin.Get();
    Vec2 bodyAt = content.Position("bodyPosition");
    body->GetObject()->localPosition = {bodyAt.x, bodyAt.y, 0};
    // Every skin has the size of the first; the painters only swap the picture,
    // so a character built without it (a preview, a copy on the board) would
    // show a face and no body.
    if (!model.sprite_HaveBodySkin.empty()) {
        body->sprite = model.sprite_HaveBodySkin.front();
        body->SetNativeSize();
    }
    Picture* eyeWhite = character.sprite_EyeBG.Get();
    eyeWhite->sprite = content.Picture("eyeBG");
    eyeWhite->SetNativeSize();
    Vec2 eyeAt = content.Position("eyeBGPosition");
    eyeWhite->GetObject()->localPosition = {eyeAt.x, eyeAt.y, 0};
    character._spriteManager = &model;
    if (eyeLineAnimation* blink = character._eyeLineAniamtion.Get()) blink->_spriteManager = &model;
}

UIPartsList* EditorLayout::BuildItemList(Object* page, PartsType type, const std::string& listName,
                                         const ContentManifest& content, const Parts& parts) {
    Builder b{content, parts, *parts.model, *parts.screens, nullptr};
    return b.BuildItems(page, type, listName);
}

std::string EditorLayout::ItemButtonName(PartsType type, int itemIndex) {
    return fmt::format("{}_{}", PartsTypeName(type), itemIndex);
}

std::string EditorLayout::ColorChipName(const char* kind, int colourNumber) {
    return fmt::format("{}_{:02}", kind, colourNumber);
}

std::string EditorLayout::EntryName(const char* field, int index) {
    return fmt::format("{}_{}", field, index);
}

void EditorLayout::Build(Object* scene, const ContentManifest& content, const Parts& parts) {
    auto* fitter = Object::Create("EditorFitter", scene)->AddComponent<EditorFitter>();
    Builder b{content, parts, *parts.model, *parts.screens, fitter};
    fitter->character = b.BuildCharacter(scene)->GetObject();
    b.BuildTopBar(scene);
    Object* panel = b.BuildBottomPanel(scene);
    // The top bar's menus open down over the panel when it stands beside the character.
    if (Object* bar = parts.screens->g_Panel_TopMainMenu.Get()) bar->SetSiblingIndex(panel->SiblingIndex());
    for (int c = 0; c < UIManager::kEditorTabCount; ++c) b.BuildList(panel, static_cast<PartsType>(c));
    b.BuildStrip(panel);
    b.BuildTabs(panel);
    b.HideSpecialItems();
    b.MarkWornItems();
    fitter->screens = parts.screens;

    Object* trash = Object::Create("_dropZone_Trash", scene);
    auto* zone = trash->AddComponent<DropZone_Trash>();
    zone->_spriteManager = parts.model;
    parts.screens->_dropZone_Trash = zone;
}

EditorLayout::Arrangement EditorLayout::Arrange(int screenWidth, int screenHeight) {
    Arrangement a;
    a.panelAt = {0, kBottomTop - kBottomHeight / 2};
    a.panelHeight = kBottomHeight;
    if (screenWidth <= screenHeight || screenHeight <= 0) return a;

    // The camera shows 1280 units from top to bottom whatever the shape.
    const float viewW = 1280.0f * static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    const float top = 640 - kTopBarHeight, bottom = -640, height = top - bottom;
    a.sideBySide = true;
    a.viewWidth = viewW;
    a.barWidth = viewW;
    // The panel fills the height under the bar, or as much as its share of the width allows.
    a.panelScale = std::min(height / kBottomHeight, kSidePanelShare * viewW / 720);
    a.panelHeight = height / a.panelScale;
    const float panelW = 720 * a.panelScale;
    a.panelAt = {viewW / 2 - panelW / 2, bottom + height / 2};

    // The character's upright room, scaled to fill the room left of the panel and centred in it.
    const float left = -viewW / 2, right = viewW / 2 - panelW;
    const float roomH = kCharacterRoomTop - kCharacterRoomBottom;
    const float k = std::min(height / roomH, (right - left) / kCharacterRoomWidth);
    const float roomBottom = bottom + (height - roomH * k) / 2;
    a.characterAt = {(left + right) / 2 + kCharacterX * k,
                     roomBottom + (kCharacterY - kCharacterRoomBottom) * k};
    a.characterScale = kCharacterScale * k;
    return a;
}

void EditorLayout::FitToScreen(Object* scene) {
    if (Object* o = scene ? scene->Find("EditorFitter") : nullptr)
        if (auto* fitter = o->GetComponent<EditorFitter>()) fitter->Refit();
}
