#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {

enum class TextStyle { Normal, Bold, Italic, BoldItalic };
enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A line or block of text drawn inside the object's rectangle. The font names a
// family ("Sans" for the default Noto faces, "SansJP", "SansKR", "SansSC",
// "SansTC", "SansThai"); each run of text is drawn with a face that has its glyphs.
class TextLabel : public Component {
public:
    std::string text;
    std::string font = "Sans";
    int fontSize = 32;
    TextStyle style = TextStyle::Normal;
    Color color = Color::Black();
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = true;
    // Shrinks the text, down to minFontSize, until it fits its rectangle:
    // labels whose text changes with the language.
    bool bestFit = false;
    int minFontSize = 12;
    bool hitTarget = false;
    // A one-line text wider than its rectangle is placed so that its end
    // shows (an edited field shows where the typing goes); a mask above cuts
    // the rest.
    bool keepEnd = false;
};

}  // namespace engine
