/*
 * Carries the state of a screen into a Recipe and back again. On the way in, ImportFile reads the
 * bytes and takes the text out of a PNG or uses the bytes as text, ImportText has Recipe::Read
 * check it against the counts from CatalogueOf, and Apply chooses the screen and passes the recipe
 * to the helper for its kind. On the way out, Current reads the live scene and CurrentText writes
 * it as text. Much of what is read and set is static state of SpriteManager and UIFrameManager, so
 * the helpers depend on setting it before each placing call.
 */
#include "app/RecipeManager.h"

#include <fmt/format.h>

#include <cmath>

#include "app/Cs_Localization_UITEXT.h"
#include "app/GameManager.h"
#include "app/UIManager.h"
#include "app/UndoManager.h"
#include "character/BaseCategories.h"
#include "character/CharacterImage.h"
#include "character/CharacterTables.h"
#include "character/SpriteManager.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PngText.h"
#include "engine/TextInput.h"
#include "engine/World.h"
#include "studio/DecoObject.h"
#include "studio/Draggable_TextBox.h"
#include "studio/TextBoxPrefeb.h"
#include "studio/TextBoxScaler.h"
#include "studio/UIFrameInfo.h"
#include "studio/UIFrameManager.h"

using engine::Object;

namespace {

constexpr const char* kExportStem = "Velumi_Character";

// The text colour number whose colour this is, 0 for none.
int TextColourOf(const engine::Color& c) {
    // Colour numbers are one above the table index: a match at entry 2 gives 3, which leaves 0
    // free for no match. Alpha is not compared, and of two equal entries the lower number wins.
    for (size_t i = 0; i < SpriteManager::color_Text.size(); ++i) {
        const engine::Color& t = SpriteManager::color_Text[i];
        if (std::fabs(t.r - c.r) < 1e-3f && std::fabs(t.g - c.g) < 1e-3f && std::fabs(t.b - c.b) < 1e-3f)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// Only the depth of the top is read from the model object; the other choices are static, so they
// describe the editor's character whichever screen is open.
CharacterSlot EditorCharacter(const SpriteManager& model) {
    CharacterSlot c;
    c.base = SpriteManager::m_iCurrentBasePartsIndex;
    c.acc = SpriteManager::lst_iCurrentAccPartsIndex;
    c.etc = SpriteManager::lst_iCurrentEtcPartsIndex;
    c.hairColor = SpriteManager::m_iCurrentHairColor;
    c.lensColor = SpriteManager::m_iCurrentLensColor;
    c.topDepth = model.iClothTopDepthState;
    return c;
}

// The component found on the object decides its type, tried in the order character, text box,
// deco. An object with none of them gives nullopt, and Current leaves it out. The position is
// local to the board, the same space ApplyBoard writes it back to.
std::optional<Recipe::BoardObject> BoardObjectOf(Object* o) {
    Recipe::BoardObject b;
    b.x = o->localPosition.x;
    b.y = o->localPosition.y;
    using Type = Recipe::BoardObject::Type;
    if (auto* character = o->GetComponent<CharacterImage>()) {
        b.type = Type::Character;
        // The copy's own record is taken, not the static choices, which belong to the character in
        // the editor.
        b.character = character->paintedRecord;
        return b;
    }
    if (auto* box = o->GetComponent<TextBoxPrefeb>()) {
        b.type = Type::TextBox;
        if (engine::TextLabel* label = box->_text.Get()) b.textColor = TextColourOf(label->color);
        // Text and size hang on a chain of references; where a link is unset, the field keeps its
        // default and the box is still recorded.
        if (auto* body = o->GetComponentInChildren<Draggable_TextBox>(true)) {
            if (engine::TextInput* input = body->_TexBox_TextInput.Get()) b.text = input->Text();
            if (TextBoxScaler* scaler = body->_textBoxScaler.Get())
                if (Object* image = scaler->t_textBoxImage.Get()) {
                    b.width = image->size.x;
                    b.height = image->size.y;
                }
        }
        return b;
    }
    if (auto* deco = o->GetComponent<DecoObject>()) {
        b.item = deco->iDecoIndex;
        engine::Picture* image = deco->sprite_Image.Get();
        // Decos and text images both carry a DecoObject, so the tag tells them apart. A deco
        // records its mirroring and a text image its colour, never both.
        if (o->Tag() == "DecoItem") {
            b.type = Type::Deco;
            // Mirrored means turned half round about the y axis. The angle is a float, so one
            // degree of slack is allowed: 179.6 still counts.
            b.mirrored = image && std::fabs(image->GetObject()->localEulerAngles.y - 180.0f) < 1.0f;
        } else {
            b.type = Type::TextImage;
            b.textColor = image ? TextColourOf(image->color) : 0;
        }
        return b;
    }
    return std::nullopt;
}

}  // namespace

void RecipeManager::OnCreated() {
    _instance = this;
    // The handler looks up _instance when a file arrives and does not capture this, so a drop with
    // no manager alive does nothing.
    engine::World::Current().onFileDropped = [](const std::string& path) {
        if (RecipeManager* r = RecipeManager::_instance) r->ImportFile(path);
    };
}

void RecipeManager::OnDestroyed() {
    // If a newer manager has already taken over, the pointer and the drop handler are its own, and
    // the older one must leave both alone.
    if (_instance != this) return;
    _instance = nullptr;
    if (engine::World::HasCurrent()) engine::World::Current().onFileDropped = nullptr;
}

void RecipeManager::OnUpdate() {
    // In the first frame, once every part of the scene has started.
    if (m_szPendingImport.empty()) return;
    // The path is taken out of the static before the import starts, so it is tried once, even when
    // it is refused. The explicit clear is needed because a moved-from string is not guaranteed to
    // be empty.
    const std::string path = std::move(m_szPendingImport);
    m_szPendingImport.clear();
    ImportFile(path);
}

// The result can still be null. ApplyBoard and ApplyFrame use it untested because Apply has
// checked it first; a new caller of either must do the same.
SpriteManager* RecipeManager::Model() const {
    if (SpriteManager* m = _spriteManager.Get()) return m;
    return SpriteManager::_incetance;
}

UIManager* RecipeManager::Screens() const {
    if (UIManager* u = _uiManager.Get()) return u;
    return UIManager::_uiManager;
}

// With no screen manager or game manager the notice is silently dropped, which is why the callers
// here also write to the log.
void RecipeManager::Notice(int row) const {
    UIManager* screens = Screens();
    if (GameManager* game = screens ? screens->_gameManager.Get() : nullptr)
        game->ShowNotice(Cs_Localization_UITEXT::GetGameText(row));
}

Recipe::Catalogue RecipeManager::CatalogueOf(const SpriteManager& model) {
    Recipe::Catalogue c;
    for (const BaseCategories::Row& row : BaseCategories::Rows()) {
        // The item count is asked for a colour. Hair and lens rows get a fixed starting colour,
        // not the one now chosen, and the other rows get 0.
        const int colour = row.colour == BaseCategories::Colour::Hair   ? CharacterTables::kStartHairColor
                           : row.colour == BaseCategories::Colour::Lens ? CharacterTables::kStartLensColor[0]
                                                                        : 0;
        c.baseItems[static_cast<size_t>(row.type)] = row.itemCount(model, colour);
    }
    c.acc = static_cast<int>(model.sprite_HaveAcc.size());
    c.etc = static_cast<int>(model.sprite_HaveEtc.size());
    c.hairColors = static_cast<int>(model.color_HairOutLine.size());
    c.lensColors = 16;
    c.textColors = static_cast<int>(SpriteManager::color_Text.size());
    c.decos = static_cast<int>(model.c_HaveBackDeco.size());
    c.textImages = static_cast<int>(model.sprite_HaveTextImage.size());
    c.patterns = static_cast<int>(model.sprite_HavePattern.size());
    if (const UIFrameManager* frames = model._uiFrameManager.Get()) {
        // Frame types run from 1 to 3 and index this list directly, so entry 0 is a filler with no
        // frames.
        c.frames = {0, static_cast<int>(frames->sprite_HaveFrame01.size()),
                    static_cast<int>(frames->sprite_HaveFrame02.size()),
                    static_cast<int>(frames->sprite_HaveFrame03.size())};
        // A place needs both a parent to hang on and an entry for its copy, so the shorter list
        // sets the count: 4 parents and 3 entries give 3 places.
        for (size_t t = 1; t <= 3; ++t)
            if (const UIFrameInfo* info = frames->_uiFrameInfo[t].Get())
                c.places[t] = static_cast<int>(
                    std::min(info->t_CharacterParent_Frame.size(), info->g_CurrentCharacter.size()));
    }
    return c;
}

std::optional<Recipe> RecipeManager::Current() const {
    const SpriteManager* model = Model();
    if (!model) return std::nullopt;
    Recipe r;
    switch (model->e_GameScene) {
        case SpriteManager::NORMAL:
            r.kind = Recipe::Kind::Character;
            r.character = EditorCharacter(*model);
            return r;
        case SpriteManager::STUDIO_BASIC: {
            r.kind = Recipe::Kind::Board;
            r.background = model->iCurrentPattern;
            // Children are read in sibling order, and ApplyBoard places the objects in the order
            // they are recorded here.
            if (Object* board = model->t_Panel_StudioBasicContainer.Get())
                for (size_t i = 0; i < board->ChildCount(); ++i) {
                    Object* o = board->Child(i);
                    // An object marked for destruction can still be in the child list; recording
                    // it would bring back something already removed.
                    if (!o || o->IsDestroying()) continue;
                    if (auto b = BoardObjectOf(o)) r.objects.push_back(std::move(*b));
                }
            return r;
        }
        case SpriteManager::STUDIO_SPECIAL: {
            const UIFrameManager* frames = model->_uiFrameManager.Get();
            // The type indexes _uiFrameInfo below, so a value outside 1 to 3 must stop here.
            if (!frames || frames->iShownFrameType < 1 || frames->iShownFrameType > 3) return std::nullopt;
            r.kind = Recipe::Kind::Frame;
            r.frameType = frames->iShownFrameType;
            r.frameIndex = frames->iShownFrameIndex;
            // Empty places are skipped, so each entry keeps its own place number: with places 0
            // and 2 filled, two entries are written, numbered 0 and 2.
            if (const UIFrameInfo* info = frames->_uiFrameInfo[static_cast<size_t>(r.frameType)].Get())
                for (size_t p = 0; p < info->g_CurrentCharacter.size(); ++p)
                    if (Object* copy = info->g_CurrentCharacter[p].Get())
                        if (auto* character = copy->GetComponent<CharacterImage>())
                            r.places.push_back({static_cast<int>(p), character->paintedRecord});
            return r;
        }
    }
    return std::nullopt;
}

std::string RecipeManager::CurrentText() {
    RecipeManager* self = _instance;
    if (!self) return {};
    auto recipe = self->Current();
    return recipe ? recipe->Write() : std::string();
}

RecipeManager::Outcome RecipeManager::ImportFile(const std::string& path) {
    std::string reason;
    bool missing = false;
    auto bytes = engine::Files::ReadFile(path, engine::Files::kPictureLimit, &reason, &missing);
    if (!bytes) {
        engine::Log::Warning(fmt::format("Nothing was brought back from {}: {}", path,
                                         missing ? "there is no such file" : reason));
        Notice(Cs_Localization_UITEXT::kImportRefusedRow);
        return Outcome::Refused;
    }
    // The content decides, not the file's extension. A PNG is searched for the recipe's keyword;
    // other bytes go on as text, and Recipe::Read decides whether they are a recipe.
    if (engine::PngText::IsPng(*bytes)) {
        engine::PngText::Result found =
            engine::PngText::Find(*bytes, Recipe::kKeyword, Recipe::kMaxTextBytes);
        if (found.status != engine::PngText::Status::Found) {
            engine::Log::Warning(fmt::format("Nothing was brought back from {}: {}", path, found.reason));
            Notice(Cs_Localization_UITEXT::kImportRefusedRow);
            return Outcome::Refused;
        }
        return ImportText(found.text, path);
    }
    // The view points into bytes without copying, so bytes must stay alive until ImportText
    // returns.
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return ImportText(text, path);
}

RecipeManager::Outcome RecipeManager::ImportText(std::string_view text, const std::string& from) {
    SpriteManager* model = Model();
    // Without a model there are no counts to check the text against, so it is refused before it is
    // parsed.
    if (!model) {
        engine::Log::Warning("Nothing was brought back from " + from + ": the game scene is not running");
        return Outcome::Refused;
    }
    // Reading and checking are finished before Apply touches the scene, so a refused text leaves
    // the screen as it was.
    Recipe::ReadResult read = Recipe::Read(text, CatalogueOf(*model));
    if (read.status != Recipe::Status::Ok) {
        engine::Log::Warning(fmt::format("Nothing was brought back from {}: {}", from, read.reason));
        Notice(read.status == Recipe::Status::Newer ? Cs_Localization_UITEXT::kImportNewerRow
                                                    : Cs_Localization_UITEXT::kImportRefusedRow);
        return read.status == Recipe::Status::Newer ? Outcome::Newer : Outcome::Refused;
    }
    const Outcome outcome = Apply(read.recipe);
    // Apply logs the Elsewhere case and shows its notice itself, so only success is reported here.
    if (outcome == Outcome::Done)
        engine::Log::Info(fmt::format("Brought back the {} of {}", Recipe::KindName(read.recipe.kind), from));
    return outcome;
}

RecipeManager::Outcome RecipeManager::Apply(const Recipe& recipe) {
    SpriteManager* model = Model();
    UIManager* screens = Screens();
    if (!model || !screens) return Outcome::Refused;
    // The scene the recipe belongs to. A board recipe, for example, is accepted in NORMAL and
    // STUDIO_BASIC but turned away in STUDIO_SPECIAL, and a character only in NORMAL.
    const SpriteManager::E_GAMESCENE home = recipe.kind == Recipe::Kind::Character ? SpriteManager::NORMAL
                                            : recipe.kind == Recipe::Kind::Board
                                                ? SpriteManager::STUDIO_BASIC
                                                : SpriteManager::STUDIO_SPECIAL;
    // The editor's character is kept while a studio is open, but leaving a
    // studio throws its board or frame away: that is never done for the player.
    if (model->e_GameScene != SpriteManager::NORMAL && model->e_GameScene != home) {
        engine::Log::Warning(fmt::format("A {} is brought back only from the editor or its own studio",
                                         Recipe::KindName(recipe.kind)));
        Notice(Cs_Localization_UITEXT::kImportElsewhereRow);
        return Outcome::Elsewhere;
    }
    switch (recipe.kind) {
        case Recipe::Kind::Character:
            ApplyCharacter(recipe.character);
            break;
        case Recipe::Kind::Board:
            // From the editor the studio is entered first, so that ApplyBoard works on an open
            // board. If the player is already there, the contents are replaced in place.
            if (model->e_GameScene == SpriteManager::NORMAL) screens->GoStudioSelect_BASIC();
            ApplyBoard(recipe);
            break;
        case Recipe::Kind::Frame:
            if (model->e_GameScene == SpriteManager::NORMAL) screens->GoStudioSelect_SPECIAL();
            ApplyFrame(recipe);
            break;
    }
    return Outcome::Done;
}

void RecipeManager::ApplyCharacter(const CharacterSlot& character) {
    SpriteManager* model = Model();
    CharacterImage* main = model ? model->_mainCharacterImage.Get() : nullptr;
    // This return comes before the undo step is opened, so a missing image records no step.
    if (!main) return;
    // One undoable step, as loading a slot is.
    EditorStep step;
    // As loading a slot does: everything worn comes off first.
    model->SetCharacter_AccAllReset();
    model->SetCharacter_EtcAllReset();
    SpriteManager::lst_iCurrentAccPartsIndex.clear();
    SpriteManager::lst_iCurrentEtcPartsIndex.clear();
    // Step is still in scope here, so taking off the old parts and putting on the new ones belong
    // to the same undo.
    main->SetLoadCharacterImage(character);
}

void RecipeManager::ApplyBoard(const Recipe& recipe) {
    SpriteManager* model = Model();
    // One undoable step: an undo gives back the board the recipe replaced.
    BoardStep step;
    // The board shows the recipe alone.
    model->SetCharacterPartsReset(100);
    model->SetCharacter_Pattern(recipe.background);
    // Placing takes the mirror switch and the text colour in force: both are
    // set for each object and given back afterwards.
    const int reversal = SpriteManager::m_iCurrentBgItemReversal;
    const int textColour = SpriteManager::m_iCurrentTextColor;
    using Type = Recipe::BoardObject::Type;
    for (const Recipe::BoardObject& b : recipe.objects) {
        // Stays null when nothing was placed, and the position below is then not written.
        Object* placed = nullptr;
        switch (b.type) {
            case Type::Character:
                if (CharacterImage* c = model->SetCharacterCopy_BasicStudio(b.character))
                    placed = c->GetObject();
                break;
            case Type::Deco: {
                SpriteManager::m_iCurrentBgItemReversal = b.mirrored ? 1 : 0;
                // The placing call's result shows only in the list, so growth is the test. If it
                // had 4 entries before and still has 4, back() would be an older deco, which must
                // not be moved.
                const size_t before = SpriteManager::lst_CurrentBackDeco_StudioBasic.size();
                model->SetCharacter_BackDeco(b.item, nullptr);
                if (SpriteManager::lst_CurrentBackDeco_StudioBasic.size() > before)
                    if (DecoObject* d = SpriteManager::lst_CurrentBackDeco_StudioBasic.back().Get())
                        placed = d->GetObject();
                break;
            }
            case Type::TextImage:
            case Type::TextBox: {
                SpriteManager::m_iCurrentTextColor = b.textColor;
                // Text images and text boxes share one list, so the same growth test serves both.
                const size_t before = SpriteManager::lst_CurrentTextImage_StudioBasic.size();
                if (b.type == Type::TextImage)
                    model->SetCharacter_TextImage(b.item, nullptr);
                else
                    model->SetCharacter_TextBox(nullptr);
                if (SpriteManager::lst_CurrentTextImage_StudioBasic.size() > before)
                    placed = SpriteManager::lst_CurrentTextImage_StudioBasic.back().Get();
                // SetCharacter_TextBox is given neither text nor size, so both are filled in on
                // the box it has just added.
                if (placed && b.type == Type::TextBox)
                    if (auto* body = placed->GetComponentInChildren<Draggable_TextBox>(true)) {
                        if (engine::TextInput* input = body->_TexBox_TextInput.Get()) input->SetText(b.text);
                        if (TextBoxScaler* scaler = body->_textBoxScaler.Get())
                            scaler->SetBoxSize(b.width, b.height);
                    }
                break;
            }
        }
        // Written last, so it overrides wherever the placing call put the object.
        if (placed) placed->localPosition = {b.x, b.y, 0};
    }
    // The loop has no early return; one added there would skip these two lines and leave the last
    // object's settings in force for the player.
    SpriteManager::m_iCurrentBgItemReversal = reversal;
    SpriteManager::m_iCurrentTextColor = textColour;
}

void RecipeManager::ApplyFrame(const Recipe& recipe) {
    SpriteManager* model = Model();
    UIManager* screens = Screens();
    UIFrameManager* frames = model->_uiFrameManager.Get();
    if (!frames) return;
    // The frame's tab starts it empty, as choosing it does.
    screens->SetBeautyList_SpecialStudio(10 + recipe.frameType);
    frames->SetFrame(recipe.frameType, recipe.frameIndex);
    // A place code is the type times 100 plus the place, so type 2, place 3 is 203.
    // SetCharacterCopy_SpecialStudio is not passed the place, so the code has to be set before
    // each call.
    const int first = recipe.frameType * 100;
    for (const Recipe::FramePlace& p : recipe.places) {
        UIFrameManager::m_iCurrentFrameCharIndex = first + p.place;
        model->SetCharacterCopy_SpecialStudio(p.character);
    }
    // The place code also says whose eyes blink: this frame's.
    if (recipe.places.empty()) UIFrameManager::m_iCurrentFrameCharIndex = first;
}

// The scene is not looked at: even with a studio open, the editor's character is what gets
// written.
void RecipeManager::SetCharacterExport() {
    SpriteManager* model = Model();
    if (!model) return;
    Recipe r;
    r.kind = Recipe::Kind::Character;
    r.character = EditorCharacter(*model);
    const std::string text = r.Write();
    const std::string dir = engine::Files::PicturesDir();
    std::string reason;
    std::string path;
    // The folder must exist before the file is written. If either step fails, path stays empty, so
    // the single check below handles both and reason says which it was.
    if (engine::Files::EnsureDir(dir))
        path = engine::Files::WriteNewFile(dir, kExportStem, Recipe::kFileExtension,
                                           std::vector<uint8_t>(text.begin(), text.end()), &reason);
    else
        reason = "the folder could not be made";
    if (path.empty()) {
        engine::Log::Error(fmt::format("The character file could not be written in {}: {}", dir, reason));
        Notice(Cs_Localization_UITEXT::kExportFailedRow);
        return;
    }
    engine::Log::Info("Character saved to: " + path);
    Notice(Cs_Localization_UITEXT::kExportSavedRow);
}
