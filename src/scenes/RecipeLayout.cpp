/*
 * Adds the RecipeManager to the scene, gives it the character model and the screens, and appends a
 * button for it to the top menu. The menu must already hold its entries, because the new button's
 * place is worked out from the lowest of them.
 */
#include "scenes/RecipeLayout.h"

#include "app/Cs_Localization_UITEXT.h"
#include "app/RecipeManager.h"
#include "app/UIManager.h"
#include "app/UI_Localization_UITEXT.h"
#include "character/SpriteManager.h"
#include "platform/ContentManifest.h"
#include "scenes/LayoutParts.h"

using engine::Object;
using namespace layout;

namespace {

constexpr float kEntryStep = 52;

}  // namespace

void RecipeLayout::Build(Object* scene, const ContentManifest& content, SpriteManager& model,
                         UIManager& screens) {
    auto* recipes = Object::Create("_recipeManager", scene)->AddComponent<RecipeManager>();
    recipes->_spriteManager = &model;
    recipes->_uiManager = &screens;

    // One more entry under the top menu's last one: the menu grows downwards by one step.
    Object* menu = screens.Image_MenuList.Get();
    // Without a menu the component still exists, but it gets no button.
    if (!menu) return;
    // The search starts at the menu's top edge, so an empty menu puts the button one step below
    // that edge.
    float lowest = menu->size.y * 0.5f;
    for (size_t i = 0; i < menu->ChildCount(); ++i)
        if (Object* entry = menu->Child(i)) lowest = std::min(lowest, entry->localPosition.y);
    menu->size.y += kEntryStep;
    menu->localPosition.y -= kEntryStep * 0.5f;
    // The entries keep their place on screen.
    for (size_t i = 0; i < menu->ChildCount(); ++i)
        if (Object* entry = menu->Child(i)) entry->localPosition.y += kEntryStep * 0.5f;
    // The lowest place was read before the entries moved up by half a step, so the same shift is
    // added here: -104 gives -104 - 52 + 26 = -130.
    engine::Picture* b = PictureNode("SetCharacterExport", menu, content.Picture("ui/button"),
                                     {0, lowest - kEntryStep + kEntryStep * 0.5f}, {220, 46}, true);
    engine::TextLabel* title = Label("Title", b->GetObject(), "", {0, 0}, {204, 38}, 26, kInk, true);
    UI_Localization_UITEXT::On(title->GetObject(), Cs_Localization_UITEXT::kExportButtonRow);
    Bind(b->GetObject(), recipes, [](RecipeManager& r) { r.SetCharacterExport(); });
}
