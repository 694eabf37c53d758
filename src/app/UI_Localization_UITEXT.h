#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/TextLabel.h"

namespace engine {
class Object;
}

// A fixed label that shows one row of the text table. The options component
// refills every such label of the game scene when the language changes; put
// one on each fixed label when laying a screen out:
//   UI_Localization_UITEXT::On(labelObject, 20);
class UI_Localization_UITEXT : public engine::Component {
public:
    engine::Ref<engine::TextLabel> lbl_Text;
    int index = 0;  // the text row, 1-based

    // Sets the label to its row in the language in effect.
    void SetText();

    // Adds the component to an object carrying a TextLabel (added when it has
    // none), fills it in the language in effect and returns it.
    static UI_Localization_UITEXT* On(engine::Object* labelObject, int row);
};
