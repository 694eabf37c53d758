#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/TextLabel.h"

// On the root of a speech text box: the text that takes the text colour when the box is made.
class TextBoxPrefeb : public engine::Component {
public:
    engine::Ref<engine::TextLabel> _text;
};
