#pragma once

#include <string>
#include <string_view>

// Looks the fixed texts up by row in the language in effect.
class Cs_Localization_UITEXT {
public:
    // Rows run from 1 to this; some hold no text.
    static constexpr int kRowCount = 99;
    // Rows of our own after the last translated one: the editor tab names
    // (one a category, in category order) and the note of the quit question, the
    // notice that this session's changes are not kept, the rows below, then the
    // labels of the screens around the editor (app/LabelRows.h).
    static constexpr int kFirstTabNameRow = 34;
    static constexpr int kQuitNoteRow = 52;
    // Bringing a picture's recipe or a character file back, and writing a character file.
    static constexpr int kImportRefusedRow = 54;
    static constexpr int kImportNewerRow = 55;
    static constexpr int kImportElsewhereRow = 56;
    static constexpr int kExportSavedRow = 57;
    static constexpr int kExportFailedRow = 58;
    static constexpr int kExportButtonRow = 99;
    // The notice that Ctrl+S saved the character, "{0}" standing for the slot.
    static constexpr int kSavedInSlotRow = 95;
    // The share made ready ("{0}" the file), its text on the clipboard ("{0}"
    // the text), and a picture that could not be saved ("{0}" the folder).
    static constexpr int kShareReadyRow = 96;
    static constexpr int kShareTextCopiedRow = 97;
    static constexpr int kCaptureNotSavedRow = 98;

    // The text of the row in the language of UserInfo::m_szUserLanguage.
    static std::string GetGameText(int row);
    // The text of the row in the named language. Names are compared exactly;
    // one that has no column of its own (English, "", German) reads English.
    // A reserved row, an empty cell and a row outside 1..kRowCount give "".
    static std::string_view GetGameText(int row, std::string_view language);
};
