#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Dropdown.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/TextLabel.h"

class UI_Localization_UITEXT;

// The options: music and effect switches, the music track, the display
// language. It sits on an object that is active from the start of the game
// scene (the window itself may be hidden): it alone settles the language and
// fills the fixed labels.
class OptionManager : public engine::Component {
public:
    // The on and off marks of the two switches.
    engine::Ref<engine::Object> g_BGM_ON;
    engine::Ref<engine::Object> g_BGM_OFF;
    engine::Ref<engine::Object> g_SFX_ON;
    engine::Ref<engine::Object> g_SFX_OFF;
    // The track titles, quotation marks included.
    std::array<std::string, 3> songName = {"\"Memo\"", "\"Clockwise\"", "\"Come Listen With Me\""};
    engine::Ref<engine::TextLabel> _ClipText;

    // Every fixed label of the game scene, refilled in this order.
    std::vector<engine::Ref<UI_Localization_UITEXT>> _localization_UITEXT;
    // Font families: English and Korean are drawn in the Korean face, the
    // other languages in the default font, whose CJK face follows the language.
    static constexpr const char* kKorFont = "SansKR";
    static constexpr const char* kDefaultFont = "Sans";
    std::string _KorFont = kKorFont;
    std::string _DefaultFont = kDefaultFont;
    // Ten entries in language-index order (entry = index - 1).
    engine::Ref<engine::Dropdown> _languageDropDown;

    void OnCreated() override;
    void OnStart() override;

    void BGM_ON();
    void BGM_OFF();
    void BGM_ON_OFF();
    void SFX_ON();
    void SFX_OFF();
    void SFX_ON_OFF();
    void BGM_CHANGE_RIGHT();
    void BGM_CHANGE_LEFT();

    // Settles the language from the stored choice (or the device) and refills
    // every label.
    void InitLanguage();
    // The language list's choice: stores it and applies it.
    void SetLanguage();
    // Refills every label for the named language, with its font and style.
    void SetText(const std::string& _language);

    // The family a label of this language is drawn with.
    std::string FontFor(const std::string& _language) const;
    static std::string FontFor(const std::string& _language, const std::string& korFont,
                               const std::string& defaultFont);
    // Gives a label of the language its family and style.
    static void StyleLabel(engine::TextLabel& label, const std::string& _language, const std::string& family);

    // What InitLanguage settles for a stored index and the device's language:
    // the language name and its list entry; known is false for an index no
    // language has (English then).
    struct ResolvedLanguage {
        std::string name;
        int entry = 0;
        bool known = true;
    };
    static ResolvedLanguage ResolveLanguage(int32_t index, const std::string& device);
    // The language in effect, or, before the game scene has settled one, the
    // one it will settle: for the labels of the intro.
    static std::string LanguageNow();
    // Finds every fixed label under the root, in drawing order.
    void CollectLabels(engine::Object* root);

private:
    void ChangeTrack(int index);
    static void Show(const engine::Ref<engine::Object>& o, bool shown);
};
