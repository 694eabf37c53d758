/*
 * Creates the pictures, labels, buttons and templates of both studios under nodes that already
 * exist, and writes pointers to them into the sprite manager, the screen manager and the frame
 * manager. Build runs one short-lived StudioBuilder through its steps, which share those managers
 * and the Built result handed back at the end. The boards and the chips store their pictures in
 * the model before calling the model's own setters, so that order has to stay. Code that runs
 * later, in templates and press handlers, keeps plain pointers to the content and the model or
 * checked Refs to components, not the builder.
 */
#include "scenes/StudioLayout.h"

#include <algorithm>
#include <string>

#include "app/LabelRows.h"
#include "app/UIManager.h"
#include "app/UI_Localization_UITEXT.h"
#include "character/BeautyButtonTextColor.h"
#include "character/CharacterImage.h"
#include "character/CharacterLayers.h"
#include "character/SpriteManager.h"
#include "character/UIPartsList.h"
#include "character/eyeLineAnimation.h"
#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/ComposedGroup.h"
#include "engine/PicturePreload.h"
#include "engine/TextInput.h"
#include "platform/ContentManifest.h"
#include "scenes/LayoutParts.h"
#include "scenes/ShellLayout.h"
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

constexpr float kChipSize = 40, kChipPitch = 52;

// ---- the text box template, local to its root ----
// The box grows right and down from its upper left corner; the handle starts on its lower right corner.
constexpr float kBoxLeft = -10, kBoxTop = 40, kBoxWidth = 240, kBoxHeight = 110;

const Color kPlaceholderInk{0.45f, 0.45f, 0.5f, 0.8f};

std::string Entry(const char* field, int index) {
    return EditorLayout::EntryName(field, index);
}

// Holds references only, apart from the result, and lives no longer than the call to Build.
// Lambdas made here run after it is gone, so they must not capture this or its members by
// reference.
struct StudioBuilder {
    const ContentManifest& content;
    const EditorLayout::Parts& parts;
    SpriteManager& model;
    UIManager& screens;
    StudioLayout::Built built;

    // ---- the boards the shell laid out ----

    void FillBoards() {
        // The model's frame manager and the basic canvas must be set by now, as both are
        // dereferenced straight away. built.frames has to be filled before the loop over the
        // kinds, because FillFrameScreen finds its screens through it.
        auto* frames = model._uiFrameManager.Get();
        frames->sprite_HaveFrame01 = content.Pictures("sprite_HaveFrame01");
        frames->sprite_HaveFrame02 = content.Pictures("sprite_HaveFrame02");
        frames->sprite_HaveFrame03 = content.Pictures("sprite_HaveFrame03");
        built.frames = frames;

        // The background lies under the board's objects.
        Object* basic = model.t_Panel_Canvas_StudioBasic.Get();
        // Covers the canvas at the size it has now and starts without an image. It goes into the
        // model before SetCharacter_Pattern(0), so that the call has a picture to work on.
        Picture* pattern = PictureNode("sprite_Pattern", basic, nullptr, {0, 0}, basic->size);
        pattern->GetObject()->SetAsFirstSibling();
        model.sprite_Pattern = pattern;
        model.SetCharacter_Pattern(0);
        built.basicCanvas = basic;
        built.specialCanvas = model.t_Panel_Canvas_StudioSpecial.Get();
        for (int kind = 1; kind <= 3; ++kind) FillFrameScreen(kind);
    }

    // Lays out one frame screen, kind 1 to 3. The screen takes the frame's own size and is then
    // scaled by shownScale, so every position and size below is in the frame's units, not in those
    // of the board around it.
    void FillFrameScreen(int kind) {
        const FramePlaces::Kind& k = FramePlaces::Of(kind);
        UIFrameInfo* info = built.frames->_uiFrameInfo[static_cast<size_t>(kind)].Get();
        Object* screen = info->GetObject();
        screen->size = {k.width, k.height};
        screen->localScale = {k.shownScale, k.shownScale, 1};
        info->_image_Frame = PictureNode("_image_Frame", screen, nullptr, {0, 0}, {k.width, k.height});
        // The screen may already hold character anchors, and a frame added after them would cover
        // them. As first sibling it lies under everything else on the screen.
        info->_image_Frame->GetObject()->SetAsFirstSibling();

        if (kind == 2) BuildTwinkles(screen, *info, k);
        // Kinds count from 1 and this table from 0, so kind 2 reads kTitles[1], "OUR LITTLE
        // CLASS".
        static const char* kTitles[3] = {"BEST FRIENDS", "OUR LITTLE CLASS", "THE WHOLE TEAM"};
        float titleSize = k.titleHeight * 0.5f;
        // The title is appended to _text before the footer, and code that picks a label by index
        // depends on that order. Font sizes follow the title's height: a height of 100 gives a
        // title of size 50 and a footer of size 30.
        info->_text.emplace_back(Label("_text_Title", screen, kTitles[kind - 1], {0, k.titleY},
                                       {k.width * 0.6f, k.titleHeight}, static_cast<int>(titleSize)));
        // Measured up from the frame's lower edge. With a title height of 100 the footer's centre
        // is 45 above the edge and its box 60 high, which leaves 15 units free below it. Its text
        // starts empty and is tied to a localization row instead.
        engine::TextLabel* footer =
            Label("_text_Footer", screen, "", {0, -k.height / 2 + k.titleHeight * 0.45f},
                  {k.width * 0.4f, k.titleHeight * 0.6f}, static_cast<int>(titleSize * 0.6f));
        UI_Localization_UITEXT::On(footer->GetObject(), LabelRows::kTitle);
        info->_text.emplace_back(footer);

        Ref<UIFrameInfo> ref(info);
        size_t count = k.places.size();
        // Both lists get one element per place, so a place's index is valid in either. Growing
        // them keeps the anchors already there, which the loop then reuses.
        info->t_CharacterParent_Frame.resize(count);
        info->g_CurrentCharacter.resize(count);
        for (size_t p = 0; p < count; ++p) {
            const FramePlaces::Place& place = k.places[p];
            // Packs kind and place into one number: place 3 of kind 2 becomes 203. This stays
            // unambiguous while a kind has at most 100 places.
            int code = kind * 100 + static_cast<int>(p);
            // The whole place takes the tap; the copy in it lets touches through.
            Picture* button = PictureNode(Entry("ShowCharacterList", code), screen, nullptr,
                                          {place.cx, place.cy}, {place.w, place.h}, true);
            // The handler holds a Ref and looks it up at each press, so a tap does nothing once
            // the frame info is gone.
            OnPress(button->GetObject(), [ref, code] {
                if (UIFrameInfo* i = ref.Get()) i->ShowCharacterList(code);
            });
            PictureNode("Plus", button->GetObject(), content.Picture("ui/frame_place"), {0, 0}, {64, 64});
            // Takes the smaller of the two fits, so the copy stays within 85% of the place's
            // height and 90% of its width. A place of 200 by 200 gives 170/300 = 0.57 and 180/220
            // = 0.82, so the scale is 0.57; a place 110 wide and 300 high gives 0.85 and 0.45, so
            // the width decides.
            float s = std::min(place.h * 0.85f / StudioLayout::kCopyHeight,
                               place.w * 0.9f / StudioLayout::kCopyWidth);
            Object* anchor = info->t_CharacterParent_Frame[p].Get();
            // An anchor that already exists is kept and only moved and scaled; a new node is made
            // just for an empty element. Either way it is written back below.
            if (!anchor) anchor = Node(Entry("t_CharacterParent_Frame", static_cast<int>(p)), screen, {0, 0});
            // Over its place's button, so the copy shows in front of the mark.
            anchor->SetAsLastSibling();
            // A copy's middle lies kCopyCentreY above its origin, so the anchor is lowered by that
            // much after scaling. At scale 0.4 it stands 50 units under the place's centre, which
            // brings the middle of the copy onto the centre.
            anchor->localPosition = {place.cx, place.cy - StudioLayout::kCopyCentreY * s, 0};
            anchor->localScale = {s, s, 1};
            info->t_CharacterParent_Frame[p] = anchor;
        }
    }

    // Places twelve twinkles as six pairs, even indexes on the left and odd on the right, 50 units
    // in from the sides. The pairs run from 240 units below the top edge to 240 above the bottom.
    // Index 5 is on the right, at t = 2/5, and 5 % 4 = 1 puts it in the first group. The groups
    // swap from pair to pair, not from left to right.
    void BuildTwinkles(Object* screen, UIFrameInfo& info, const FramePlaces::Kind& k) {
        // Two groups along the border, alternating, each taking its own colour.
        for (int i = 0; i < 12; ++i) {
            bool side = i % 2 == 0;
            // The integer division is intended: both twinkles of a pair get the same t and so the
            // same height, from 0 for the first pair to 1 for the sixth.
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
        // The templates are stored in the model and run whenever an object is made from them, long
        // after this method returns. They capture these pointers by value, so the content manifest
        // and the model must outlive them.
        const ContentManifest* c = &content;
        SpriteManager* m = &model;
        model._characterImagePrefeb = engine::Template([c, m](Object* parent) {
            CharacterImage* character = BuildCharacterLayers(parent, "CopyChar");
            Object* root = character->GetObject();
            root->SetTag("CopyChar");
            EditorLayout::PrepareCharacter(*character, *c, *m);
            // Forty of them on a board: each standing copy is drawn from one picture of its layers.
            root->AddComponent<engine::ComposedGroup>();
            // One canvas group is shared: the drag component and the character both get this
            // pointer, so what either does to it applies to the whole copy.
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
        // The closure keeps the tag as a bare pointer without copying the text, so callers must
        // pass a string literal or something that lives as long as the template. The same text
        // serves as the object's name and its tag.
        return engine::Template([tag, m](Object* parent) {
            Object* root = Object::Create(tag, parent);
            root->SetTag(tag);
            Picture* picture = layout::AddPicture(Object::Create("sprite_Image", root), nullptr, true);
            // The two components work on different nodes: dragging moves the root, while
            // DecoObject gets the inner picture's node. Movement of the inner picture therefore
            // leaves the place the player chose untouched.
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

    // Static, so the template can call it without a builder. The root carries the position, the
    // body the touches and the field the text, while the handle is a sibling of the body under the
    // root.
    static Object* BuildTextBox(Object* parent, const ContentManifest& content, SpriteManager& model) {
        Object* root = Object::Create("TextBox", parent);
        auto* prefab = root->AddComponent<TextBoxPrefeb>();

        // Nodes are placed by their centre, so the corner constants are converted here. The body's
        // centre is (110, -15) and it spans x from -10 to 230 and y from 40 down to -70; the
        // handle is centred on the corner at (230, -70).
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
        // The text is 20 units narrower than the box, which leaves 10 on each side. The
        // placeholder uses the same width, so both start from the same margins.
        engine::TextLabel* text = Label("Text", field, "", {0, 0}, {kBoxWidth - 20, kBoxHeight}, 28);
        text->wrap = true;
        engine::TextLabel* placeholder =
            Label("Placeholder", field, "", {0, 0}, {kBoxWidth - 20, kBoxHeight}, 24, kPlaceholderInk);
        UI_Localization_UITEXT::On(placeholder->GetObject(), LabelRows::kTapToType);
        input->textComponent = text;
        input->placeholder = placeholder;
        prefab->_text = text;

        Picture* handlePicture = PictureNode("g_TextBoxHandle", root, content.Picture("ui/textbox_handle"),
                                             {kBoxLeft + kBoxWidth, kBoxTop - kBoxHeight}, {44, 44}, true);
        Object* handle = handlePicture->GetObject();
        auto* scaler = handle->AddComponent<TextBoxScaler>();
        // The scaler gets the body, the field and the text as separate nodes because each has a
        // size of its own. A node added to the box that must follow its size has to be made known
        // to the scaler too.
        scaler->t_textBoxImage = bodyObject;
        scaler->t_textBoxInput = field;
        scaler->t_textBoxInputText = text->GetObject();
        scaler->_TexBox_TextInput = input;
        scaler->_TextBoxImage = {outline, handlePicture};
        Ref<TextBoxScaler> scalerRef(scaler);
        // The end of typing is passed on to the scaler. The Ref covers a box that was deleted
        // before the event arrives.
        input->onEndEdit.push_back([scalerRef](const std::string&) {
            if (TextBoxScaler* s = scalerRef.Get()) s->SetInputOff();
        });

        // The drag component sits on the body, which receives the touches, but moves the root, so
        // that the handle travels along with the box.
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

    // ---- the lists, chips, trash and clear button of the shell's studio panels ----

    void FillLists() {
        // Indexed by tab number. Elements 0 and 1 only fill the gap, as the loop starts at 2; tab
        // 2 lists decorations, tab 3 backgrounds and tab 4 texts.
        static const PartsType kBasic[5] = {PartsType::BODY_SKIN, PartsType::BODY_SKIN,
                                            PartsType::BACKGROUND_DECO, PartsType::BACKGROUND,
                                            PartsType::TEXT};
        // Tab 1 holds the saved characters' list, which the slot screens fill.
        for (int n = 2; n <= 4; ++n) {
            Object* page = screens.g_uiBeautyTabList_Basic[static_cast<size_t>(n)].Get();
            // A tab without a page is passed over and its entry in the part lists stays as it was.
            if (!page) continue;
            screens._uiPartList_Basic[static_cast<size_t>(n)] = EditorLayout::BuildItemList(
                ShellLayout::ContentOf(page), kBasic[n], Entry("_uiPartList_Basic", n), content, parts);
        }
        for (int n = 11; n <= 13; ++n) {
            Object* page = screens.g_uiBeautyTabList_Special[static_cast<size_t>(n)].Get();
            if (!page) continue;
            // Tabs 11 to 13 map onto consecutive part types: tab 12 gives FRAME_01 + 1. This
            // relies on the three frame types standing next to each other in PartsType.
            auto type = static_cast<PartsType>(static_cast<int>(PartsType::FRAME_01) + n - 11);
            screens._uiPartList_Special[static_cast<size_t>(n)] = EditorLayout::BuildItemList(
                ShellLayout::ContentOf(page), type, Entry("_uiPartList_Special", n), content, parts);
        }
    }

    // Without the strip nothing here happens: no chips, no samples, and no call to SetTextColor.
    void FillTextColorChips() {
        Object* strip = screens.g_TextColorChip.Get();
        if (!strip) return;
        Object* chips = ShellLayout::ContentOf(strip);
        for (int c = 0; c < 8; ++c) {
            int number = c + 1;
            // Centres run from -320 in steps of 52, so the chips are 12 units apart and the
            // eighth, at 44, ends at 64. The swatch further on begins at 124, which leaves a gap
            // of 60 before it.
            Picture* chip = PictureNode(
                EditorLayout::ColorChipName("TEXTCOLOR", number), chips, content.Picture("ui/color_chip"),
                {-320 + static_cast<float>(c) * kChipPitch, 0}, {kChipSize, kChipSize}, true);
            chip->color = SpriteManager::color_Text[static_cast<size_t>(c)];
            auto* button = chip->GetObject()->AddComponent<BeautyButtonTextColor>();
            // Names count from 1, but colours and types from 0: the chip numbered 1 shows
            // color_Text[0] and carries type 0. ColorType and color_Text must keep the same order,
            // or a chip would show one colour and select another.
            button->_colorType = static_cast<BeautyButtonTextColor::ColorType>(c);
            button->_spriteManager = &model;
            Ref<BeautyButtonTextColor> ref(button);
            OnPress(chip->GetObject(), [ref] {
                if (BeautyButtonTextColor* b = ref.Get()) b->SetClick();
            });
        }
        // The colour texts get from now on: a swatch and a small speech box.
        Picture* swatch = PictureNode(Entry("_TextUIColor", 0), chips, content.Picture("ui/color_chip"),
                                      {150, 0}, {52, 52});
        Picture* sample = PictureNode(Entry("_TextUIColor", 1), chips, content.Picture("ui/speech_box"),
                                      {220, 0}, {64, 48});
        // Stored before SetTextColor, so the call already finds both samples and they can show the
        // current colour from the start.
        model._TextUIColor = {swatch, sample};
        model.SetTextColor();
    }

    // While the player chooses a studio, the pictures of both come in on the
    // workers: entering one then decodes none of them in its opening frame.
    void PreloadFromTheChoice() {
        Object* choice = screens.g_uiStudioSelect.Get();
        if (!choice) return;
        auto* preload = choice->AddComponent<engine::PicturePreload>();
        // Only the roots are listed, and those that don't exist are left out. Build calls this
        // after the other steps have hung their pictures under these roots.
        for (Object* o : {model.t_Panel_Canvas_StudioBasic.Get(), model.t_Panel_Canvas_StudioSpecial.Get(),
                          screens.g_Panel_Bttom_StudioBasic.Get(), screens.g_Panel_Bttom_StudioSpecial.Get(),
                          screens.g_uiStudioBasic.Get(), screens.g_StudioCamera.Get()})
            if (o) preload->subtrees.emplace_back(o);
    }

    // Moves the existing drop zone instead of making one. If the zone or the bottom panel is
    // absent, built.trash stays null and the clear button is not made either.
    void BuildTrash() {
        Object* panel = screens.g_Panel_Bttom_StudioBasic.Get();
        DropZone_Trash* trash = screens._dropZone_Trash.Get();
        if (!panel || !trash) return;
        // Over the board's lower right corner, above the list: where a thrown object lands.
        Object* zone = trash->GetObject();
        // The parent changes first, because the position set next is meant relative to the bottom
        // panel.
        zone->SetParent(panel);
        zone->localPosition = {290, 340, 0};
        zone->size = {100, 100};
        layout::AddPicture(zone, content.Picture("ui/trash"), true);
        built.trash = trash;

        Object* ring =
            PictureNode(Entry("g_TrashPoint", 0), zone, content.Picture("ui/trash_ring"), {0, 0}, {140, 140})
                ->GetObject();
        Object* arrow =
            PictureNode(Entry("g_TrashPoint", 1), zone, content.Picture("ui/trash_arrow"), {0, 95}, {52, 52})
                ->GetObject();
        // The ring goes under the can.
        ring->SetAsFirstSibling();
        // Ring first, then arrow. Both must be in the list before OffTrashPoint, which is called
        // so that the markers start switched off. The arrow's lower edge, at 95 - 26 = 69, just
        // meets the ring's upper edge at 70.
        model.g_TrashPoint = {ring, arrow};
        model.OffTrashPoint();

        // One clear button on the bar both studios show; in the special studio it clears nothing.
        if (Object* bar = screens.g_uiStudioBasic.Get()) {
            Picture* clear =
                PictureNode("SetClick_Trash", bar, content.Picture("ui/clear"), {200, 0}, {112, 56}, true);
            Ref<DropZone_Trash> ref(trash);
            OnPress(clear->GetObject(), [ref] {
                if (DropZone_Trash* t = ref.Get()) t->SetClick();
            });
        }
    }
};

}  // namespace

StudioLayout::Built StudioLayout::Build(Object*, const ContentManifest& content,
                                        const EditorLayout::Parts& parts) {
    // The initialisers follow the order of StudioBuilder's fields, so reordering the fields means
    // reordering these. Both pointers in parts must be non-null, as they are dereferenced here.
    // The pointers in the returned Built own nothing, and the panels may be null.
    StudioBuilder b{content, parts, *parts.model, *parts.screens, {}};
    b.FillBoards();
    b.BuildTemplates();
    b.FillLists();
    b.FillTextColorChips();
    b.BuildTrash();
    b.built.basicPanel = parts.screens->g_Panel_Bttom_StudioBasic.Get();
    b.built.specialPanel = parts.screens->g_Panel_Bttom_StudioSpecial.Get();
    b.PreloadFromTheChoice();
    return b.built;
}
