// The character model's studio operations: the basic studio's board and the
// copies in the special studio's frame places.
#include <fmt/format.h>

#include "app/UIManager.h"
#include "app/UndoManager.h"
#include "character/BeautyButtonManager.h"
#include "character/CharacterImage.h"
#include "character/CharacterSlot.h"
#include "character/SpriteManager.h"
#include "character/UIPartsList.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "persistence/SpriteData.h"
#include "studio/DecoObject.h"
#include "studio/Draggable_Character.h"
#include "studio/TextBoxPrefeb.h"
#include "studio/UIFrameInfo.h"
#include "studio/UIFrameManager.h"

using engine::Object;
using engine::Vec3;

namespace {

// Numbers not named here stay 0. So decoration 6 gets 1 and bobs, decoration 1 gets 2 and cycles
// through its pictures, and decoration 0 stands still.
constexpr std::array<int, 100> DecoTypes() {
    std::array<int, 100> types{};
    for (int i : {6, 7, 32, 51, 52, 53, 54, 55}) types[static_cast<size_t>(i)] = 1;
    for (int i : {1, 2, 3, 8, 9, 22, 31}) types[static_cast<size_t>(i)] = 2;
    return types;
}

// Text images from this number on take the current text colour; the others keep their own.
constexpr int kFirstTintedTextImage = 29;
// Relative to the copy's parent, which is the board in the basic studio and the frame place's
// anchor in the special one.
constexpr Vec3 kCopyPosition{0, -100, 0};
constexpr Vec3 kTextBoxPosition{-230, 295, 0};

// Slots count from 1. The range is tested first, so a number outside it gives false without
// indexing the array.
bool SlotIsSaved(int slot) {
    return slot >= 1 && slot <= SpriteData::kSlotCount &&
           SpriteData::m_iCharacterSaveSlot[static_cast<size_t>(slot)] == 1;
}

// A random spot on one side of the board: x in [left0, left1] or [right0, right1], y in [-60, 400].
Vec3 RandomSpot(float left0, float left1, float right0, float right1) {
    int side = engine::Random::Range(0, 2);
    // Side 1 takes the right range and any other value the left one, so the gap between left1 and
    // right0 stays free of new pieces.
    float x = side == 1 ? engine::Random::Range(right0, right1) : engine::Random::Range(left0, left1);
    float y = engine::Random::Range(-60.0f, 400.0f);
    return {x, y, 0};
}

void DestroyAll(auto& list) {
    // Destruction waits for the end of the frame; the list empties at once.
    for (auto& ref : list)
        if (auto* item = ref.Get()) {
            // A list of objects gives the object itself; a list of components needs the owner, or
            // only the component would go and its object would stay on the board.
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(*item)>, Object>)
                engine::Destroy(item);
            else
                engine::Destroy(item->GetObject());
        }
    list.clear();
}

// A new decoration or text image on the board, at scale 1; null (and nothing left behind) when the template
// lacks its picture.
DecoObject* PlaceBoardPicture(const engine::Template& prefab, Object* board, const char* kind) {
    Object* o = prefab.Instantiate(board);
    o->localScale = {1, 1, 1};
    auto* deco = o->GetComponent<DecoObject>();
    // The callers list the new object only after this returns it, so a template without a picture
    // leaves no list entry either.
    if (!deco || !deco->sprite_Image) {
        engine::Log::Error(fmt::format("The {} template has no picture", kind));
        engine::Destroy(o);
        return nullptr;
    }
    return deco;
}

}  // namespace

const std::array<int, 100> SpriteManager::iBackDeco_Type = DecoTypes();

// The step is opened after the checks, so a refused slot opens none. As a local object it lasts
// until the placement below is done.
void SpriteManager::SetCharacterCopy_BasicStudio(int _slotIndex) {
    if (!t_Panel_StudioBasicContainer || !_characterImagePrefeb) return;
    if (!SlotIsSaved(_slotIndex)) {
        engine::Log::Warning(fmt::format("Slot {} holds no saved character; nothing is placed", _slotIndex));
        return;
    }
    BoardStep step;
    SetCharacterCopy_BasicStudio(CharacterSlot::Read(_slotIndex));
}

// Places a character painted from a record, at a fixed spot. BoardLook also calls this to bring a
// removed character back, and so the BoardStep belongs to the slot version above. Null when the
// board, the template or its character image is missing.
CharacterImage* SpriteManager::SetCharacterCopy_BasicStudio(const CharacterSlot& _record) {
    Object* board = t_Panel_StudioBasicContainer.Get();
    if (!board || !_characterImagePrefeb) return nullptr;
    Object* copy = _characterImagePrefeb.Instantiate(board);
    copy->localScale = {1, 1, 1};
    copy->localPosition = kCopyPosition;
    auto* character = copy->GetComponent<CharacterImage>();
    if (!character) {
        engine::Log::Error("The character template has no character image");
        engine::Destroy(copy);
        return nullptr;
    }
    // Listed only once the character image is known to exist, so the failing path above has no
    // entry to take back.
    lst_CurrentCharacter_StudioBasic.emplace_back(character);
    character->_spriteManager = this;
    character->SetCharacterImage(_record);
    return character;
}

// A refused slot skips the placement but does not return early, because the slot list has to close
// in either case.
void SpriteManager::SetCharacterCopy_SpecialStudio(int _slotIndex) {
    if (!SlotIsSaved(_slotIndex))
        engine::Log::Warning(fmt::format("Slot {} holds no saved character; nothing is placed", _slotIndex));
    else
        SetCharacterCopy_SpecialStudio(CharacterSlot::Read(_slotIndex));
    // The slot list closes whatever was chosen.
    if (UIManager* screens = ScreenManager())
        if (Object* list = screens->g_uiCharacterList.Get()) list->SetActive(false);
}

CharacterImage* SpriteManager::SetCharacterCopy_SpecialStudio(const CharacterSlot& _record) {
    int code = UIFrameManager::m_iCurrentFrameCharIndex;
    int frameType = 0, place = 0;
    UIFrameManager* frames = _uiFrameManager.Get();
    UIFrameInfo* screen = nullptr;
    // The chosen place is a single code that DecodePlace splits into a frame type and a place on
    // that screen. If a step fails, screen or anchor stays null, and all these cases end in the
    // one warning below.
    if (frames && UIFrameManager::DecodePlace(code, frameType, place))
        screen = frames->_uiFrameInfo[static_cast<size_t>(frameType)].Get();
    Object* anchor = screen && place < static_cast<int>(screen->t_CharacterParent_Frame.size())
                         ? screen->t_CharacterParent_Frame[static_cast<size_t>(place)].Get()
                         : nullptr;
    // The anchors and the current characters are separate lists, so the place is checked against
    // both. The second test may use screen because an anchor is found only through a screen.
    if (!anchor || place >= static_cast<int>(screen->g_CurrentCharacter.size())) {
        // A copy with no place would be left lying about the scene: none is made.
        engine::Log::Warning(fmt::format("Place code {} names no frame place; nothing is placed", code));
        return nullptr;
    }
    if (!_characterImagePrefeb) return nullptr;
    Object* copy = _characterImagePrefeb.Instantiate(anchor);
    auto& current = screen->g_CurrentCharacter[static_cast<size_t>(place)];
    // A place holds one character: the new choice replaces the old.
    if (Object* old = current.Get()) engine::Destroy(old);
    // The place remembers its new copy, so that the next choice for it finds and destroys this
    // one.
    current = copy;
    copy->localScale = {1, 1, 1};
    copy->localPosition = kCopyPosition;
    auto* character = copy->GetComponent<CharacterImage>();
    if (!character) return nullptr;
    character->_spriteManager = this;
    character->SetCharacterImage(_record);
    // Fixed in its place, and no touch meant for the place button stops at it.
    if (auto* drag = character->_dragCharacter.Get()) drag->SetEnabled(false);
    if (auto* group = character->_canvasGroup.Get()) group->blocksRaycasts = false;
    return character;
}

void SpriteManager::SetCharacter_BackDeco(int _itemIndex, BeautyButtonManager*) {
    BoardStep step;
    // The spot is chosen here and not in PlaceBackDeco, which BoardLook also uses and follows with
    // the recorded position. x falls in -260 to -130 or 130 to 230, which keeps the middle free.
    if (DecoObject* deco = PlaceBackDeco(_itemIndex, m_iCurrentBgItemReversal != 0))
        deco->GetObject()->localPosition = RandomSpot(-260, -130, 130, 230);
}

// Makes and lists a decoration but leaves its position to the caller. The checks come before
// anything is instantiated, so a bad number changes nothing on the board.
DecoObject* SpriteManager::PlaceBackDeco(int _itemIndex, bool mirrored) {
    Object* board = t_Panel_StudioBasicContainer.Get();
    if (!board || !_BackDecoPrefeb) return nullptr;
    // A decoration without pictures counts as missing, because its picture 0 is read below.
    if (_itemIndex < 0 || _itemIndex >= static_cast<int>(c_HaveBackDeco.size()) ||
        c_HaveBackDeco[static_cast<size_t>(_itemIndex)].sprite_HaveBackDeco.empty()) {
        engine::Log::Warning(fmt::format("There is no decoration {}", _itemIndex));
        return nullptr;
    }
    DecoObject* deco = PlaceBoardPicture(_BackDecoPrefeb, board, "decoration");
    if (!deco) return nullptr;
    engine::Picture* image = deco->sprite_Image.Get();
    // Only decorations placed after the mirror button was pressed are mirrored.
    image->GetObject()->localEulerAngles = {0, mirrored ? 180.0f : 0.0f, 0};
    lst_CurrentBackDeco_StudioBasic.emplace_back(deco);
    sprite_BackgroundDeco = image;
    deco->iDecoIndex = _itemIndex;
    // A number past the type table counts as still: decoration 100 gets 0, where reading entry 100
    // would run off the array.
    deco->iDecoType = _itemIndex < static_cast<int>(iBackDeco_Type.size())
                          ? iBackDeco_Type[static_cast<size_t>(_itemIndex)]
                          : 0;
    image->sprite = c_HaveBackDeco[static_cast<size_t>(_itemIndex)].sprite_HaveBackDeco[0];
    image->SetNativeSize();
    return deco;
}

void SpriteManager::SetCharacter_TextImage(int _itemIndex, BeautyButtonManager*) {
    BoardStep step;
    // As with decorations, the middle stays free, but the outer limits are tighter: -210 on the
    // left and 200 on the right.
    if (DecoObject* deco = PlaceTextImage(_itemIndex, m_iCurrentTextColor))
        deco->GetObject()->localPosition = RandomSpot(-210, -130, 130, 200);
}

// Image 29 with colour 3 is tinted with color_Text[2], while image 28 keeps its own colour
// whatever is chosen. BoardLook passes colour 0, which tints nothing, and then writes the recorded
// colour itself.
DecoObject* SpriteManager::PlaceTextImage(int _itemIndex, int textColor) {
    Object* board = t_Panel_StudioBasicContainer.Get();
    if (!board || !_TextImagePrefeb) return nullptr;
    if (_itemIndex < 0 || _itemIndex >= static_cast<int>(sprite_HaveTextImage.size())) {
        engine::Log::Warning(fmt::format("There is no text image {}", _itemIndex));
        return nullptr;
    }
    DecoObject* deco = PlaceBoardPicture(_TextImagePrefeb, board, "text image");
    if (!deco) return nullptr;
    Object* o = deco->GetObject();
    engine::Picture* image = deco->sprite_Image.Get();
    // The object is listed, not its DecoObject, because text boxes go into this same list.
    lst_CurrentTextImage_StudioBasic.emplace_back(o);
    sprite_TextImage = image;
    deco->iDecoType = 0;
    deco->iDecoIndex = _itemIndex;
    // The colour is taken once: a later colour change leaves placed texts alone.
    if (_itemIndex >= kFirstTintedTextImage && textColor >= 1 && textColor <= 8)
        image->color = color_Text[static_cast<size_t>(textColor - 1)];
    image->sprite = sprite_HaveTextImage[static_cast<size_t>(_itemIndex)];
    image->SetNativeSize();
    return deco;
}

void SpriteManager::SetCharacter_TextBox(BeautyButtonManager*) {
    BoardStep step;
    if (Object* root = PlaceTextBox(m_iCurrentTextColor)) root->localPosition = kTextBoxPosition;
}

// Makes and lists a text box and returns its root, whose position the caller sets. Colours 1 to 8
// pick color_Text[0] to [7]; any other number, such as BoardLook's 0, leaves the label's own
// colour.
Object* SpriteManager::PlaceTextBox(int textColor) {
    Object* board = t_Panel_StudioBasicContainer.Get();
    if (!board || !_TextBoxPrefeb) return nullptr;
    Object* root = _TextBoxPrefeb.Instantiate(board);
    root->localScale = {1, 1, 1};
    lst_CurrentTextImage_StudioBasic.emplace_back(root);
    if (auto* box = root->GetComponent<TextBoxPrefeb>())
        if (engine::TextLabel* text = box->_text.Get(); text && textColor >= 1 && textColor <= 8)
            text->color = color_Text[static_cast<size_t>(textColor - 1)];
    // Done here and not in SetCharacter_TextBox, so that a box made again by BoardLook is watched
    // as well.
    UndoManager::WatchTextBox(root);
    return root;
}

void SpriteManager::SetCharacter_Pattern(int _itemIndex) {
    BoardStep step;
    engine::Picture* pattern = sprite_Pattern.Get();
    if (!pattern) return;
    if (_itemIndex < 0 || _itemIndex >= static_cast<int>(sprite_HavePattern.size())) {
        engine::Log::Warning(fmt::format("There is no background pattern {}", _itemIndex));
        return;
    }
    // Both checks are passed by now, so a bad number changes neither the picture nor
    // iCurrentPattern.
    pattern->sprite = sprite_HavePattern[static_cast<size_t>(_itemIndex)];
    iCurrentPattern = _itemIndex;
}

// Shows each marker that still exists. OffTrashPoint hides the same ones, and the trash zone calls
// it after a successful throw.
void SpriteManager::OnTrashPoint() {
    for (auto& marker : g_TrashPoint)
        if (Object* o = marker.Get()) o->SetActive(true);
}

void SpriteManager::OffTrashPoint() {
    for (auto& marker : g_TrashPoint)
        if (Object* o = marker.Get()) o->SetActive(false);
}

// Clears one kind of the basic studio: 1 characters, 2 decorations, 3 background, 4 texts, and 100
// all four. Other numbers, such as the frame tabs 11 to 13, clear nothing.
void SpriteManager::ResetStudioBasic(int _partsIndex) {
    // Covers the whole clearing, so 100 runs all four parts within this one step.
    // SetCharacter_Pattern opens its own step inside it, so BoardStep has to allow nesting.
    BoardStep step;
    bool all = _partsIndex == 100;
    if (all || _partsIndex == 1) DestroyAll(lst_CurrentCharacter_StudioBasic);
    if (all || _partsIndex == 2) DestroyAll(lst_CurrentBackDeco_StudioBasic);
    if (all || _partsIndex == 3) {
        // Clearing the background means going back to pattern 0, since the board's pattern picture
        // itself stays.
        SetCharacter_Pattern(0);
        // The first button's mark is left as it is.
        UIManager* screens = ScreenManager();
        // This is the same list from which BoardLook reads its pattern marks. The size test guards
        // entry 3, and without a list the marks are left alone.
        UIPartsList* list =
            screens && screens->_uiPartList_Basic.size() > 3 ? screens->_uiPartList_Basic[3].Get() : nullptr;
        if (list)
            for (size_t i = 1; i < list->_beautyButtonManager.size(); ++i)
                if (BeautyButtonManager* b = list->_beautyButtonManager[i].Get())
                    if (Object* mark = b->g_ButtonSelect.Get()) mark->SetActive(false);
    }
    // Text images and text boxes share this list, so both kinds go together.
    if (all || _partsIndex == 4) DestroyAll(lst_CurrentTextImage_StudioBasic);
}
