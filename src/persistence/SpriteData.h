#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "persistence/SlotKeyTable.h"

// The 40 save slots. Every value lives in the guarded store under its own key
// and in the arrays below, which screens and studios read during play; the
// store is read back only at start. Arrays are indexed by slot number 1 to 40
// (entry 0 is unused).
class SpriteData {
public:
    static constexpr int kSlotCount = 40;
    static constexpr bool IsSlotNumber(int _slotIndex) { return _slotIndex >= 1 && _slotIndex <= kSlotCount; }

    static std::array<std::string, kSlotCount + 1> m_CharSaveName;
    static std::array<int32_t, kSlotCount + 1> m_iCharacterSaveSlot;
    static std::array<std::string, kSlotCount + 1> m_PartsBaseSave;
    static std::array<std::string, kSlotCount + 1> m_PartsAccSave;
    static std::array<std::string, kSlotCount + 1> m_PartsEtcSave;
    static std::array<std::string, kSlotCount + 1> m_PartsSave_LensColor;
    static std::array<int32_t, kSlotCount + 1> m_PartsSave_HairColor;
    static std::array<int32_t, kSlotCount + 1> m_PartsSave_TopDepth;

    // The name of an empty slot; its values are CharacterTables' empty slot record.
    static constexpr std::string_view kDefaultName = "Name";

    // Setters write the array, then the store; getters read the array; the
    // Temp readers read the store (0 or the empty text outside 1 to 40).
    static void SetNameData(int _slotIndex, std::string_view _stringData);
    static std::string GetNameData(int _slotIndex);
    static std::string GetTempNameData(int _slotIndex);
    static void SetCharacterSaveSlot(int _slotIndex, int32_t _slotStatus);
    static int32_t GetCharacterSaveSlot(int _slotIndex);
    static int32_t GetTempCharacterSaveSlot(int _slotIndex);
    static void SetPartsData(int _slotIndex, std::string_view _partsData);
    static std::string GetPartsData(int _slotIndex);
    static std::string GetTempPartsData(int _slotIndex);
    static void SetPartsData_ACC(int _slotIndex, std::string_view _partsData);
    static std::string GetPartsData_ACC(int _slotIndex);
    static std::string GetTempPartsData_ACC(int _slotIndex);
    static void SetPartsData_ETC(int _slotIndex, std::string_view _partsData);
    static std::string GetPartsData_ETC(int _slotIndex);
    static std::string GetTempPartsData_ETC(int _slotIndex);
    static void SetLensColorData(int _slotIndex, std::string_view _colorData);
    static std::string GetLensColorData(int _slotIndex);
    static std::string GetTempLensColorData(int _slotIndex);
    static void SetHairColorData(int _slotIndex, int32_t _colorData);
    static int32_t GetHairColorData(int _slotIndex);
    static int32_t GetTempHairColorData(int _slotIndex);
    static void SetTopDepthData(int _slotIndex, int32_t _depthData);
    static int32_t GetTopDepthData(int _slotIndex);
    static int32_t GetTempTopDepthData(int _slotIndex);

    // Values joined by "," in order; an empty list is the empty text.
    static void SetSaveParts(int _slotIndex, std::span<const int32_t> _itemIndex);
    static void SetSaveParts_ACC(int _slotIndex, std::span<const int32_t> lst_itemIndex);
    static void SetSaveParts_ETC(int _slotIndex, std::span<const int32_t> lst_itemIndex);
    static void SetSaveLensColor(int _slotIndex, std::span<const int32_t> _colorIndex);

    // Lowest empty slot number, or -1 when all are full.
    static int GetPossibleCharacterSlot();
    // Saves the current character into the lowest empty slot and returns it;
    // -1 and nothing written when all are full.
    static int SetCharacterSave();
    // Saves the current character into the slot, empty or full. The name stays.
    static void SetCharacterSave(int _saveSlotIndex);
    static void SetCharacterDelete(int _slotIndex);

    // First start: every slot gets the empty record. One that reads full is
    // kept (with a log line): only a damaged first-run flag brings us here then.
    static void SetDefaultAllSlots();
    // Stores from before slots 21 to 40 existed: those that are not full get
    // the empty record.
    static void SetDefaultSlots21To40();
    // Fills the arrays from the store.
    static void LoadAllSlots();

    // Called with the slot number during a delete, once the name is back to
    // "Name", so that the slot list's entry can show it.
    using SlotDeletedHandler = std::function<void(int _slotIndex)>;
    static int SubscribeSlotDeleted(SlotDeletedHandler handler);
    static void UnsubscribeSlotDeleted(int subscription);

    // One pair of accessors per stored key (CHAR_SAVE_NAME_01 ...), reading and
    // writing it through the guarded store.
#define VELUMI_DECLARE_SLOT_ACCESSORS(P, T, NN) VELUMI_DECLARE_KEY(, , P##_##NN, T)
#define VELUMI_DECLARE_SLOT_FAMILY(P, T) VELUMI_SLOT_NUMBERS(VELUMI_DECLARE_SLOT_ACCESSORS, P, T)
    VELUMI_SLOT_FAMILIES(VELUMI_DECLARE_SLOT_FAMILY)
#undef VELUMI_DECLARE_SLOT_FAMILY
#undef VELUMI_DECLARE_SLOT_ACCESSORS

private:
    static void SetDefaultRecord(int _slotIndex);

    static std::vector<std::pair<int, SlotDeletedHandler>> s_slotDeletedHandlers;
    static int s_nextSubscription;
};
