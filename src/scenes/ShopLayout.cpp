/*
 * Builds the shop page and fills its two popups, then leaves the running of them to two
 * components, UIShopManager and UIShopSpecial. RootsOf collects the places to fill from the screen
 * manager; Build adds both components to the shop root, links them to each other and hands them to
 * a Builder. The Builder's methods create the nodes, store the handles the components need and
 * bind the buttons to component methods. Both components must exist before those methods run,
 * because the methods write straight into them. Item lists, the points notice and the result
 * panels start hidden.
 */
#include "scenes/ShopLayout.h"

#include <fmt/format.h>

#include "app/LabelRows.h"
#include "app/UIManager.h"
#include "app/UI_Localization_UITEXT.h"
#include "engine/Object.h"
#include "platform/ContentManifest.h"
#include "rewards/AdManager.h"
#include "rewards/SpecialItemTable.h"
#include "rewards/UIShopManager.h"
#include "rewards/UIShopSpecial.h"
#include "rewards/UISpecialBuyBTN.h"
#include "scenes/LayoutParts.h"
#include "scenes/ShellLayout.h"

using engine::Color;
using engine::Object;
using engine::Picture;
using engine::Ref;
using engine::Vec2;
using namespace layout;

namespace {

// The covers and the item lists share this width, so a list opened on the page lines up with the
// covers it lies over.
constexpr float kCoverWidth = 560, kCoverHeight = 330;
constexpr float kCell = 150, kCellPitch = 170;
constexpr int kColumns = 3;

// The grade backgrounds of the result panels: bronze, silver, gold.
const Color kGradeColors[3] = {{0.80f, 0.62f, 0.45f, 1}, {0.78f, 0.80f, 0.86f, 1}, {0.98f, 0.84f, 0.35f, 1}};

// The label is created empty and its words are tied to a text row, so callers pass a row number
// instead of text. The label is returned for callers that still want to change it, as the sold-out
// mark does with its color.
engine::TextLabel* RowLabel(const std::string& name, Object* parent, int row, Vec2 position, Vec2 size,
                            int fontSize) {
    engine::TextLabel* label = Label(name, parent, "", position, size, fontSize);
    UI_Localization_UITEXT::On(label->GetObject(), row);
    return label;
}

int SetTitle(int set) {
    return set == 1 ? LabelRows::kSpecialSet1 : LabelRows::kSpecialSet2;
}

// Lives only while Build runs. Build sets shop and special right after construction, and the
// methods rely on both being set. Sets are numbered from 1 in names and calls but stored from
// index 0, hence the set - 1 in the methods.
struct Builder {
    const ContentManifest& content;
    UIShopManager* shop = nullptr;
    UIShopSpecial* special = nullptr;

    Picture* ButtonNode(const std::string& name, Object* parent, Vec2 position, Vec2 size) {
        return PictureNode(name, parent, content.Picture("ui/button"), position, size, true);
    }

    // The press handler keeps a Ref rather than a raw pointer and resolves it at each press, so a
    // press does nothing once the component is gone. The component type is deduced, which lets one
    // helper serve the manager, the buy logic and the single item buttons.
    template <class C, class Fn>
    void Bind(Object* o, C* component, Fn fn) {
        Ref<C> ref(component);
        OnPress(o, [ref, fn] {
            if (C* c = ref.Get()) fn(*c);
        });
    }

    // The set must be 1 or 2, since it picks the array element. With a height of 330, centers at
    // 190 and -190 put the covers at 25 to 355 and -355 to -25, which leaves a gap of 50 between
    // them.
    void Cover(Object* page, int set) {
        const float y = set == 1 ? 190.0f : -190.0f;
        Picture* cover = layout::PanelNode(fmt::format("g_SpecialLookBook_{}", set), page, content, {0, y},
                                           {kCoverWidth, kCoverHeight}, true);
        Object* c = cover->GetObject();
        shop->g_SpecialLookBook[static_cast<size_t>(set - 1)] = c;
        RowLabel("Title", c, SetTitle(set), {0, 120}, {500, 60}, 36);
        // A strip of the set's items, as the cover's picture.
        int shown = 0;
        for (const SpecialItem& item : kSpecialItems) {
            // Takes the first five items of the set in table order. They sit 100 apart, the first
            // at x -200 and the fifth at 200, so the strip stays centered on the cover. A set with
            // fewer items leaves the right end empty.
            if (item.set != set || shown >= 5) continue;
            PictureNode(fmt::format("CoverItem_{}", shown + 1), c, Solid("cover_item"),
                        {-200.0f + 100.0f * static_cast<float>(shown), 30}, {84, 84})
                ->color = kGradeColors[item.grade - 1];
            ++shown;
        }
        Picture* watch = ButtonNode(fmt::format("SetSpecialAdsItem_{}", set), c, {-130, -110}, {240, 72});
        RowLabel("Title", watch->GetObject(), LabelRows::kWatchAdvert, {0, 0}, {230, 64}, 24);
        Bind(watch->GetObject(), shop, [set](UIShopManager& s) { s.SetSpecialAdsItem(set); });
        Picture* open = ButtonNode(fmt::format("ShowSpecial_ItemList_{}", set), c, {130, -110}, {240, 72});
        RowLabel("Title", open->GetObject(), LabelRows::kBuyWithPoints, {0, 0}, {230, 64}, 24);
        // Opens the list that ItemList stores under the same set number; the back button there
        // makes the opposite call.
        Bind(open->GetObject(), shop, [set](UIShopManager& s) { s.ShowSpecial_ItemList(set); });
    }

    // The panel is 720 high and centered on the page, so it reaches over both covers, which end at
    // 355 and -355. The set must be 1 or 2, as for the covers.
    void ItemList(Object* page, int set) {
        Picture* panel = layout::PanelNode(fmt::format("g_UIShop_Special_ItemList_{}", set), page, content,
                                           {0, 0}, {kCoverWidth, 720}, true);
        Object* list = panel->GetObject();
        shop->g_UIShop_Special_ItemList[static_cast<size_t>(set - 1)] = list;
        RowLabel("Title", list, SetTitle(set), {-40, 320}, {400, 60}, 34);
        Picture* back = ButtonNode(fmt::format("HideSpecial_ItemList_{}", set), list, {210, 320}, {110, 60});
        RowLabel("Title", back->GetObject(), LabelRows::kBack, {0, 0}, {100, 56}, 24);
        Bind(back->GetObject(), shop, [set](UIShopManager& s) { s.HideSpecial_ItemList(set); });

        // Taken by reference, so the marks land in the component's own vector. They are appended
        // in the order of kSpecialItems, so a mark's index counts the set's items in the table and
        // isn't derived from the button number.
        auto& marks = set == 1 ? special->g_BuyCheck_Pack01 : special->g_BuyCheck_Pack02;
        for (const SpecialItem& item : kSpecialItems) {
            if (item.set != set) continue;
            // Buttons count from 1, cells from 0, filled row by row from the top left. Button 5
            // gives i = 4, so column 1 and row 1, which is x 0 and y 230 - 170 = 60. The row
            // division has to stay in integers: as a float division it would shift each cell down
            // by a fraction of a row.
            const int i = item.button - 1;
            const Vec2 at{(static_cast<float>(i % kColumns) - 1) * kCellPitch,
                          230 - static_cast<float>(i / kColumns) * kCellPitch};
            Picture* cell = PictureNode(fmt::format("SpecialBuy_{}_{:02}", set, item.button), list,
                                        content.Picture("ui/item_button"), at, {kCell, kCell}, true);
            Object* o = cell->GetObject();
            // Grades run from 1 to 3 and index the three colors after subtracting 1; a table entry
            // outside that range would read past the array.
            PictureNode("Grade", o, Solid("grade"), {0, 10}, {96, 96})->color = kGradeColors[item.grade - 1];
            Label("Price", o, fmt::format("{} P", item.price), {0, -56}, {140, 36}, 24);
            // Each cell carries its own set and button number, so the press handler needs no
            // captured values: it calls SetPopup on the component, which already knows its item
            // and both shop components.
            auto* button = o->AddComponent<UISpecialBuyBTN>();
            button->iSpecialTypeIndex = set;
            button->iSpecialButtonIndex = item.button;
            button->_uiShopManager = shop;
            button->_uiShopSpecial = special;
            Bind(o, button, [](UISpecialBuyBTN& b) { b.SetPopup(); });

            // The mark is a child of the cell and exactly its size, so it dims the whole item and
            // moves with it. It is created inactive, and the vector is the handle for showing it
            // later.
            Picture* mark = PictureNode(fmt::format("g_BuyCheck_Pack{:02}_{:02}", set, item.button), o,
                                        Solid("sold_out"), {0, 0}, {kCell, kCell});
            mark->color = {0.2f, 0.15f, 0.22f, 0.7f};
            RowLabel("Title", mark->GetObject(), ShopLayout::kSoldOut, {0, 0}, {kCell, 40}, 26)->color =
                Color::White();
            mark->GetObject()->SetActive(false);
            marks.push_back(mark->GetObject());
        }
        list->SetActive(false);
    }

    // The popup is what gets shown and hidden, the root is where the contents go; the two can be
    // the same object. Both result panels take the same place, type 1 for a new item and type 2
    // for one already owned, so they are meant to be shown one at a time. Only type 2 has the
    // points label.
    void ResultPanels(Object* popup, Object* root) {
        shop->g_SpecialItemAdsPopup = popup;
        for (int type = 1; type <= 2; ++type) {
            Object* panel = Node(fmt::format("g_SpecialItemAds_Type{:02}", type), root, {0, 20}, {520, 440});
            Picture* bg =
                PictureNode(fmt::format("img_ItemBG_Type{:02}", type), panel, nullptr, {0, 40}, {260, 260});
            Picture* icon =
                PictureNode(fmt::format("img_ItemIcon_Type{:02}", type), panel, nullptr, {0, 40}, {0, 0});
            RowLabel("Title", panel, type == 1 ? ShopLayout::kNewItem : ShopLayout::kAlreadyOwned, {0, 200},
                     {500, 50}, 30);
            if (type == 1) {
                shop->g_SpecialItemAds_Type01 = panel;
                shop->img_ItemBG_Type01 = bg;
                shop->img_ItemIcon_Type01 = icon;
            } else {
                shop->g_SpecialItemAds_Type02 = panel;
                shop->img_ItemBG_Type02 = bg;
                shop->img_ItemIcon_Type02 = icon;
                shop->text_SpecialPoint =
                    Label("text_SpecialPoint", panel, "", {0, -120}, {300, 50}, 34)->GetObject();
            }
            panel->SetActive(false);
        }
        Picture* ok = ButtonNode("HideSpecialItemAdsPopup", root, {0, -210}, {200, 64});
        RowLabel("Title", ok->GetObject(), ShopLayout::kOk, {0, 0}, {190, 60}, 26);
        Ref<Object> popupRef(popup);
        OnPress(ok->GetObject(), [popupRef] {
            // Hides the popup itself, not the root. Hiding just the content would leave the
            // popup's own frame on the screen.
            if (Object* p = popupRef.Get()) p->SetActive(false);
        });
        for (int grade = 0; grade < 3; ++grade) {
            const Color c = kGradeColors[grade];
            // The result backgrounds take their colors from the same table as the item cells, so a
            // grade looks alike in both. The cast cuts off the fraction: bronze's blue, 0.45 * 255
            // = 114.75, becomes 114.
            shop->Have_ItemGradeBG[static_cast<size_t>(grade)] = engine::Sprite::Solid(
                fmt::format("grade_bg_{}", grade + 1), 4, 4, static_cast<uint8_t>(c.r * 255),
                static_cast<uint8_t>(c.g * 255), static_cast<uint8_t>(c.b * 255));
        }
    }

    void BuyQuestion(Object* popup, Object* root) {
        special->g_ShopSpecialBuyPopup = popup;
        RowLabel("Title", root, ShopLayout::kBuyQuestion, {0, 100}, {520, 60}, 30);
        Picture* yes = ButtonNode("SetPopup_BuyConfirm", root, {-120, -80}, {200, 72});
        RowLabel("Title", yes->GetObject(), ShopLayout::kYes, {0, 0}, {190, 64}, 28);
        Bind(yes->GetObject(), special, [](UIShopSpecial& s) { s.SetPopup_BuyConfirm(); });
        Picture* no = ButtonNode("HideSpecialBuyPopup", root, {120, -80}, {200, 72});
        RowLabel("Title", no->GetObject(), ShopLayout::kNo, {0, 0}, {190, 64}, 28);
        Bind(no->GetObject(), special, [](UIShopSpecial& s) { s.HideSpecialBuyPopup(); });
    }
};

}  // namespace

ShopLayout::Roots ShopLayout::RootsOf(UIManager& screens) {
    Roots roots;
    roots.shop = ShellLayout::ContentOf(screens.g_uiShop.Get());
    roots.result = screens.g_SpecialItemAdsPopup.Get();
    roots.resultContent = ShellLayout::ContentOf(roots.result);
    roots.buy = screens.g_ShopSpecialBuyPopup.Get();
    roots.buyContent = ShellLayout::ContentOf(roots.buy);
    return roots;
}

// The advert service is created first, so it exists even when there is no shop window and the
// result is null. A missing popup is simply skipped.
UIShopManager* ShopLayout::Build(Object* scene, const Roots& roots, const ContentManifest& content) {
    Object::Create("AdManager", scene)->AddComponent<AdManager>();
    if (!roots.shop) return nullptr;

    Builder b{content};
    Object* host = roots.shop;
    b.shop = host->AddComponent<UIShopManager>();
    b.special = host->AddComponent<UIShopSpecial>();
    b.shop->_uiShopSpecial = b.special;
    b.special->_uiShopManager = b.shop;

    Picture* points = PictureNode("SpecialPoint", host, Solid("points"), {0, 410}, {260, 64});
    points->color = {1, 0.93f, 0.75f, 1};
    b.shop->text_MaxSpecialPoint =
        Label("text_MaxSpecialPoint", points->GetObject(), "x0", {0, 0}, {240, 60}, 32)->GetObject();

    Object* page = Node("g_UIShop_Special", host, {0, -30}, {kCoverWidth, 760});
    b.shop->g_UIShop_Special = page;
    // Both covers are created before either list, so the lists come after them among the page's
    // children.
    for (int set = 1; set <= 2; ++set) b.Cover(page, set);
    for (int set = 1; set <= 2; ++set) b.ItemList(page, set);

    // Belongs to the shop root rather than to the page, so hiding the page doesn't hide the
    // notice.
    Picture* alert = layout::PanelNode("g_PointAlert", host, content, {0, 0}, {420, 120});
    RowLabel("Title", alert->GetObject(), LabelRows::kNotEnoughPoints, {0, 0}, {400, 60}, 30);
    alert->GetObject()->SetActive(false);
    b.special->g_PointAlert = alert->GetObject();

    // The popup itself serves as the root when it has no content child, so its labels and buttons
    // are still built.
    if (roots.result) b.ResultPanels(roots.result, roots.resultContent ? roots.resultContent : roots.result);
    if (roots.buy) b.BuyQuestion(roots.buy, roots.buyContent ? roots.buyContent : roots.buy);
    return b.shop;
}
