/*
 * Builds JSON snapshots of the running game and registers them by name with the script runner.
 * Each builder takes no arguments and collects its values afresh from static game state and from
 * whatever live objects it can reach. Absent objects mostly show up as null or as an empty array,
 * so a dump can also be taken while parts of the scene do not exist. Board is put together from
 * BoardObject, which describes one placed object; the other builders stand alone.
 */
#include "app/ScenarioDumps.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/BGM_Sound.h"
#include "app/Global.h"
#include "app/IntroManager.h"
#include "app/KeyboardPlay.h"
#include "app/OptionManager.h"
#include "app/Sound_Effect.h"
#include "app/Sound_EffectManager.h"
#include "app/UIManager.h"
#include "app/UI_Localization_UITEXT.h"
#include "character/CharacterImage.h"
#include "character/SpriteManager.h"
#include "engine/Camera.h"
#include "engine/Picture.h"
#include "engine/ScriptRunner.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "persistence/SpriteData.h"
#include "persistence/UserInfo.h"
#include "studio/DecoObject.h"
#include "studio/DropZone_Trash.h"
#include "studio/TextBoxPrefeb.h"
#include "studio/UIFrameInfo.h"
#include "studio/UIFrameManager.h"

namespace {

using nlohmann::json;

// The part and colour choices are static and can be read at any time; only the values that hang on
// a live object need the checks below.
json CurrentState() {
    json state;
    state["m_iCurrentBasePartsIndex"] = SpriteManager::m_iCurrentBasePartsIndex;
    state["lst_iCurrentAccPartsIndex"] = SpriteManager::lst_iCurrentAccPartsIndex;
    state["lst_iCurrentEtcPartsIndex"] = SpriteManager::lst_iCurrentEtcPartsIndex;
    state["m_iCurrentHairColor"] = SpriteManager::m_iCurrentHairColor;
    state["m_iCurrentLensColor"] = SpriteManager::m_iCurrentLensColor;
    state["m_iCurrentLensSelectNum"] = SpriteManager::m_iCurrentLensSelectNum;
    state["m_iCurrentTextColor"] = SpriteManager::m_iCurrentTextColor;
    // The depth and the scene belong to the live character model; before it
    // exists (or after it is gone) there is nothing to read.
    if (const SpriteManager* manager = SpriteManager::_incetance) {
        state["iClothTopDepthState"] = manager->iClothTopDepthState;
        // The scene is written as the enum's number, so reordering E_GAMESCENE changes what the
        // dump says.
        state["e_GameScene"] = static_cast<int>(manager->e_GameScene);
    } else {
        // Null is written so that the keys are present with or without a model.
        state["iClothTopDepthState"] = nullptr;
        state["e_GameScene"] = nullptr;
    }
    // The studio tab now shown lives in the trash zone.
    const UIManager* screens = UIManager::_uiManager;
    const DropZone_Trash* trash = screens ? screens->_dropZone_Trash.Get() : nullptr;
    // Both branches are wrapped in json because an int and nullptr have no common type for the
    // conditional operator.
    state["iTapIndex"] = trash ? json(trash->iTapIndex) : json(nullptr);
    return state;
}

// Name, tag, sibling index and position are written for every object; the remaining keys appear
// only if the object has the component they come from.
json BoardObject(const engine::Object* o) {
    json e;
    e["name"] = o->Name();
    e["tag"] = o->Tag();
    e["siblingIndex"] = o->SiblingIndex();
    e["position"] = {{"x", o->localPosition.x}, {"y", o->localPosition.y}};
    if (const auto* deco = o->GetComponent<DecoObject>()) {
        e["iDecoType"] = deco->iDecoType;
        e["iDecoIndex"] = deco->iDecoIndex;
        if (const engine::Picture* p = deco->sprite_Image.Get()) {
            e["mirrored"] = p->GetObject()->localEulerAngles.y == 180;
            // Channels are scaled to 255 and rounded, not cut off: 0.5 gives 127.5 and is written
            // as 128. Alpha is left out.
            e["color"] = {std::lround(p->color.r * 255), std::lround(p->color.g * 255),
                          std::lround(p->color.b * 255)};
            e["picture"] = p->sprite ? json(p->sprite->name) : json(nullptr);
        }
    }
    if (const auto* box = o->GetComponent<TextBoxPrefeb>())
        if (const engine::TextLabel* t = box->_text.Get()) {
            e["text"] = t->text;
            e["color"] = {std::lround(t->color.r * 255), std::lround(t->color.g * 255),
                          std::lround(t->color.b * 255)};
            // The size is that of the child named g_TextBoxBody, not of the box object itself;
            // without such a child the key is missing.
            if (const engine::Object* body = o->Find("g_TextBoxBody"))
                e["size"] = {{"w", body->size.x}, {"h", body->size.y}};
        }
    return e;
}

// The basic studio's board by its three lists, the background, and the special studio's places.
json Board() {
    json b;
    const SpriteManager* model = SpriteManager::_incetance;
    // Declared as arrays because a default json value is null: an empty list is then written as
    // [].
    json characters = json::array(), decos = json::array(), texts = json::array();
    // A reference whose object is gone is skipped, so the array can be shorter than the list it
    // comes from.
    for (const auto& c : SpriteManager::lst_CurrentCharacter_StudioBasic)
        if (const auto* image = c.Get()) characters.push_back(BoardObject(image->GetObject()));
    for (const auto& d : SpriteManager::lst_CurrentBackDeco_StudioBasic)
        if (const auto* deco = d.Get()) decos.push_back(BoardObject(deco->GetObject()));
    for (const auto& t : SpriteManager::lst_CurrentTextImage_StudioBasic)
        if (const auto* o = t.Get()) texts.push_back(BoardObject(o));
    b["lst_CurrentCharacter_StudioBasic"] = characters;
    b["lst_CurrentBackDeco_StudioBasic"] = decos;
    b["lst_CurrentTextImage_StudioBasic"] = texts;
    const engine::Object* board = model ? model->t_Panel_StudioBasicContainer.Get() : nullptr;
    // Counted from the container's children and not from the three lists, so a difference between
    // the two shows up in the dump. Children already being destroyed are not counted.
    size_t live = 0;
    if (board)
        for (const auto& child : board->Children()) live += child->IsDestroying() ? 0 : 1;
    b["boardChildren"] = board ? json(live) : json(nullptr);
    const engine::Picture* pattern = model ? model->sprite_Pattern.Get() : nullptr;
    b["sprite_Pattern"] = pattern && pattern->sprite ? json(pattern->sprite->name) : json(nullptr);
    b["m_iCurrentBgItemReversal"] = SpriteManager::m_iCurrentBgItemReversal;
    b["m_iCurrentFrameCharIndex"] = UIFrameManager::m_iCurrentFrameCharIndex;
    const UIFrameManager* frames = model ? model->_uiFrameManager.Get() : nullptr;
    const engine::Camera* camera = frames ? frames->_StudioCamera.Get() : nullptr;
    b["cameraSize"] = camera ? json(camera->orthographicSize) : json(nullptr);
    json places = json::array();
    // Kinds start at 1 but the array at 0, so frame type 2 is places[1]. A kind without info gives
    // an empty row, which keeps the later rows in position; without a frame manager there are no
    // rows at all.
    for (int kind = 1; kind <= 3 && frames; ++kind) {
        json row = json::array();
        // One boolean for each place, true where a character copy stands.
        if (const UIFrameInfo* info = frames->_uiFrameInfo[static_cast<size_t>(kind)].Get())
            for (const auto& copy : info->g_CurrentCharacter) row.push_back(static_cast<bool>(copy.Get()));
        places.push_back(row);
    }
    b["places"] = places;
    return b;
}

// The arrays as the screens read them, entry 0 (unused) included, so that a
// slot number indexes the JSON arrays directly.
json Slots() {
    json slots;
    // The values are copied into the JSON, so a save made later does not alter a dump already
    // taken.
    slots["m_CharSaveName"] = SpriteData::m_CharSaveName;
    slots["m_iCharacterSaveSlot"] = SpriteData::m_iCharacterSaveSlot;
    slots["m_PartsBaseSave"] = SpriteData::m_PartsBaseSave;
    slots["m_PartsAccSave"] = SpriteData::m_PartsAccSave;
    slots["m_PartsEtcSave"] = SpriteData::m_PartsEtcSave;
    slots["m_PartsSave_LensColor"] = SpriteData::m_PartsSave_LensColor;
    slots["m_PartsSave_HairColor"] = SpriteData::m_PartsSave_HairColor;
    slots["m_PartsSave_TopDepth"] = SpriteData::m_PartsSave_TopDepth;
    return slots;
}

// The language, the switches and what the music and effect players are set to.
json Options() {
    json o;
    o["SELECT_LANGUAGE"] = IntroManager::SELECT_LANGUAGE();
    o["m_iSelectLanguageIndex"] = UserInfo::m_iSelectLanguageIndex;
    o["m_szUserLanguage"] = UserInfo::m_szUserLanguage;
    o["BGM_CHK"] = Global::BGM_CHK();
    o["SFX_CHK"] = Global::SFX_CHK();
    o["BGM_INDEX"] = Global::BGM_INDEX();
    // Stays null without a music player or its audio source. A source with no clip still gives an
    // object, with an empty clip name.
    json music = nullptr;
    if (BGM_Sound* player = BGM_Sound::_instance; player && player->_audioSource) {
        const engine::AudioSource& source = *player->_audioSource;
        music = {{"clip", source.clip ? source.clip->Name() : ""},
                 {"volume", source.volume},
                 {"playing", source.IsPlaying()}};
    }
    o["music"] = music;
    json effects = json::array();
    // Players that are missing or have no audio source are skipped, so a position in this array
    // need not match the index in _soundEffect.
    if (Sound_EffectManager* sound = Sound_EffectManager::_effectSoundManager)
        for (const auto& ref : sound->_soundEffect)
            if (Sound_Effect* player = ref.Get(); player && player->_audioSource)
                effects.push_back(player->_audioSource->volume);
    o["effectVolumes"] = effects;
    json labels = json::array();
    // Current is asked for only when a world exists; otherwise labels stays an empty array.
    if (engine::World::HasCurrent())
        if (auto* options = engine::World::Current().FindObjectOfType<OptionManager>(true)) {
            // Unlike the null entries above, _ClipText and languageEntry are left out altogether
            // when their control is not set.
            if (options->_ClipText) o["_ClipText"] = options->_ClipText->text;
            if (options->_languageDropDown) o["languageEntry"] = options->_languageDropDown->Value();
            // Labels come in the order OptionManager refills them; an entry without a text label
            // is skipped.
            for (const auto& ref : options->_localization_UITEXT)
                if (UI_Localization_UITEXT* l = ref.Get(); l && l->lbl_Text)
                    labels.push_back({{"name", l->ObjectName()},
                                      {"index", l->index},
                                      {"text", l->lbl_Text->text},
                                      {"font", l->lbl_Text->font},
                                      {"bold", l->lbl_Text->style == engine::TextStyle::Bold}});
        }
    o["labels"] = labels;
    return o;
}

// Where the keyboard's focus is: the focused control's path (null for none),
// whether its ring shows, and the popup or window it is kept in (null: the
// whole screen).
nlohmann::json Focus() {
    // All three keys get their defaults first, so the early return without a KeyboardPlay gives an
    // object of the same shape.
    nlohmann::json o = {{"focused", nullptr}, {"ring", false}, {"scope", nullptr}};
    KeyboardPlay* keys = engine::World::Current().FindObjectOfType<KeyboardPlay>();
    if (!keys) return o;
    if (engine::Object* f = keys->Focused()) o["focused"] = f->Path();
    o["ring"] = keys->RingShown();
    if (engine::Object* s = keys->Scope()) o["scope"] = s->Path();
    return o;
}

}  // namespace

// The functions are handed over, not their results, so registering reads nothing from the game.
// The names are what a dump is asked for by.
void RegisterGameDumps(engine::ScriptRunner& runner) {
    runner.AddDump("focus", Focus);
    runner.AddDump("state", CurrentState);
    runner.AddDump("slots", Slots);
    runner.AddDump("options", Options);
    runner.AddDump("board", Board);
}
