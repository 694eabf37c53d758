/*
 * Builds the game scene's shell of top bar, studio canvases and panels, windows, popups and touch
 * cursor, and hands the objects to the components that run them. Builder carries the shared
 * references, and its small helpers make buttons, shades and panels that the larger steps combine.
 * Nearly all presses go to UIManager, whose fields are filled here so that it can show and hide
 * the same objects. Many parts get an empty node named Content, which ContentOf finds for code
 * that fills them later.
 */
#include "scenes/ShellLayout.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/GameManager.h"
#include "app/LabelRows.h"
#include "app/TabButton.h"
#include "app/UIManager.h"
#include "app/UI_Localization_UITEXT.h"
#include "character/ButtonHide.h"
#include "character/SpriteManager.h"
#include "effects/ImageAlpha.h"
#include "effects/ObjectPool.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Picture.h"
#include "platform/ContentManifest.h"
#include "scenes/EditorLayout.h"
#include "scenes/LayoutParts.h"
#include "studio/UIFrameInfo.h"
#include "studio/UIFrameManager.h"

using engine::Color;
using engine::Object;
using engine::Picture;
using engine::Vec2;
using layout::Bind;
using layout::Label;
using layout::Node;
using layout::PictureNode;
using layout::Solid;

namespace {

constexpr float kTop = 640, kBarHeight = 72;
// The bar touches the top of the screen: its centre is at 640 - 36 = 604.
constexpr float kBarY = kTop - kBarHeight / 2;
constexpr float kIcon = 52;
// The height of the basic studio's band of text colours and the flip button.
constexpr float kChipBand = 60;
const Color kBarColor{0.99f, 0.96f, 0.97f, 1};
const Color kShade{0.1f, 0.08f, 0.12f, 0.45f};
// A window's shade spans the widest screen too (a landscape window shows
// 1280 units from top to bottom and as many across as its shape gives).
constexpr float kShadeWidth = 1280 * 4;
// Titles stand in tab order, one for each tab. BuildStudioTabs reads as many as the count it is
// given, so a new tab needs a title here too.
constexpr int kBasicTabTitles[] = {LabelRows::kFriends, LabelRows::kItems, LabelRows::kBackdrop,
                                   LabelRows::kWords};
constexpr int kSpecialTabTitles[] = {LabelRows::kFrame1, LabelRows::kFrame2, LabelRows::kFrame3};

// A label that shows a row of the text table in the language in effect.
engine::TextLabel* Text(const std::string& name, Object* parent, int row, Vec2 at, Vec2 size, int fontSize) {
    // The label starts empty, and the attached localization component fills it from the row.
    engine::TextLabel* label = Label(name, parent, "", at, size, fontSize, layout::kInk, true);
    UI_Localization_UITEXT::On(label->GetObject(), row);
    return label;
}

// Holds what the building steps share. The members are filled by position in ShellLayout::Build,
// so their order matters. The manifest, model and screens are references and must outlive the
// builder, which lives for one Build call.
struct Builder {
    const ContentManifest& content;
    ShellLayout::Parts parts;
    SpriteManager& model;
    UIManager& screens;

    // A button with a title, named after the operation it calls.
    template <class Fn>
    Object* Button(const std::string& op, Object* parent, Vec2 at, Vec2 size, const std::string& title,
                   Fn fn) {
        // This overload takes fixed text, which stays the same in all languages. The node's name
        // is the operation's name, so a button can be found by what it calls.
        Picture* b = PictureNode(op, parent, content.Picture("ui/button"), at, size, true);
        Label("Title", b->GetObject(), title, {0, 0}, {size.x - 16, size.y - 8}, 26);
        Bind(b->GetObject(), &screens, fn);
        return b->GetObject();
    }
    template <class Fn>
    Object* Button(const std::string& op, Object* parent, Vec2 at, Vec2 size, int row, Fn fn) {
        // The type of the title selects this overload: an integer is a row of the text table, and
        // the title then follows the language.
        Picture* b = PictureNode(op, parent, content.Picture("ui/button"), at, size, true);
        Text("Title", b->GetObject(), row, {0, 0}, {size.x - 16, size.y - 8}, 24);
        Bind(b->GetObject(), &screens, fn);
        return b->GetObject();
    }
    template <class Fn>
    Object* Icon(const std::string& op, Object* parent, const char* picture, Vec2 at, Fn fn) {
        Picture* b = PictureNode(op, parent, content.Picture(picture), at, {kIcon, kIcon}, true);
        Bind(b->GetObject(), &screens, fn);
        return b->GetObject();
    }
    // A close button that only hides its window.
    Object* HideWindow(Object* parent, Object* window, Vec2 at) {
        Picture* b = PictureNode("HideWindow", parent, content.Picture("ui/close"), at, {kIcon, kIcon}, true);
        // The component carries the window to hide, so the press needs neither UIManager nor a
        // function written for this one window.
        auto* hide = b->GetObject()->AddComponent<ButtonHide>();
        hide->g_Window = window;
        Bind(b->GetObject(), hide, [](ButtonHide& h) { h.HideWindow(); });
        return b->GetObject();
    }

    // A full-screen shade that keeps presses off what is behind, and a panel on it.
    Object* Window(const std::string& field, Object* parent, Vec2 at, Vec2 panelSize,
                   UIManager::ObjectRef& ref) {
        // The panel is a child of the shade, so one SetActive shows or hides both. The position
        // moves the two together, while the panel stays in the middle of the shade.
        Picture* shade = PictureNode(field, parent, Solid("popup_shade"), at, {kShadeWidth, 1280}, true);
        shade->color = kShade;
        Picture* panel = layout::PanelNode("Panel", shade->GetObject(), content, {0, 0}, panelSize, true);
        (void)panel;
        shade->GetObject()->SetActive(false);
        // Fills the UIManager field passed in, through which the window is shown later. The
        // returned object is the shade, and PanelOf leads from it to the panel.
        ref = shade->GetObject();
        return shade->GetObject();
    }
    // Relies on the name "Panel" given in Window, so the two must change together.
    static Object* PanelOf(Object* window) { return window->Find("Panel"); }

    // ---- the top bar ----

    void BuildTopBar() {
        Object* bar = screens.g_Panel_TopMainMenu.Get();
        // The bar itself has to exist before this step. Without it no icons or menus are made, and
        // the fields for them are not filled.
        if (!bar) return;
        Object* main = Icon("Button_IconMain", bar, "shell/icon_main", {-318, 0},
                            [](UIManager& s) { s.OnOffTopMainList(); });
        screens.Button_IconMain = main;
        screens.g_MainListBTN =
            PictureNode("g_MainListBTN", main, content.Picture("shell/arrow"), {20, -20}, {24, 24})
                ->GetObject();

        // The list is a node with the visible strip inside, and UIManager receives both: one in
        // g_TopMainList, the other in Image_MainList.
        Object* mainList = Node("g_TopMainList", bar, {0, 0});
        screens.g_TopMainList = mainList;
        // From its centre at -30 the strip spans -270 to 210, which keeps it clear of the icons at
        // -318 and 318.
        Picture* strip = layout::PanelNode("Image_MainList", mainList, content, {-30, 0}, {480, 64}, true);
        screens.Image_MainList = strip->GetObject();
        Object* s = strip->GetObject();
        Button("ShowCharacterList", s, {-155, 0}, {150, 52}, LabelRows::kSlots,
               [](UIManager& m) { m.ShowCharacterList(); });
        Button("ShowCharSavePopup", s, {0, 0}, {150, 52}, LabelRows::kStudio,
               [](UIManager& m) { m.ShowCharSavePopup(); });
        Button("ShowShop", s, {155, 0}, {150, 52}, LabelRows::kShop, [](UIManager& m) { m.ShowShop(); });
        // Starts closed. The main icon's press calls OnOffTopMainList.
        mainList->SetActive(false);

        screens.Button_IconMenu = Icon("Button_IconMenu", bar, "shell/icon_menu", {318, 0},
                                       [](UIManager& m) { m.OnOffTopMenuList(); });
        Object* menuList = Node("g_TopMenuList", bar, {0, 0});
        screens.g_TopMenuList = menuList;
        // Five entries 46 high at a step of 52 reach from 127 to -127, which leaves 6 to the edges
        // of the 266 high panel.
        Picture* drop = layout::PanelNode("Image_MenuList", menuList, content, {230, 0}, {250, 266}, true);
        screens.Image_MenuList = drop->GetObject();
        Object* d = drop->GetObject();
        // The functions are plain pointers, so the lambdas in the table cannot capture anything
        // and work on the UIManager they are given.
        struct Entry {
            const char* op;
            int title;
            void (*fn)(UIManager&);
        };
        // The order here is the order on screen, from top to bottom. The loop below counts to
        // five, so an added entry needs that count and the panel's height changed as well.
        const Entry entries[] = {
            {"ShowOption", LabelRows::kOptions, [](UIManager& m) { m.ShowOption(); }},
            {"ShowSNSHashTagPopup", LabelRows::kShare, [](UIManager& m) { m.ShowSNSHashTagPopup(); }},
            {"ShowCharResetPopup", LabelRows::kReset, [](UIManager& m) { m.ShowCharResetPopup(); }},
            {"ShowCommingSoonPopup", LabelRows::kNews, [](UIManager& m) { m.ShowCommingSoonPopup(); }},
            {"SetOtherDownload", LabelRows::kMoreGames,
             [](UIManager& m) { m.SetOtherDownload(m.g_TopMenuList.Get()); }},
        };
        // A pick closes the menu, so that it does not stay open behind the window it opened.
        for (int i = 0; i < 5; ++i)
            Button(entries[i].op, d, {0, 104 - 52.0f * i}, {220, 46}, entries[i].title,
                   [fn = entries[i].fn](UIManager& m) {
                       // The menu closes before the operation runs. The operation was copied into
                       // the handler, since the table is gone once this method returns.
                       UIManager::Show(m.g_TopMenuList, false);
                       fn(m);
                   });
        menuList->SetActive(false);
    }

    // ---- the studios ----

    void BuildStudioCanvases(Object* scene) {
        Picture* basic = PictureNode("t_Panel_Canvas_StudioBasic", scene, Solid("studio_board"), {0, 150},
                                     {720, 860}, true);
        basic->color = {1, 0.98f, 0.99f, 1};
        // The container has the canvas's size and lies inside it. The model gets both, so it can
        // show the canvas and reach the container separately.
        Object* board = Node("t_Panel_StudioBasicContainer", basic->GetObject(), {0, 0}, {720, 860});
        model.t_Panel_Canvas_StudioBasic = basic->GetObject();
        model.t_Panel_StudioBasicContainer = board;
        basic->GetObject()->SetActive(false);

        Picture* special = PictureNode("t_Panel_Canvas_StudioSpecial", scene, Solid("studio_frames"),
                                       {0, 150}, {720, 860}, true);
        special->color = {1, 0.98f, 0.99f, 1};
        model.t_Panel_Canvas_StudioSpecial = special->GetObject();
        // The manager's node lies inside the special canvas, so the frames disappear together with
        // it.
        Object* framesObject = Node("_uiFrameManager", special->GetObject(), {0, 0}, {720, 860});
        auto* frames = framesObject->AddComponent<UIFrameManager>();
        model._uiFrameManager = frames;
        // Kinds count from 1 and are used directly as indexes, so element 0 of _uiFrameInfo is not
        // set here.
        for (int kind = 1; kind <= 3; ++kind) {
            Object* f = Node(EditorLayout::EntryName("_uiFrameInfo", kind), framesObject, {0, 0}, {720, 860});
            auto* info = f->AddComponent<UIFrameInfo>();
            info->_uiFrameManager = frames;
            // One parent node for each character place, 120 apart from the left: place 0 at -240,
            // place 2 at 0, place 4 at 240.
            for (int p = 0; p < UIFrameInfo::kPlaces; ++p)
                info->t_CharacterParent_Frame[static_cast<size_t>(p)] =
                    Node(EditorLayout::EntryName("t_CharacterParent_Frame", p), f, {-240.0f + 120 * p, 0});
            frames->_uiFrameInfo[static_cast<size_t>(kind)] = info;
            // All frames start hidden, so one must be activated as well as the canvas before
            // anything of it is seen.
            f->SetActive(false);
        }
        special->GetObject()->SetActive(false);

        // The studio's own camera: capturing renders it; the screen is drawn by the main camera.
        Object* cameraObject = Node("_StudioCamera", scene, {0, 150});
        // The camera's node is at the same height as the two canvases, 150, so it is centred on
        // them. It is disabled to keep it from drawing by itself.
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = 8;
        camera->SetEnabled(false);
        // The camera is handed to the frame manager, although its node belongs to the scene and
        // not to the special canvas.
        frames->_StudioCamera = camera;
    }

    // Lays out a row of tabs numbered from first. A tab gets a TabButton with its number, a mark
    // for the selected state and a title. The marks list must already reach index first + count -
    // 1, because elements are assigned and not added.
    template <class Click>
    void BuildStudioTabs(Object* strip, const char* tabName, int first, int count, int sign,
                         const int* titles, std::vector<UIManager::ObjectRef>& marks, Click click) {
        // The tabs share 560 units starting at -320 and so end at 240, short of the list arrow at
        // 318. Four tabs are 140 wide with centres at -250, -110, 30 and 170.
        float width = 560.0f / static_cast<float>(count);
        for (int k = 0; k < count; ++k) {
            int n = first + k;
            Vec2 at{-320 + width * (k + 0.5f), 0};
            Picture* tab = PictureNode(std::string(tabName) + std::to_string(n), strip,
                                       content.Picture("ui/tab"), at, {width - 4, 56}, true);
            auto* button = tab->GetObject()->AddComponent<TabButton>();
            // The sign goes into the button's number alone. Names and list indexes keep the
            // positive n.
            button->iTabNumber = sign * n;
            button->_uiManager = &screens;
            Bind(tab->GetObject(), button, click);
            // Tab numbers above 10 belong to the special studio, which decides the field name used
            // for the mark. The title is created after the mark, so that the mark does not cover
            // it.
            marks[static_cast<size_t>(n)] = layout::Mark(
                EditorLayout::EntryName(
                    first > 10 ? "g_uiBeautyTabSelectButton_Special" : "g_uiBeautyTabSelectButton_Basic", n),
                tab->GetObject(), content.Picture("ui/tab_selected"), {0, 0}, {width - 4, 56});
            Text("Title", tab->GetObject(), titles[k], {0, 0}, {width - 12, 50}, 22);
        }
    }

    // Builds the lower panel of one studio: tab strip, item list with a page for each tab, and the
    // arrows that lower and raise the list. Both studios share this code and differ in tab
    // numbers, names, target fields and the band over the basic list.
    void BuildStudioBottom(Object* scene, bool special) {
        const char* panelName = special ? "g_Panel_Bttom_StudioSpecial" : "g_Panel_Bttom_StudioBasic";
        Object* panel = Node(panelName, scene, {0, -300}, {720, 560});
        Object* main = Node(std::string(panelName) + "_Main", panel, {0, -50}, {720, 560});
        Picture* strip = PictureNode("g_uiBeautyTabs", main, Solid("studio_tabs"), {0, 250}, {720, 64}, true);
        strip->color = kBarColor;
        // The basic studio keeps a band over its list for the text colours and
        // the decoration flip, so that they cover no item of the list.
        const float band = special ? 0 : kChipBand;
        // The list gives up the band at its top and keeps its bottom edge. The special list spans
        // 216 to -284, the basic one 156 to -284, because its centre moves down by half the band,
        // from -34 to -64.
        const Vec2 listSize{720, 500 - band};
        Picture* list = layout::PanelNode(std::string(panelName) + "_MainList", main, content,
                                          {0, -34 - band / 2}, listSize, true);

        // References to UIManager's own lists, so the assignments below fill them directly.
        auto& pages = special ? screens.g_uiBeautyTabList_Special : screens.g_uiBeautyTabList_Basic;
        auto& marks =
            special ? screens.g_uiBeautyTabSelectButton_Special : screens.g_uiBeautyTabSelectButton_Basic;
        // Basic tabs are 1 to 4 and special tabs 11 to 13, and these numbers are also the indexes.
        // UIManager's lists must therefore hold at least 5 and 14 elements before this runs.
        int first = special ? 11 : 1, count = special ? 3 : 4;
        for (int n = first; n < first + count; ++n) {
            const char* field = special ? "g_uiBeautyTabList_Special" : "g_uiBeautyTabList_Basic";
            Object* page =
                Node(EditorLayout::EntryName(field, n), list->GetObject(), {0, 0}, {700, listSize.y - 20});
            // An empty node at the page's full size, for the items to be put in. The page itself
            // starts hidden.
            Node("Content", page, {0, 0}, {700, listSize.y - 20});
            page->SetActive(false);
            pages[static_cast<size_t>(n)] = page;
        }
        if (special)
            BuildStudioTabs(strip->GetObject(), "TabSpecial_", 11, 3, -1, kSpecialTabTitles, marks,
                            [](TabButton& t) { t.SetClick_SpecialStudio(); });
        else
            // Negative numbers: a basic tab 1 must not open the editor's first tab when shown.
            BuildStudioTabs(strip->GetObject(), "TabBasic_", 1, 4, -1, kBasicTabTitles, marks,
                            [](TabButton& t) { t.SetClick_BasicStudio(); });

        // The two arrows share one spot at the right end of the strip, so just one of them may be
        // visible. The panel begins with the list raised, hence with the down arrow.
        Object* down =
            Icon(special ? "g_StudioSpecial_ListDownBTN" : "g_StudioBasic_ListDownBTN", strip->GetObject(),
                 "shell/arrow", {318, 0}, [](UIManager& m) { m.SetStudioItemListDown(); });
        Object* up =
            Icon(special ? "g_StudioSpecial_ListUpBTN" : "g_StudioBasic_ListUpBTN", strip->GetObject(),
                 "shell/arrow", {318, 0}, [](UIManager& m) { m.SetStudioItemListUp(true); });
        // The same picture turned upside down serves as the up arrow.
        up->localEulerAngles.z = 180;
        up->SetActive(false);

        // UIManager has a separate set of fields for each studio, so the same five objects are
        // stored under different names.
        if (special) {
            screens.g_Panel_Bttom_StudioSpecial = panel;
            screens.g_Panel_Bttom_StudioSpecial_Main = main;
            screens.g_Panel_Bttom_StudioSpecial_MainList = list->GetObject();
            screens.g_StudioSpecial_ListDownBTN = down;
            screens.g_StudioSpecial_ListUpBTN = up;
        } else {
            screens.g_Panel_Bttom_StudioBasic = panel;
            screens.g_Panel_Bttom_StudioBasic_Main = main;
            screens.g_Panel_Bttom_StudioBasic_MainList = list->GetObject();
            screens.g_StudioBasic_ListDownBTN = down;
            screens.g_StudioBasic_ListUpBTN = up;
            // The text colours and the decoration flip sit over the list, on their tabs.
            Object* chips = Node("g_TextColorChip", main, {0, 190}, {720, 56});
            Node("Content", chips, {0, 0}, {720, 56});
            chips->SetActive(false);
            screens.g_TextColorChip = chips;
            // Shares the band with the colour chips, and both start hidden. Showing the two at
            // once would put the button over the right end of the chips.
            Object* flip = Button("g_BgItemLRBTN", main, {250, 190}, {180, 52}, LabelRows::kFlip,
                                  [](UIManager& m) { m.SetItemReversal(); });
            flip->SetActive(false);
            screens.g_BgItemLRBTN = flip;
        }
        panel->SetActive(false);
    }

    void BuildStudioBars(Object* scene) {
        // The studio bar and the camera bar are placed lower by kWindowLift, like the windows that
        // are built as lifted.
        float lifted = kBarY - ShellLayout::kWindowLift;
        Picture* top =
            PictureNode("g_uiStudioBasic", scene, Solid("studio_bar"), {0, lifted}, {720, kBarHeight}, true);
        top->color = kBarColor;
        Icon("HideStudioBasic", top->GetObject(), "ui/back", {-318, 0},
             [](UIManager& m) { m.HideStudioBasic(); });
        Text("Title", top->GetObject(), LabelRows::kStudio, {0, 0}, {400, kBarHeight}, 34);
        top->GetObject()->SetActive(false);
        screens.g_uiStudioBasic = top->GetObject();

        // Directly beneath the normal place of the top bar: 604 - 72 = 532.
        Object* top2 = Node("g_Panel_Top02", scene, {0, kBarY - kBarHeight}, {720, kBarHeight});
        screens.g_StudioCamera = Icon("g_StudioCamera", top2, "shell/camera", {318, 0},
                                      [](UIManager& m) { m.SetStudioCameraScene(); });
        // The icon is hidden on its own and its row is hidden too, so both must be activated
        // before it can be seen.
        screens.g_StudioCamera.Get()->SetActive(false);
        top2->SetActive(false);
        screens.g_Panel_Top02 = top2;

        // Takes exactly the studio bar's place and size, so the two are meant to be shown in turn.
        Picture* cameraTop =
            PictureNode("g_uiStudioCamera", scene, Solid("camera_bar"), {0, lifted}, {720, kBarHeight}, true);
        cameraTop->color = kBarColor;
        Icon("RestunStudioBasicScene", cameraTop->GetObject(), "ui/back", {-318, 0},
             [](UIManager& m) { m.RestunStudioBasicScene(); });
        Node("Content", cameraTop->GetObject(), {0, 0}, {720, kBarHeight});
        cameraTop->GetObject()->SetActive(false);
        screens.g_uiStudioCamera = cameraTop->GetObject();

        // The bar is 120 high with its centre at -580, so it rests on the screen's lower edge at
        // -640.
        Picture* cameraBottom = PictureNode("g_Panel_BottomCameraScene", scene, Solid("camera_bottom"),
                                            {0, -580}, {720, 120}, true);
        cameraBottom->color = kBarColor;
        Node("Content", cameraBottom->GetObject(), {0, 0}, {720, 120});
        cameraBottom->GetObject()->SetActive(false);
        screens.g_Panel_BottomCameraScene = cameraBottom->GetObject();

        // Unlike the bars above, this one is left active and is on screen from the start.
        Object* common = Node("g_Panel_Bottom_Common", scene, {0, -600}, {720, 80});
        Node("Content", common, {0, 0}, {720, 80});
        screens.g_Panel_Bottom_Common = common;
    }

    // ---- windows ----

    using Op = void (*)(UIManager&);

    // A window with title, close button and an empty Content node, all placed from the panel's
    // size. At 660 x 1040 the title is centred at 470 and the close button at (290, 480), while
    // the content is 620 x 920 around -40. Its top edge at 420 stays under the title's lower edge
    // at 438.
    Object* TitledWindow(const std::string& field, Object* scene, UIManager::ObjectRef& ref, bool lifted,
                         int title, const char* closeOp, Op close, Vec2 size = {660, 1040}) {
        // A lifted window is placed lower by kWindowLift, and its shade moves with it.
        Object* w = Window(field, scene, {0, lifted ? -ShellLayout::kWindowLift : 0}, size, ref);
        Object* panel = PanelOf(w);
        Text("Title", panel, title, {0, size.y / 2 - 50}, {size.x - 180, 64}, 36);
        Icon(closeOp, panel, "ui/close", {size.x / 2 - 40, size.y / 2 - 40}, close);
        Node("Content", panel, {0, -40}, {size.x - 40, size.y - 120});
        return w;
    }

    // One button of a popup. The function is a plain pointer, so a choice cannot capture the popup
    // it belongs to. That is why hiding the popup has its own case, marked by the null name.
    struct Choice {
        const char* op;  // null: a button that only hides the popup
        int title;
        Op fn;
    };

    // A question or notice with one or two buttons. The popup starts hidden, and its object is
    // stored in the UIManager field passed in.
    Object* Popup(const std::string& field, Object* parent, UIManager::ObjectRef& ref, int message,
                  std::initializer_list<Choice> choices, Vec2 at = {0, 0}) {
        Object* w = Window(field, parent, at, {600, 340}, ref);
        Object* panel = PanelOf(w);
        Text("Message", panel, message, {0, 60}, {500, 150}, 30);
        float n = static_cast<float>(choices.size());
        float width = n > 1 ? 250 : 260;
        int i = 0;
        for (const Choice& c : choices) {
            // One button stands in the middle. Two stand at -135 and 135, 250 wide, with 20
            // between them. A third would land at 405, outside the 600 wide panel, so two is the
            // limit.
            Vec2 spot{n > 1 ? -135.0f + 270.0f * static_cast<float>(i) : 0.0f, -95};
            if (c.op) {
                Button(c.op, panel, spot, {width, 72}, c.title, c.fn);
            } else {
                Picture* b =
                    PictureNode("HideWindow", panel, content.Picture("ui/button"), spot, {width, 72}, true);
                Text("Title", b->GetObject(), c.title, {0, 0}, {width - 16, 64}, 24);
                auto* hide = b->GetObject()->AddComponent<ButtonHide>();
                // ButtonHide remembers the popup, so this press closes it without a call to
                // UIManager.
                hide->g_Window = w;
                Bind(b->GetObject(), hide, [](ButtonHide& h) { h.HideWindow(); });
            }
            ++i;
        }
        return w;
    }

    void BuildWindows(Object* scene) {
        // Its Panel/Content is the room that the options layout looks for under this name, so
        // window and controls must keep the same names.
        TitledWindow("g_uiOption", scene, screens.g_uiOption, false, LabelRows::kOptions, "HideOption",
                     [](UIManager& m) { m.HideOption(); }, {620, 800});
        TitledWindow("g_uiCharacterList", scene, screens.g_uiCharacterList, true, LabelRows::kCharacters,
                     "HideCharacterList", [](UIManager& m) { m.HideCharacterList(); });
        // The returned window becomes the parent of the shop's popups below.
        Object* shop = TitledWindow("g_uiShop", scene, screens.g_uiShop, true, LabelRows::kShop, "HideShop",
                                    [](UIManager& m) { m.HideShop(); });
        // The shop's own popups: the shop lays out their content. Inside the
        // lifted shop window, so they sit 116 lower to end up centred.
        for (auto [field, ref] : {std::pair{"g_SpecialItemAdsPopup", &screens.g_SpecialItemAdsPopup},
                                  std::pair{"g_ShopSpecialBuyPopup", &screens.g_ShopSpecialBuyPopup}}) {
            // As children of the shop window these popups vanish when it is hidden. They come
            // after its panel and are therefore drawn over it. The loop holds pointers to the
            // UIManager fields, so Window fills the fields themselves.
            Object* w = Window(field, shop, {0, 0}, {600, 560}, *ref);
            Node("Content", PanelOf(w), {0, 0}, {560, 520});
        }

        // Built by hand because it holds two large choices one above the other, and no Content
        // node.
        Object* select = Window("g_uiStudioSelect", scene, {0, -ShellLayout::kWindowLift}, {600, 420},
                                screens.g_uiStudioSelect);
        Object* panel = PanelOf(select);
        Text("Title", panel, LabelRows::kStudio, {0, 150}, {400, 64}, 36);
        Icon("HideStudioSelect", panel, "ui/close", {260, 170}, [](UIManager& m) { m.HideStudioSelect(); });
        Button("GoStudioSelect_BASIC", panel, {0, 30}, {420, 84}, LabelRows::kFreeBoard,
               [](UIManager& m) { m.GoStudioSelect_BASIC(); });
        Button("GoStudioSelect_SPECIAL", panel, {0, -90}, {420, 84}, LabelRows::kFrames,
               [](UIManager& m) { m.GoStudioSelect_SPECIAL(); });
    }

    void BuildPopups(Object* scene) {
        using Row = ShellLayout;
        // Both choices lead on to the studio, one after saving and one without.
        Popup("g_CharacterSavePopup", scene, screens.g_CharacterSavePopup, Row::kSaveQuestion,
              {{"ShowStudioSelect_SAVE", Row::kMoveAfterSaving,
                [](UIManager& m) { m.ShowStudioSelect_SAVE(); }},
               {"ShowStudioSelect_NOSAVE", Row::kMoveWithoutSaving,
                [](UIManager& m) { m.ShowStudioSelect_NOSAVE(); }}});
        // A third way out beside the two choices: the close icon leaves the popup without picking
        // either. Popup has just filled the field, so the panel can be looked up through it.
        Icon("HideCharSavePopup", PanelOf(screens.g_CharacterSavePopup.Get()), "ui/close", {270, 140},
             [](UIManager& m) { m.HideCharSavePopup(); });
        Popup("g_CharacterSlotFullPopup", scene, screens.g_CharacterSlotFullPopup, Row::kNoEmptySlot,
              {{"HidePopup_CharSlotFull", Row::kOk, [](UIManager& m) { m.HidePopup_CharSlotFull(); }}});
        // Yes goes to UIManager, while No has no operation and just hides the popup.
        Popup("g_CharacterListLoadPopup", scene, screens.g_CharacterListLoadPopup, Row::kLoadQuestion,
              {{"ShowCharacterList_Load", Row::kYes, [](UIManager& m) { m.ShowCharacterList_Load(); }},
               {nullptr, Row::kNo, nullptr}});
        Popup("g_CharacterListSavePopup", scene, screens.g_CharacterListSavePopup, Row::kOverwriteQuestion,
              {{"ShowCharacterList_Save", Row::kYes, [](UIManager& m) { m.ShowCharacterList_Save(false); }},
               {nullptr, Row::kNo, nullptr}});
        Popup("g_CharacterListDeletePopup", scene, screens.g_CharacterListDeletePopup, Row::kDeleteQuestion,
              {{"ShowCharacterList_Delete", Row::kYes, [](UIManager& m) { m.ShowCharacterList_Delete(); }},
               {nullptr, Row::kNo, nullptr}});
        Popup("g_CharacterResetPopup", scene, screens.g_CharacterResetPopup, Row::kResetQuestion,
              {{"SetCharacterPartsReset", Row::kYes,
                [](UIManager& m) {
                    // Everything goes back to the start items, and the question closes.
                    if (SpriteManager* model = m._spriteManager.Get()) model->SetCharacterPartsReset(100);
                    // The popup closes even if the model is gone and nothing was reset.
                    m.HideCharResetPopup();
                }},
               {"HideCharResetPopup", Row::kNo, [](UIManager& m) { m.HideCharResetPopup(); }}});

        // Made without Popup, which takes its message and titles as rows of the text table. The
        // texts here are fixed and the same in all languages.
        Object* sns =
            Window("g_SnsHashTagSharePopup", scene, {0, 0}, {600, 340}, screens.g_SnsHashTagSharePopup);
        Object* snsPanel = PanelOf(sns);
        Label("Message", snsPanel, "#velumi", {0, 90}, {500, 64}, 36);
        Button("SetSNSHashTag_Twitter", snsPanel, {-135, -40}, {250, 72}, "Twitter",
               [](UIManager& m) { m.SetSNSHashTag_Twitter(); });
        Button("SetSNSHashTag_Instagram", snsPanel, {135, -40}, {250, 72}, "Instagram",
               [](UIManager& m) { m.SetSNSHashTag_Instagram(); });
        HideWindow(snsPanel, sns, {270, 140});

        Popup("g_CommingSoonPopup", scene, screens.g_CommingSoonPopup, Row::kPreparing,
              {{"HideCommingSoonPopup", Row::kOk, [](UIManager& m) { m.HideCommingSoonPopup(); }}});
        Popup("g_GameExitPopup", scene, screens.g_GameExitPopup, Row::kExitQuestion,
              {{"SetGameExit", Row::kYes, [](UIManager& m) { m.SetGameExit(); }},
               {nullptr, Row::kNo, nullptr}});
        // Needs the exit popup made just above, since its panel is reached through the field that
        // Popup filled.
        layout::AddQuitNote(PanelOf(screens.g_GameExitPopup.Get()));
        // Last, so that it is drawn over any popup open when a write fails.
        Popup("g_StoreNoticePopup", scene, screens.g_StoreNoticePopup, Row::kChangesNotKept,
              {{"HideStoreNoticePopup", Row::kOk, [](UIManager& m) { m.HideStoreNoticePopup(); }}});
    }

    // Makes the touch rings in advance and leaves them hidden in a pool, so that a touch can reuse
    // a ring instead of creating one.
    void BuildTouchCursor(Object* scene) {
        Object* layer = Node("g_TouchCursur", scene, {0, 0});
        screens.g_TouchCursur = layer;
        Object* poolObject = Node("_poolBaseCursur", layer, {0, 0});
        auto* pool = poolObject->AddComponent<ObjectPool>();
        for (int i = 0; i < ShellLayout::kCursorCount; ++i) {
            Picture* ring = PictureNode(EditorLayout::EntryName("g_Object", i), poolObject,
                                        content.Picture("shell/cursor"), {0, 0}, {64, 64});
            // The fade component needs to know which picture it works on, here the ring it is
            // attached to.
            auto* fade = ring->GetObject()->AddComponent<ImageAlpha>();
            fade->_image = ring;
            ring->GetObject()->SetActive(false);
            pool->g_Object.push_back(ring->GetObject());
        }
        // The game component is optional. Without it the pool is still built, but nobody is told
        // of it here.
        if (parts.game) parts.game->_poolBaseCursur = pool;
    }
};

}  // namespace

// Accepts a window made by Window, or a plain panel or bar. The direct path is tried first because
// a window can hold further Content nodes deeper down, as the shop does in its popups. Null gives
// null, so a field that was not filled can be passed in.
Object* ShellLayout::ContentOf(Object* windowOrPanel) {
    if (!windowOrPanel) return nullptr;
    if (Object* c = windowOrPanel->Find("Panel/Content")) return c;
    return windowOrPanel->FindDescendant("Content");
}

// The model and the screens must not be null, since both are dereferenced at once, while the game
// may be. The order of the steps is also the drawing order among the scene's children: windows
// over studios, popups over windows, the touch rings over everything built here.
void ShellLayout::Build(Object* scene, const ContentManifest& content, const Parts& parts) {
    Builder b{content, parts, *parts.model, *parts.screens};
    b.BuildTopBar();
    b.BuildStudioCanvases(scene);
    b.BuildStudioBottom(scene, false);
    b.BuildStudioBottom(scene, true);
    b.BuildStudioBars(scene);
    b.BuildWindows(scene);
    b.BuildPopups(scene);
    b.BuildTouchCursor(scene);
}
