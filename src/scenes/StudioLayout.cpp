#include "scenes/StudioLayout.h"

#include <algorithm>
#include <string>

#include "app/UIManager.h"
#include "character/BeautyButtonTextColor.h"
#include "character/CharacterImage.h"
#include "character/CharacterLayers.h"
#include "character/SpriteManager.h"
#include "character/UIPartsList.h"
#include "character/eyeLineAnimation.h"
#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/TextInput.h"
#include "platform/ContentManifest.h"
#include "scenes/LayoutParts.h"
#include "studio/DecoObject.h"
#include "studio/Draggable.h"
#include "studio/Draggable_Character.h"
#include "studio/Draggable_TextBox.h"
#include "studio/DropZone_Trash.h"
#include "studio/FramePlaces.h"
#include "studio/TextBoxPrefeb.h"
#include "studio/TextBoxScaler.h"
#include "studio/UIFrameInfo.h"
#include "studio/UIFrameManager.h"

using engine::Color;
using engine::Object;
using engine::Picture;
using engine::Ref;
using engine::Vec2;
using layout::Label;
using layout::Node;
using layout::OnPress;
using layout::PictureNode;

namespace {

// ---- the studios' bottom panels, in layout units ----
constexpr float kSheetTop = -250;
constexpr float kSheetHeight = 640 + kSheetTop;
constexpr float kTabHeight = 60;
constexpr float kStripHeight = 64;
constexpr float kChipSize = 44, kChipPitch = 56;

// ---- the text box template, local to its root ----
// The box grows right and down from its upper left corner; the handle starts on its lower right corner.
constexpr float kBoxLeft = -10, kBoxTop = 40, kBoxWidth = 240, kBoxHeight = 110;

const Color kSheetColor{1, 1, 1, 0.97f};
const Color kPlaceholderInk{0.45f, 0.45f, 0.5f, 0.8f};

std::string Entry(const char* field, int index) {
    return EditorLayout::EntryName(field, index);
}

struct StudioBuilder {
    const ContentManifest& content;
    const EditorLayout::Parts& parts;
    SpriteManager& model;
    UIManager& screens;
    StudioLayout::Built built;

    // ---- the studio camera and its world ----

    void BuildWorld(Object* scene) {
        // The screen's own camera draws over the studio camera's picture, so it must not clear it.
        engine::Camera* main = engine::Camera::Main();
        Color background = main ? main->backgroundColor : Color{0.97f, 0.91f, 0.93f, 1};
        if (main) main->clearBackground = false;

        Object* world = Object::Create("StudioWorld");
        world->localPosition = {StudioLayout::kWorldX, 0, 0};
        world->localScale = {StudioLayout::kWorldScale, StudioLayout::kWorldScale, 1};
        built.world = world;

        Object* cameraObject = Object::Create("_StudioCamera");
        cameraObject->localPosition = {StudioLayout::kWorldX, 0, 0};
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = UIFrameManager::kCameraSizeNear;
        camera->depth = -1;
        camera->backgroundColor = background;
        camera->root = world;

        auto* frames = Node("_uiFrameManager", scene, {0, 0})->AddComponent<UIFrameManager>();
        frames->_StudioCamera = camera;
        frames->sprite_HaveFrame01 = content.Pictures("sprite_HaveFrame01");
        frames->sprite_HaveFrame02 = content.Pictures("sprite_HaveFrame02");
        frames->sprite_HaveFrame03 = content.Pictures("sprite_HaveFrame03");
        model._uiFrameManager = frames;
        built.frames = frames;

        Object* basic = Node("t_Panel_Canvas_StudioBasic", world, {0, 0}, {720, 1280});
        Picture* pattern = PictureNode("sprite_Pattern", basic, nullptr, {0, 0}, {720, 1280});
        model.sprite_Pattern = pattern;
        model.SetCharacter_Pattern(0);
        model.t_Panel_StudioBasicContainer = Node("t_Panel_StudioBasicContainer", basic, {0, 0}, {720, 1280});
        basic->SetActive(false);
        built.basicCanvas = basic;

        Object* special = Node("t_Panel_Canvas_StudioSpecial", world, {0, 0}, {720, 1280});
        for (int kind = 1; kind <= 3; ++kind) BuildFrameScreen(special, kind);
        special->SetActive(false);
        built.specialCanvas = special;
    }

    void BuildFrameScreen(Object* canvas, int kind) {
        const FramePlaces::Kind& k = FramePlaces::Of(kind);
        Object* screen = Node(Entry("_uiFrameInfo", kind), canvas, {0, 0}, {k.width, k.height});
        auto* info = screen->AddComponent<UIFrameInfo>();
        info->_uiFrameManager = built.frames;
        built.frames->_uiFrameInfo[static_cast<size_t>(kind)] = info;
        info->_image_Frame = PictureNode("_image_Frame", screen, nullptr, {0, 0}, {k.width, k.height});

        if (kind == 2) BuildTwinkles(screen, *info, k);
        static const char* kTitles[3] = {"BEST FRIENDS", "OUR LITTLE CLASS", "THE WHOLE TEAM"};
        float titleSize = k.titleHeight * 0.5f;
        info->_text.emplace_back(Label("_text_Title", screen, kTitles[kind - 1], {0, k.titleY},
                                       {k.width * 0.6f, k.titleHeight}, static_cast<int>(titleSize)));
        info->_text.emplace_back(
            Label("_text_Footer", screen, "Velumi", {0, -k.height / 2 + k.titleHeight * 0.45f},
                  {k.width * 0.4f, k.titleHeight * 0.6f}, static_cast<int>(titleSize * 0.6f)));

        Ref<UIFrameInfo> ref(info);
        int p = 0;
        for (const FramePlaces::Place& place : k.places) {
            int code = kind * 100 + p;
            // The whole place takes the tap; the copy in it lets touches through.
            Picture* button = PictureNode(Entry("ShowCharacterList", code), screen, nullptr,
                                          {place.cx, place.cy}, {place.w, place.h}, true);
            OnPress(button->GetObject(), [ref, code] {
                if (UIFrameInfo* i = ref.Get()) i->ShowCharacterList(code);
            });
            PictureNode("Plus", button->GetObject(), content.Picture("ui/frame_place"), {0, 0}, {64, 64});
            float s = std::min(place.h * 0.85f / StudioLayout::kCopyHeight,
                               place.w * 0.9f / StudioLayout::kCopyWidth);
            Object* anchor = Node(Entry("t_CharacterParent_Frame", p), screen,
                                  {place.cx, place.cy - StudioLayout::kCopyCentreY * s});
            anchor->localScale = {s, s, 1};
            info->t_CharacterParent_Frame.emplace_back(anchor);
            info->g_CurrentCharacter.emplace_back();
            ++p;
        }
        screen->SetActive(false);
    }

    void BuildTwinkles(Object* screen, UIFrameInfo& info, const FramePlaces::Kind& k) {
        // Two groups along the border, alternating, each taking its own colour.
        for (int i = 0; i < 12; ++i) {
            bool side = i % 2 == 0;
            float t = static_cast<float>(i / 2) / 5.0f;
            float x = (side ? -1 : 1) * (k.width / 2 - 50);
            float y = (k.height / 2 - 240) - t * (k.height - 480);
            Picture* p = PictureNode(Entry(i % 4 < 2 ? "image_Twinkle01" : "image_Twinkle02", i), screen,
                                     content.Picture("ui/twinkle"), {x, y}, {56, 56});
            (i % 4 < 2 ? info.image_Twinkle01 : info.image_Twinkle02).emplace_back(p);
        }
    }

    // ---- the templates of the board's objects ----

    void BuildTemplates() {
        const ContentManifest* c = &content;
        SpriteManager* m = &model;
        model._characterImagePrefeb = engine::Template([c, m](Object* parent) {
            CharacterImage* character = BuildCharacterLayers(parent, "CopyChar");
            Object* root = character->GetObject();
            root->SetTag("CopyChar");
            EditorLayout::PrepareCharacter(*character, *c, *m);
            auto* group = root->AddComponent<engine::CanvasGroup>();
            auto* drag = root->AddComponent<Draggable_Character>();
            drag->_transform = root;
            drag->_canvasGroup = group;
            drag->_spriteManager = m;
            character->_canvasGroup = group;
            character->_dragCharacter = drag;
            return root;
        });
        model._BackDecoPrefeb = BoardPicture("DecoItem");
        model._TextImagePrefeb = BoardPicture("TextImage");
        model._TextBoxPrefeb =
            engine::Template([c, m](Object* parent) { return BuildTextBox(parent, *c, *m); });
    }

    // A decoration or a text image: the placed object, and inside it the picture that bobs and mirrors.
    engine::Template BoardPicture(const char* tag) {
        SpriteManager* m = &model;
        return engine::Template([tag, m](Object* parent) {
            Object* root = Object::Create(tag, parent);
            root->SetTag(tag);
            Picture* picture = layout::AddPicture(Object::Create("sprite_Image", root), nullptr, true);
            auto* deco = root->AddComponent<DecoObject>();
            deco->t_transform = picture->GetObject();
            deco->sprite_Image = picture;
            auto* drag = root->AddComponent<Draggable>();
            drag->_transform = root;
            drag->sprite_Image = picture;
            drag->_spriteManager = m;
            return root;
        });
    }

    static Object* BuildTextBox(Object* parent, const ContentManifest& content, SpriteManager& model) {
        Object* root = Object::Create("TextBox", parent);
        auto* prefab = root->AddComponent<TextBoxPrefeb>();

        Picture* body =
            PictureNode("g_TextBoxBody", root, content.Picture("ui/speech_box"),
                        {kBoxLeft + kBoxWidth / 2, kBoxTop - kBoxHeight / 2}, {kBoxWidth, kBoxHeight}, true);
        Object* bodyObject = body->GetObject();
        bodyObject->SetTag("TextBox");

        // The field sits under the body, which takes the touches and hands it the taps.
        Object* field = Node("_TexBox_TextInput", bodyObject, {0, 0}, {kBoxWidth, kBoxHeight});
        field->AddComponent<engine::RectMask>();
        Picture* outline = layout::AddPicture(field, content.Picture("ui/textbox_outline"));
        auto* input = field->AddComponent<engine::TextInput>();
        input->multiLine = true;
        input->interactable = false;
        engine::TextLabel* text = Label("Text", field, "", {0, 0}, {kBoxWidth - 20, kBoxHeight}, 28);
        text->wrap = true;
        engine::TextLabel* placeholder = Label("Placeholder", field, "Tap to type", {0, 0},
                                               {kBoxWidth - 20, kBoxHeight}, 24, kPlaceholderInk);
        input->textComponent = text;
        input->placeholder = placeholder;
        prefab->_text = text;

        Picture* handlePicture = PictureNode("g_TextBoxHandle", root, content.Picture("ui/textbox_handle"),
                                             {kBoxLeft + kBoxWidth, kBoxTop - kBoxHeight}, {44, 44}, true);
        Object* handle = handlePicture->GetObject();
        auto* scaler = handle->AddComponent<TextBoxScaler>();
        scaler->t_textBoxImage = bodyObject;
        scaler->t_textBoxInput = field;
        scaler->t_textBoxInputText = text->GetObject();
        scaler->_TexBox_TextInput = input;
        scaler->_TextBoxImage = {outline, handlePicture};
        Ref<TextBoxScaler> scalerRef(scaler);
        input->onEndEdit.push_back([scalerRef](const std::string&) {
            if (TextBoxScaler* s = scalerRef.Get()) s->SetInputOff();
        });

        auto* drag = bodyObject->AddComponent<Draggable_TextBox>();
        drag->_transform = root;
        drag->sprite_Image = body;
        drag->_spriteManager = &model;
        drag->_TexBox_TextInput = input;
        drag->_textBoxScaler = scaler;
        // A new box shows no outline until it is touched.
        outline->SetEnabled(false);
        handlePicture->SetEnabled(false);
        return root;
    }

    // ---- the bottom panels ----

    Object* Sheet(Object* panel) {
        Picture* sheet = PictureNode("Sheet", panel, content.Picture("ui/panel"),
                                     {0, kSheetTop - kSheetHeight / 2}, {720, kSheetHeight}, true);
        sheet->color = kSheetColor;
        return sheet->GetObject();
    }

    float TabsY() const { return kSheetTop - kTabHeight / 2 - 6; }
    float StripY() const { return TabsY() - kTabHeight / 2 - kStripHeight / 2 - 4; }
    Vec2 PageCentre() const { return {0, (StripY() - kStripHeight / 2 - 4 + -640) / 2}; }
    Vec2 PageSize() const { return {720, StripY() - kStripHeight / 2 - 4 + 640}; }

    Object* Tab(Object* panel, int n, int column, int columns, const char* title, const char* prefix) {
        float w = 720.0f / static_cast<float>(columns);
        Picture* tab = PictureNode(Entry(prefix, n), panel, content.Picture("ui/tab"),
                                   {-360 + w * (static_cast<float>(column) + 0.5f), TabsY()},
                                   {w - 4, kTabHeight - 2}, true);
        Object* t = tab->GetObject();
        Object* mark =
            PictureNode(
                Entry(n < 10 ? "g_uiBeautyTabSelectButton_Basic" : "g_uiBeautyTabSelectButton_Special", n), t,
                content.Picture("ui/tab_selected"), {0, 0}, {w - 4, kTabHeight - 2})
                ->GetObject();
        mark->SetActive(false);
        Label("Title", t, title, {0, 0}, {w - 8, kTabHeight - 4}, 22);
        return t;
    }

    Object* Page(Object* panel, const char* field, int n) {
        Object* page = Node(Entry(field, n), panel, PageCentre(), PageSize());
        page->SetActive(false);
        return page;
    }

    void BuildBasicPanel(Object* scene) {
        Object* panel = Node("g_Panel_Bttom_StudioBasic", scene, {0, 0});
        built.basicPanel = panel;
        Sheet(panel);
        static const char* kTitles[5] = {"", "Friends", "Deco", "Background", "Text"};
        static const PartsType kLists[5] = {PartsType::BODY_SKIN, PartsType::BODY_SKIN,
                                            PartsType::BACKGROUND_DECO, PartsType::BACKGROUND,
                                            PartsType::TEXT};
        screens._uiPartList_Basic.resize(5);
        for (int n = 1; n <= 4; ++n) {
            built.basicTabs[static_cast<size_t>(n)] = Tab(panel, n, n - 1, 4, kTitles[n], "Tab_Basic");
            Object* page = Page(panel, "g_uiBeautyTabList_Basic", n);
            built.basicPages[static_cast<size_t>(n)] = page;
            // The first tab holds the saved characters' list, which the slot screens fill.
            if (n > 1)
                screens._uiPartList_Basic[static_cast<size_t>(n)] = EditorLayout::BuildItemList(
                    page, kLists[n], Entry("_uiPartList_Basic", n), content, parts);
        }
        BuildTextColorChips(panel);
        BuildMirrorButton(panel);
        BuildTrash(panel);
        panel->SetActive(false);
    }

    void BuildTextColorChips(Object* panel) {
        Object* chips = Node("g_TextColorChip", panel, {0, StripY()}, {720, kStripHeight});
        for (int c = 0; c < 8; ++c) {
            int number = c + 1;
            Picture* chip = PictureNode(EditorLayout::ColorChipName("TEXTCOLOR", number), chips,
                                        content.Picture("ui/color_chip"),
                                        {-3.5f * kChipPitch + static_cast<float>(c) * kChipPitch - 60, 0},
                                        {kChipSize, kChipSize}, true);
            const Color& colour = SpriteManager::color_Text[static_cast<size_t>(c)];
            chip->color = colour;
            auto* button = chip->GetObject()->AddComponent<BeautyButtonTextColor>();
            button->_colorType = static_cast<BeautyButtonTextColor::ColorType>(c);
            button->_spriteManager = &model;
            Ref<BeautyButtonTextColor> ref(button);
            OnPress(chip->GetObject(), [ref] {
                if (BeautyButtonTextColor* b = ref.Get()) b->SetClick();
            });
        }
        // The colour texts get from now on: a swatch and a sample word.
        Picture* swatch = PictureNode(Entry("_TextUIColor", 0), chips, content.Picture("ui/color_chip"),
                                      {230, 0}, {52, 52});
        Picture* sample = PictureNode(Entry("_TextUIColor", 1), chips, content.Picture("ui/speech_box"),
                                      {300, 0}, {64, 48});
        model._TextUIColor = {swatch, sample};
        model.SetTextColor();
        chips->SetActive(false);
        screens.g_TextColorChip = chips;
    }

    void BuildMirrorButton(Object* panel) {
        Picture* mirror = PictureNode("g_BgItemLRBTN", panel, content.Picture("ui/mirror"), {290, StripY()},
                                      {112, 56}, true);
        mirror->GetObject()->SetActive(false);
        built.mirror = mirror->GetObject();
    }

    void BuildTrash(Object* panel) {
        DropZone_Trash* trash = screens._dropZone_Trash.Get();
        Object* zone = trash ? trash->GetObject() : Node("_dropZone_Trash", panel, {0, 0});
        if (!trash) {
            trash = zone->AddComponent<DropZone_Trash>();
            trash->_spriteManager = &model;
            screens._dropZone_Trash = trash;
        }
        // Above the sheet, at the right: where a thrown object lands.
        zone->SetParent(panel);
        zone->localPosition = {290, kSheetTop + 80, 0};
        zone->size = {110, 110};
        layout::AddPicture(zone, content.Picture("ui/trash"), true);
        built.trash = trash;

        Object* ring =
            PictureNode(Entry("g_TrashPoint", 0), zone, content.Picture("ui/trash_ring"), {0, 0}, {150, 150})
                ->GetObject();
        Object* arrow =
            PictureNode(Entry("g_TrashPoint", 1), zone, content.Picture("ui/trash_arrow"), {0, 100}, {56, 56})
                ->GetObject();
        // The ring goes under the can.
        ring->SetAsFirstSibling();
        model.g_TrashPoint = {ring, arrow};
        model.OffTrashPoint();
        ClearButton(panel, {-290, kSheetTop + 44});
    }

    void ClearButton(Object* panel, Vec2 at) {
        Picture* clear =
            PictureNode("SetClick_Trash", panel, content.Picture("ui/clear"), at, {112, 56}, true);
        Ref<DropZone_Trash> trash(built.trash);
        OnPress(clear->GetObject(), [trash] {
            if (DropZone_Trash* t = trash.Get()) t->SetClick();
        });
    }

    void BuildSpecialPanel(Object* scene) {
        Object* panel = Node("g_Panel_Bttom_StudioSpecial", scene, {0, 0});
        built.specialPanel = panel;
        Sheet(panel);
        static const char* kTitles[3] = {"Frame A", "Frame B", "Frame C"};
        screens._uiPartList_Special.resize(14);
        for (int n = 11; n <= 13; ++n) {
            built.specialTabs[static_cast<size_t>(n)] =
                Tab(panel, n, n - 11, 3, kTitles[n - 11], "Tab_Special");
            Object* page = Page(panel, "g_uiBeautyTabList_Special", n);
            built.specialPages[static_cast<size_t>(n)] = page;
            auto type = static_cast<PartsType>(static_cast<int>(PartsType::FRAME_01) + n - 11);
            screens._uiPartList_Special[static_cast<size_t>(n)] =
                EditorLayout::BuildItemList(page, type, Entry("_uiPartList_Special", n), content, parts);
        }
        ClearButton(panel, {-290, kSheetTop + 44});
        panel->SetActive(false);
    }
};

}  // namespace

StudioLayout::Built StudioLayout::Build(Object* scene, const ContentManifest& content,
                                        const EditorLayout::Parts& parts) {
    StudioBuilder b{content, parts, *parts.model, *parts.screens, {}};
    b.BuildWorld(scene);
    b.BuildTemplates();
    b.BuildBasicPanel(scene);
    b.BuildSpecialPanel(scene);
    return b.built;
}
