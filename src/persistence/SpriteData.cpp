/*
 * Moves character records between the editor's model, the slot arrays in memory and the guarded
 * store. One generic setter and two generic getters serve all eight value families, finding a
 * slot's accessor in tables built from the key lists. A save copies the model first and then
 * writes the values inside one store group; a delete tells its subscribers midway and then writes
 * the rest of the empty record. LoadAllSlots has to run before play relies on the arrays, since
 * the plain getters and the search for an empty slot look only there.
 */
#include "persistence/SpriteData.h"

#include <algorithm>

#include "character/CharacterTables.h"
#include "character/SpriteManager.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "persistence/GuardedStore.h"

// The accessors: each reads or writes its own key.
#define VELUMI_DEFINE_SLOT_ACCESSORS(P, T, NN) VELUMI_DEFINE_KEY(SpriteData, GuardedStore, P##_##NN, T)
// Two macro levels: the family list calls this once per prefix, and the number list then calls the
// accessor macro for each number, so CHAR_SAVE_NAME gives CHAR_SAVE_NAME_01 to CHAR_SAVE_NAME_40.
// The number is only pasted into a name, so the leading zero of 08 does not make it an octal
// literal.
#define VELUMI_DEFINE_SLOT_FAMILY(P, T) VELUMI_SLOT_NUMBERS(VELUMI_DEFINE_SLOT_ACCESSORS, P, T)
VELUMI_SLOT_FAMILIES(VELUMI_DEFINE_SLOT_FAMILY)
#undef VELUMI_DEFINE_SLOT_FAMILY
#undef VELUMI_DEFINE_SLOT_ACCESSORS

std::array<std::string, SpriteData::kSlotCount + 1> SpriteData::m_CharSaveName;
// Slot state: 1 is full, 0 is empty. Until something is loaded or set the entries are 0, so every
// slot looks empty.
std::array<int32_t, SpriteData::kSlotCount + 1> SpriteData::m_iCharacterSaveSlot{};
std::array<std::string, SpriteData::kSlotCount + 1> SpriteData::m_PartsBaseSave;
std::array<std::string, SpriteData::kSlotCount + 1> SpriteData::m_PartsAccSave;
std::array<std::string, SpriteData::kSlotCount + 1> SpriteData::m_PartsEtcSave;
std::array<std::string, SpriteData::kSlotCount + 1> SpriteData::m_PartsSave_LensColor;
std::array<int32_t, SpriteData::kSlotCount + 1> SpriteData::m_PartsSave_HairColor{};
std::array<int32_t, SpriteData::kSlotCount + 1> SpriteData::m_PartsSave_TopDepth{};
std::vector<std::pair<int, SpriteData::SlotDeletedHandler>> SpriteData::s_slotDeletedHandlers;
// Numbers start at 1, which leaves -1 free to mean "no subscription", as UICharacterList uses it.
int SpriteData::s_nextSubscription = 1;

namespace {

// Per family, its accessors by slot number - 1.
template <typename Value, typename Arg>
struct SlotFamily {
    // Function pointers let a slot number known only at run time pick its key: slot 7 uses entry
    // 6.
    std::array<Value (*)(), SpriteData::kSlotCount> read;
    std::array<void (*)(Arg), SpriteData::kSlotCount> write;
};

// Reader and writer share one name, so the cast to the exact function type is what selects the
// overload.
#define VELUMI_SLOT_READER(P, T, NN) static_cast<VELUMI_KEY_VALUE_##T (*)()>(&SpriteData::P##_##NN),
#define VELUMI_SLOT_WRITER(P, T, NN) static_cast<void (*)(VELUMI_KEY_ARG_##T)>(&SpriteData::P##_##NN),
// Entries follow the order of the number list, which must run from 01 upwards without a gap. Too
// many entries would not compile, but too few would leave null pointers at the end, so the list
// and kSlotCount have to change together.
#define VELUMI_SLOT_FAMILY_TABLE(P, T)                                    \
    constexpr SlotFamily<VELUMI_KEY_VALUE_##T, VELUMI_KEY_ARG_##T> k_##P{ \
        {VELUMI_SLOT_NUMBERS(VELUMI_SLOT_READER, P, T)}, {VELUMI_SLOT_NUMBERS(VELUMI_SLOT_WRITER, P, T)}};
VELUMI_SLOT_FAMILIES(VELUMI_SLOT_FAMILY_TABLE)
#undef VELUMI_SLOT_FAMILY_TABLE
#undef VELUMI_SLOT_WRITER
#undef VELUMI_SLOT_READER

bool IsSlot(int slot) {
    return slot >= 1 && slot <= SpriteData::kSlotCount;
}

// Index into the value arrays, whose entry 0 is unused: slot 40 is entry 40 there, but entry 39 in
// an accessor table. The range is not checked here, so callers check the slot first.
size_t Entry(int slot) {
    return static_cast<size_t>(slot);
}

// Returns void so that a void caller can log and leave in one return statement.
void LogBadSlot(const char* operation, int slot) {
    engine::Log::Warning(std::string(operation) + ": no save slot " + std::to_string(slot) + ", ignored");
}

// The shared body of the setters. A bad slot is refused before either copy changes; otherwise the
// array and the store get the same value, which keeps them in step without a reload.
template <typename Value, typename Arg, typename Input>
void SetValue(const char* operation, std::array<Value, SpriteData::kSlotCount + 1>& values,
              const SlotFamily<Value, Arg>& family, int slot, Input value) {
    if (!IsSlot(slot)) return LogBadSlot(operation, slot);
    values[Entry(slot)] = Value(value);
    family.write[Entry(slot) - 1](value);
}

// The shared body of the plain getters: reads memory only. A bad slot gives 0 or the empty text,
// so a caller can't tell it from an empty value except by the log.
template <typename Value>
Value GetValue(const char* operation, const std::array<Value, SpriteData::kSlotCount + 1>& values, int slot) {
    if (!IsSlot(slot)) {
        LogBadSlot(operation, slot);
        return Value{};
    }
    return values[Entry(slot)];
}

// The shared body of the Temp readers: calls the key's accessor and leaves the array as it was.
// Copying the result into the array is up to the caller, as LoadAllSlots does.
template <typename Value, typename Arg>
Value GetStored(const char* operation, const SlotFamily<Value, Arg>& family, int slot) {
    if (!IsSlot(slot)) {
        LogBadSlot(operation, slot);
        return Value{};
    }
    return family.read[Entry(slot) - 1]();
}

// The comma goes before each value but the first, so there is none at the end: 3, 0, 12 becomes
// "3,0,12" and a single 5 becomes "5".
std::string Join(std::span<const int32_t> values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(values[i]);
    }
    return text;
}

// CurrentCharacter::base has a fixed 16 entries and std::copy checks no bounds, so a new base
// category must stop the build here until the record is widened.
static_assert(kBasePartsCount == 16, "a base record holds one item per base category");

// What a save writes: the character being edited, copied out of the model.
struct CurrentCharacter {
    std::array<int32_t, 16> base{};
    std::vector<int32_t> acc;
    std::vector<int32_t> etc;
    std::array<int32_t, 2> lensColor{};
    int32_t hairColor = 0;
    int32_t topDepth = 0;
};

// Takes copies, so the values written by a save no longer depend on the model.
CurrentCharacter ReadCurrentCharacter() {
    CurrentCharacter current;
    std::copy(SpriteManager::m_iCurrentBasePartsIndex.begin(), SpriteManager::m_iCurrentBasePartsIndex.end(),
              current.base.begin());
    current.acc.assign(SpriteManager::lst_iCurrentAccPartsIndex.begin(),
                       SpriteManager::lst_iCurrentAccPartsIndex.end());
    current.etc.assign(SpriteManager::lst_iCurrentEtcPartsIndex.begin(),
                       SpriteManager::lst_iCurrentEtcPartsIndex.end());
    std::copy(SpriteManager::m_iCurrentLensColor.begin(), SpriteManager::m_iCurrentLensColor.end(),
              current.lensColor.begin());
    current.hairColor = SpriteManager::m_iCurrentHairColor;
    // Only the top depth belongs to the model object; the other values are static and can be read
    // without one. A save therefore goes ahead without a model, with depth 0.
    if (SpriteManager::_incetance != nullptr) {
        current.topDepth = SpriteManager::_incetance->iClothTopDepthState;
    } else {
        engine::Log::Warning("Saving a character without the character model; top depth saved as 0");
    }
    return current;
}

}  // namespace

// From here on each value has three methods: a setter for both copies, a getter for the array and
// a Temp reader for the store. The text passed as the operation is the method's name as it appears
// in the log.
void SpriteData::SetNameData(int _slotIndex, std::string_view _stringData) {
    SetValue("SetNameData", m_CharSaveName, k_CHAR_SAVE_NAME, _slotIndex, _stringData);
}
std::string SpriteData::GetNameData(int _slotIndex) {
    return GetValue("GetNameData", m_CharSaveName, _slotIndex);
}
std::string SpriteData::GetTempNameData(int _slotIndex) {
    return GetStored("GetTempNameData", k_CHAR_SAVE_NAME, _slotIndex);
}

// Changes the state alone. Whoever marks a slot full or empty must write the matching values too,
// as SetCharacterSave and SetCharacterDelete do.
void SpriteData::SetCharacterSaveSlot(int _slotIndex, int32_t _slotStatus) {
    SetValue("SetCharacterSaveSlot", m_iCharacterSaveSlot, k_CHAR_SAVE_SLOT, _slotIndex, _slotStatus);
}
int32_t SpriteData::GetCharacterSaveSlot(int _slotIndex) {
    return GetValue("GetCharacterSaveSlot", m_iCharacterSaveSlot, _slotIndex);
}
int32_t SpriteData::GetTempCharacterSaveSlot(int _slotIndex) {
    return GetStored("GetTempCharacterSaveSlot", k_CHAR_SAVE_SLOT, _slotIndex);
}

// Stores the text as given, without checking that it is a list of numbers; SetSaveParts builds it
// from item numbers.
void SpriteData::SetPartsData(int _slotIndex, std::string_view _partsData) {
    SetValue("SetPartsData", m_PartsBaseSave, k_PARTS_BASE_SAVE, _slotIndex, _partsData);
}
std::string SpriteData::GetPartsData(int _slotIndex) {
    return GetValue("GetPartsData", m_PartsBaseSave, _slotIndex);
}
std::string SpriteData::GetTempPartsData(int _slotIndex) {
    return GetStored("GetTempPartsData", k_PARTS_BASE_SAVE, _slotIndex);
}

void SpriteData::SetPartsData_ACC(int _slotIndex, std::string_view _partsData) {
    SetValue("SetPartsData_ACC", m_PartsAccSave, k_PARTS_ACC_SAVE, _slotIndex, _partsData);
}
std::string SpriteData::GetPartsData_ACC(int _slotIndex) {
    return GetValue("GetPartsData_ACC", m_PartsAccSave, _slotIndex);
}
std::string SpriteData::GetTempPartsData_ACC(int _slotIndex) {
    return GetStored("GetTempPartsData_ACC", k_PARTS_ACC_SAVE, _slotIndex);
}

void SpriteData::SetPartsData_ETC(int _slotIndex, std::string_view _partsData) {
    SetValue("SetPartsData_ETC", m_PartsEtcSave, k_PARTS_ETC_SAVE, _slotIndex, _partsData);
}
std::string SpriteData::GetPartsData_ETC(int _slotIndex) {
    return GetValue("GetPartsData_ETC", m_PartsEtcSave, _slotIndex);
}
std::string SpriteData::GetTempPartsData_ETC(int _slotIndex) {
    return GetStored("GetTempPartsData_ETC", k_PARTS_ETC_SAVE, _slotIndex);
}

void SpriteData::SetLensColorData(int _slotIndex, std::string_view _colorData) {
    SetValue("SetLensColorData", m_PartsSave_LensColor, k_PARTS_SAVE_LENSCOLOR, _slotIndex, _colorData);
}
std::string SpriteData::GetLensColorData(int _slotIndex) {
    return GetValue("GetLensColorData", m_PartsSave_LensColor, _slotIndex);
}
std::string SpriteData::GetTempLensColorData(int _slotIndex) {
    return GetStored("GetTempLensColorData", k_PARTS_SAVE_LENSCOLOR, _slotIndex);
}

void SpriteData::SetHairColorData(int _slotIndex, int32_t _colorData) {
    SetValue("SetHairColorData", m_PartsSave_HairColor, k_PARTS_SAVE_HAIRCOLOR, _slotIndex, _colorData);
}
int32_t SpriteData::GetHairColorData(int _slotIndex) {
    return GetValue("GetHairColorData", m_PartsSave_HairColor, _slotIndex);
}
int32_t SpriteData::GetTempHairColorData(int _slotIndex) {
    return GetStored("GetTempHairColorData", k_PARTS_SAVE_HAIRCOLOR, _slotIndex);
}

void SpriteData::SetTopDepthData(int _slotIndex, int32_t _depthData) {
    SetValue("SetTopDepthData", m_PartsSave_TopDepth, k_DEPTH_SAVE_TOP, _slotIndex, _depthData);
}
int32_t SpriteData::GetTopDepthData(int _slotIndex) {
    return GetValue("GetTopDepthData", m_PartsSave_TopDepth, _slotIndex);
}
int32_t SpriteData::GetTempTopDepthData(int _slotIndex) {
    return GetStored("GetTempTopDepthData", k_DEPTH_SAVE_TOP, _slotIndex);
}

// The list forms only build the text and pass it on, so the slot check, the array and the store
// are handled by the text setter below them.
void SpriteData::SetSaveParts(int _slotIndex, std::span<const int32_t> _itemIndex) {
    SetPartsData(_slotIndex, Join(_itemIndex));
}
void SpriteData::SetSaveParts_ACC(int _slotIndex, std::span<const int32_t> lst_itemIndex) {
    SetPartsData_ACC(_slotIndex, Join(lst_itemIndex));
}
void SpriteData::SetSaveParts_ETC(int _slotIndex, std::span<const int32_t> lst_itemIndex) {
    SetPartsData_ETC(_slotIndex, Join(lst_itemIndex));
}
void SpriteData::SetSaveLensColor(int _slotIndex, std::span<const int32_t> _colorIndex) {
    SetLensColorData(_slotIndex, Join(_colorIndex));
}

// Searches the array upwards, so a slot freed by a delete is used again before higher ones: with
// 1, 2 and 4 full it returns 3. Only a state of exactly 0 counts as empty.
int SpriteData::GetPossibleCharacterSlot() {
    for (int slot = 1; slot <= kSlotCount; ++slot)
        if (m_iCharacterSaveSlot[Entry(slot)] == 0) return slot;
    return -1;
}

// When all slots are full the search gives -1, which fails the slot check and is handed straight
// back to the caller.
int SpriteData::SetCharacterSave() {
    const int slot = GetPossibleCharacterSlot();
    if (!IsSlot(slot)) return slot;
    SetCharacterSave(slot);
    return slot;
}

// Checking the slot here gives one warning for a bad number, where the seven setters below would
// each log their own. An old record in the slot is replaced without asking.
void SpriteData::SetCharacterSave(int _saveSlotIndex) {
    if (!IsSlot(_saveSlotIndex)) return LogBadSlot("SetCharacterSave", _saveSlotIndex);
    const CurrentCharacter current = ReadCurrentCharacter();
    // A crash must leave the slot wholly old or wholly new.
    engine::StoreGroup group(engine::KeyValueStore::Current());
    SetCharacterSaveSlot(_saveSlotIndex, 1);
    SetSaveParts(_saveSlotIndex, current.base);
    SetSaveParts_ACC(_saveSlotIndex, current.acc);
    SetSaveParts_ETC(_saveSlotIndex, current.etc);
    SetSaveLensColor(_saveSlotIndex, current.lensColor);
    SetHairColorData(_saveSlotIndex, current.hairColor);
    SetTopDepthData(_saveSlotIndex, current.topDepth);
}

// Puts the empty record back into a slot, whether it was full or not. The name goes first because
// handlers read it; the state goes last, so while they run the slot still has its old state and
// parts.
void SpriteData::SetCharacterDelete(int _slotIndex) {
    if (!IsSlot(_slotIndex)) return LogBadSlot("SetCharacterDelete", _slotIndex);
    engine::StoreGroup group(engine::KeyValueStore::Current());
    SetNameData(_slotIndex, kDefaultName);
    // A handler may subscribe or unsubscribe while it runs.
    const auto handlers = s_slotDeletedHandlers;
    // The loop runs over the copy, so a handler added during the delete is first called at the
    // next one, and one removed during it is still called this time.
    for (const auto& [subscription, handler] : handlers) handler(_slotIndex);
    SetSaveParts(_slotIndex, CharacterTables::kEmptySlotBase);
    SetSaveLensColor(_slotIndex, CharacterTables::kEmptySlotLensColor);
    SetPartsData_ACC(_slotIndex, "");
    SetPartsData_ETC(_slotIndex, "");
    SetHairColorData(_slotIndex, CharacterTables::kEmptySlotHairColor);
    SetTopDepthData(_slotIndex, CharacterTables::kEmptySlotTopDepth);
    SetCharacterSaveSlot(_slotIndex, 0);
}

// Writes the same values as SetCharacterDelete but calls no handlers. It has no slot check of its
// own; both callers stay within 1 to 40. The group is per slot, so a set-up that is cut short
// leaves whole records behind.
void SpriteData::SetDefaultRecord(int _slotIndex) {
    engine::StoreGroup group(engine::KeyValueStore::Current());
    SetNameData(_slotIndex, kDefaultName);
    SetSaveParts(_slotIndex, CharacterTables::kEmptySlotBase);
    SetPartsData_ACC(_slotIndex, "");
    SetPartsData_ETC(_slotIndex, "");
    SetSaveLensColor(_slotIndex, CharacterTables::kEmptySlotLensColor);
    SetHairColorData(_slotIndex, CharacterTables::kEmptySlotHairColor);
    SetTopDepthData(_slotIndex, CharacterTables::kEmptySlotTopDepth);
    SetCharacterSaveSlot(_slotIndex, 0);
}

// Judges each slot by its stored state, not by the array, which may not be filled yet at first
// start. A kept slot's array entries are left alone, so LoadAllSlots is still needed to bring them
// in.
void SpriteData::SetDefaultAllSlots() {
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        // On a fresh store every state reads 0. A full slot here means the
        // first-run flag itself was lost or damaged, not that the game is new:
        // wiping it would throw away a saved character.
        if (GetTempCharacterSaveSlot(slot) == 1) {
            engine::Log::Warning("First-run set-up found save slot " + std::to_string(slot) +
                                 " full; keeping it");
            continue;
        }
        SetDefaultRecord(slot);
    }
}

void SpriteData::SetDefaultSlots21To40() {
    for (int slot = 21; slot <= kSlotCount; ++slot) {
        // Brings the stored state into the array before testing it. For a full slot this is the
        // only array entry filled here; the others still have to come from LoadAllSlots.
        m_iCharacterSaveSlot[Entry(slot)] = GetTempCharacterSaveSlot(slot);
        if (m_iCharacterSaveSlot[Entry(slot)] != 1) SetDefaultRecord(slot);
    }
}

// Overwrites every array entry from 1 to 40 and writes nothing to the store. The state is copied
// as stored, even if it is neither 0 nor 1.
void SpriteData::LoadAllSlots() {
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const size_t i = Entry(slot);
        m_CharSaveName[i] = GetTempNameData(slot);
        m_PartsBaseSave[i] = GetTempPartsData(slot);
        m_PartsAccSave[i] = GetTempPartsData_ACC(slot);
        m_PartsEtcSave[i] = GetTempPartsData_ETC(slot);
        m_PartsSave_LensColor[i] = GetTempLensColorData(slot);
        m_PartsSave_HairColor[i] = GetTempHairColorData(slot);
        m_iCharacterSaveSlot[i] = GetTempCharacterSaveSlot(slot);
        m_PartsSave_TopDepth[i] = GetTempTopDepthData(slot);
    }
}

// The returned number is the only way to remove the handler again, so the subscriber must keep it.
// Numbers are not reused after an unsubscribe.
int SpriteData::SubscribeSlotDeleted(SlotDeletedHandler handler) {
    const int subscription = s_nextSubscription++;
    s_slotDeletedHandlers.emplace_back(subscription, std::move(handler));
    return subscription;
}

// A number that is not in the list removes nothing, so calling this twice does no harm.
void SpriteData::UnsubscribeSlotDeleted(int subscription) {
    std::erase_if(s_slotDeletedHandlers, [&](const auto& entry) { return entry.first == subscription; });
}
