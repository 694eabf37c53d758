#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "persistence/Recipe.h"

class SpriteManager;
class UIFrameManager;
class UIManager;

// Pictures that remember what they show. Every capture and share carries the
// recipe of the screen it was taken on; a picture or a .velumi character file
// dropped onto the window (or named by --import) brings it back: a character
// into the editor, a board into the basic studio, a frame into the special
// studio. What cannot be read is refused with a notice and changes nothing,
// and the save slots change only when the player saves.
class RecipeManager : public engine::Component {
public:
    static inline RecipeManager* _instance = nullptr;
    // A file to bring back as soon as the game scene runs (--import).
    static inline std::string m_szPendingImport;

    engine::Ref<SpriteManager> _spriteManager;  // empty: the single model
    engine::Ref<UIManager> _uiManager;          // empty: the single screen manager

    void OnCreated() override;
    void OnUpdate() override;
    void OnDestroyed() override;

    // How many of everything the running game has, for checking recipes.
    static Recipe::Catalogue CatalogueOf(const SpriteManager& model);
    // What the screen shows now; none without a model, or in the special studio before a frame is chosen.
    std::optional<Recipe> Current() const;
    // The text a picture taken now carries, empty when there is none.
    static std::string CurrentText();

    enum class Outcome { Done, Refused, Newer, Elsewhere };
    // Brings a picture or character file back, with a notice when it is refused.
    Outcome ImportFile(const std::string& path);
    Outcome ImportText(std::string_view text, const std::string& from);
    // Shows what the recipe holds on its own screen; Elsewhere (and nothing
    // changed) when the player is in a studio that is not its screen.
    Outcome Apply(const Recipe& recipe);

    // The export button: the editor character into a new .velumi file in the pictures folder.
    void SetCharacterExport();

private:
    SpriteManager* Model() const;
    UIManager* Screens() const;
    void Notice(int row) const;
    void ApplyCharacter(const CharacterSlot& character);
    void ApplyBoard(const Recipe& recipe);
    void ApplyFrame(const Recipe& recipe);
};
