/*
 * Keeps the player's music, effects, track and language choices in step between the stored
 * settings, the option widgets and the running sound objects. OnCreated fills the language list
 * and applies the stored language; OnStart applies the sound switches and shows the track name. A
 * language pick is stored first and then takes the same InitLanguage path as at creation. That
 * path restyles just the labels gathered by CollectLabels, so labels collected later need another
 * SetText.
 */
#include "app/OptionManager.h"

#include <fmt/format.h>

#include "app/BGM_Sound.h"
#include "app/Global.h"
#include "app/IntroManager.h"
#include "app/LanguageTable.h"
#include "app/Sound_EffectManager.h"
#include "app/UI_Localization_UITEXT.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "persistence/UserInfo.h"

namespace {

// The device languages the game follows without being asked; Malaysia is
// reached only by picking it.
constexpr std::array<std::string_view, 9> kDeviceLanguages = {
    "English",           "Korean", "Japanese",  "Thai", "Indonesian", "ChineseTraditional",
    "ChineseSimplified", "French", "Portuguese"};

}  // namespace

void OptionManager::Show(const engine::Ref<engine::Object>& o, bool shown) {
    if (engine::Object* obj = o.Get()) obj->SetActive(shown);
}

void OptionManager::OnCreated() {
    if (engine::Dropdown* list = _languageDropDown.Get()) {
        // A list that already has entries keeps them. They must follow the order of kLanguages,
        // because SetLanguage turns the entry number straight into a language index.
        if (list->options.empty())
            for (const auto& language : LanguageTable::kLanguages)
                list->options.emplace_back(language.listEntry);
        // The listener holds a Ref and tests it at each call, so it does nothing once the Ref is
        // empty.
        engine::Ref<OptionManager> self(this);
        list->onValueChanged.push_back([self](int) {
            if (OptionManager* options = self.Get()) options->SetLanguage();
        });
    }
    InitLanguage();
}

void OptionManager::OnStart() {
    // Writes both switches back as read, which also settles a value whose
    // guard did not hold.
    Global::BGM_CHK() != 0 ? BGM_OFF() : BGM_ON();
    Global::SFX_CHK() != 0 ? SFX_OFF() : SFX_ON();
    if (engine::TextLabel* label = _ClipText.Get())
        label->text = songName[static_cast<size_t>(BGM_Sound::StoredTrack())];
}

// ---- music and effects ----

void OptionManager::BGM_ON() {
    // The stored flag is inverted: 0 means on and 1 means off, for music and effects alike.
    Global::BGM_CHK(0);
    Show(g_BGM_ON, true);
    Show(g_BGM_OFF, false);
    if (BGM_Sound* music = BGM_Sound::_instance) music->SOUNDBGM_ON();
}

void OptionManager::BGM_OFF() {
    Global::BGM_CHK(1);
    Show(g_BGM_ON, false);
    Show(g_BGM_OFF, true);
    if (BGM_Sound* music = BGM_Sound::_instance) music->SOUNDBGM_OFF();
}

void OptionManager::BGM_ON_OFF() {
    // The stored flag decides the direction, not which of the two widgets is showing.
    Global::BGM_CHK() != 0 ? BGM_ON() : BGM_OFF();
}

void OptionManager::SFX_ON() {
    Global::SFX_CHK(0);
    Show(g_SFX_ON, true);
    Show(g_SFX_OFF, false);
    if (Sound_EffectManager* sound = Sound_EffectManager::_effectSoundManager) sound->SetEffectsOn(true);
}

void OptionManager::SFX_OFF() {
    Global::SFX_CHK(1);
    Show(g_SFX_OFF, true);
    Show(g_SFX_ON, false);
    if (Sound_EffectManager* sound = Sound_EffectManager::_effectSoundManager) sound->SetEffectsOn(false);
}

void OptionManager::SFX_ON_OFF() {
    Global::SFX_CHK() != 0 ? SFX_ON() : SFX_OFF();
}

void OptionManager::BGM_CHANGE_RIGHT() {
    int i = BGM_Sound::StoredTrack() + 1;
    // Wraps past the end: with 5 songs, track 4 is followed by track 0.
    if (i >= static_cast<int>(songName.size())) i = 0;
    ChangeTrack(i);
}

void OptionManager::BGM_CHANGE_LEFT() {
    int i = BGM_Sound::StoredTrack() - 1;
    // Wraps the other way: with 5 songs, going left from track 0 gives 4.
    if (i < 0) i = static_cast<int>(songName.size()) - 1;
    ChangeTrack(i);
}

// The index must lie within songName, which both callers ensure by wrapping. The choice is stored
// even when there is no label or music object.
void OptionManager::ChangeTrack(int i) {
    if (engine::TextLabel* label = _ClipText.Get()) label->text = songName[static_cast<size_t>(i)];
    Global::BGM_INDEX(i);
    // At the music's current volume: with music off the new track plays silently.
    if (BGM_Sound* music = BGM_Sound::_instance) music->SOUNDPLAY_BGM(music->Track(i));
}

// ---- language ----

void OptionManager::InitLanguage() {
    int32_t index = IntroManager::SELECT_LANGUAGE();
    UserInfo::m_iSelectLanguageIndex = index;
    engine::Dropdown* list = _languageDropDown.Get();
    // Chosen from code without telling the listeners: showing the device's
    // language is not a pick and must not fix it.
    auto select = [list](int entry) {
        if (list) list->SetValueWithoutNotify(entry);
    };
    // The device is asked for its language only when index 0 says to follow it; for other indexes
    // the name would be ignored.
    ResolvedLanguage language = ResolveLanguage(index, index == 0 ? engine::Device::LanguageName() : "");
    // Only a damaged store holds another index: English until the player picks.
    if (!language.known)
        engine::Log::Warning(fmt::format("Stored language {} is outside 0 to 10; showing English", index));
    UserInfo::m_szUserLanguage = language.name;
    select(language.entry);
    SetText(UserInfo::m_szUserLanguage);
}

// Turns a stored index into a language name and a list entry. Index 3 gives Japanese at entry 2.
// Index 0 with a French device finds position 7 in kDeviceLanguages, which is also the list entry,
// so both tables must keep the same order. An unlisted device language gives English and still
// counts as known; an index such as 12 gives English with known false, which triggers the caller's
// warning.
OptionManager::ResolvedLanguage OptionManager::ResolveLanguage(int32_t index, const std::string& device) {
    if (const LanguageTable::Language* language = LanguageTable::ByIndex(index))
        return {std::string(language->name), index - 1, true};
    if (index != 0) return {"English", 0, false};
    for (size_t i = 0; i < kDeviceLanguages.size(); ++i)
        if (kDeviceLanguages[i] == device) return {device, static_cast<int>(i), true};
    return {"English", 0, true};
}

std::string OptionManager::LanguageNow() {
    // Before InitLanguage has set the name, it is worked out afresh and not kept.
    if (!UserInfo::m_szUserLanguage.empty()) return UserInfo::m_szUserLanguage;
    return ResolveLanguage(IntroManager::SELECT_LANGUAGE(), engine::Device::LanguageName()).name;
}

void OptionManager::SetLanguage() {
    engine::Dropdown* list = _languageDropDown.Get();
    if (!list) return;
    // Entries count from 0 and stored indexes from 1, so entry 0 stores 1. A pick therefore never
    // stores 0, and the game stops following the device.
    int index = list->Value() + 1;
    UserInfo::m_iSelectLanguageIndex = index;
    // Must come before InitLanguage, which reads the index back from the store.
    IntroManager::SELECT_LANGUAGE(index);
    InitLanguage();
}

std::string OptionManager::FontFor(const std::string& _language) const {
    return FontFor(_language, _KorFont, _DefaultFont);
}

std::string OptionManager::FontFor(const std::string& _language, const std::string& korFont,
                                   const std::string& defaultFont) {
    // Korean and English return here, so the table's face for Korean is not used. For the rest the
    // face is appended: a default font "Sans" gives "SansJP" for Japanese and plain "Sans" for
    // French or an unknown name.
    if (_language == "Korean" || _language == "English") return korFont;
    const LanguageTable::Language* language = LanguageTable::ByName(_language);
    return defaultFont + std::string(language ? language->face : "");
}

void OptionManager::SetText(const std::string& _language) {
    std::string family = FontFor(_language);
    for (auto& ref : _localization_UITEXT) {
        UI_Localization_UITEXT* localized = ref.Get();
        if (!localized) continue;
        localized->SetText();
        // An entry without a label still had its text refreshed above; just the styling is
        // skipped.
        if (engine::TextLabel* label = localized->lbl_Text.Get()) StyleLabel(*label, _language, family);
    }
}

void OptionManager::StyleLabel(engine::TextLabel& label, const std::string& _language,
                               const std::string& family) {
    // The same test as in FontFor. The two must change together, or a font would get the other
    // one's weight.
    bool korFont = _language == "Korean" || _language == "English";
    label.font = family;
    label.style = korFont ? engine::TextStyle::Normal : engine::TextStyle::Bold;
}

void OptionManager::CollectLabels(engine::Object* root) {
    // Starts afresh, so collecting twice adds no duplicates, and a null root leaves the list
    // empty.
    _localization_UITEXT.clear();
    if (!root) return;
    for (UI_Localization_UITEXT* label : root->GetComponentsInChildren<UI_Localization_UITEXT>(true))
        _localization_UITEXT.push_back(label);
}
