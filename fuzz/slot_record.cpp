// A save slot as the store hands it back, decoded and painted: onto a studio
// copy (as the slot list and the board do) and into the editor (loading a
// slot). Whatever the record holds, nothing may crash or read out of range.
//
// Input: the slot's values one a line, in the order they are stored: base
// items, lens colours, hair colour, top depth, accessories, extra items.
// A number line that is not a number reads as 0, as a failed guard does.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "character/CharacterFixture.h"
#include "character/CharacterSlot.h"

namespace {

// The character tests' editor scene, built once and reused by every input.
class Scene : public CharacterFixture {
public:
    Scene() {
        engine::Log::SetQuiet(true);
        SetUp();
        copy = BuildCharacterLayers(scene, "Copy");
        copy->_spriteManager = model;
    }
    void TestBody() override {}

    void Paint(const CharacterSlot& slot) {
        copy->SetCharacterImage(slot);
        model->SetCharacter_AccAllReset();
        model->SetCharacter_EtcAllReset();
        editor->SetLoadCharacterImage(slot);
        // Replaced item images go at the end of the frame.
        world.Step();
        engine::Log::ClearCaptured();
    }

    CharacterImage* copy = nullptr;
};

int Number(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Scene scene;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> lines;
    while (lines.size() < 6) {
        size_t end = input.find('\n');
        lines.push_back(input.substr(0, end));
        if (end == std::string_view::npos) break;
        input.remove_prefix(end + 1);
    }
    lines.resize(6);

    CharacterSlot slot =
        CharacterSlot::Decode(1, lines[0], lines[1], Number(lines[2]), Number(lines[3]), lines[4], lines[5]);
    scene.Paint(slot);
    return 0;
}
