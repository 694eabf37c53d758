/*
 * Builds a small scene that exercises the engine: a camera, four solid boxes and a text label.
 * Registration hands World a builder; when it runs it makes the objects, and the Spin and Pulse
 * components then animate two of the boxes from their updates.
 */
#include "engine/EngineDemo.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Picture.h"
#include "engine/TextLabel.h"
#include "engine/World.h"

namespace engine {

namespace {

class Spin : public Component {
public:
    float degreesPerSecond = 90;
    // Scaling by the frame time keeps the speed the same at any frame rate: 90 degrees a second is
    // 1.5 degrees in a frame of 1/60 s.
    void OnUpdate() override { GetObject()->localEulerAngles.z += degreesPerSecond * Time::deltaTime(); }
};

class Pulse : public Component {
public:
    // The cosine's -1 to 1 becomes an alpha of 0 to 1, one full fade taking pi seconds; without a
    // Picture nothing happens.
    void OnUpdate() override {
        if (auto* p = GetObject()->GetComponent<Picture>())
            p->color.a = 0.5f + 0.5f * static_cast<float>(std::cos(Time::time() * 2.0));
    }
};

Object* Box(const char* name, Vec3 pos, Vec2 size, Color color) {
    Object* o = Object::Create(name);
    o->localPosition = pos;
    o->size = size;
    auto* p = o->AddComponent<Picture>();
    p->sprite = Sprite::Solid(name, 4, 4);
    p->color = color;
    return o;
}

}  // namespace

void RegisterEngineDemo() {
    World::RegisterScene("EngineDemo", [] {
        Object* cam = Object::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->backgroundColor = {0.96f, 0.93f, 0.90f, 1};

        Box("Backdrop", {0, 120, 0}, {600, 700}, {0.85f, 0.90f, 1.0f, 1});
        Box("Spinner", {-150, 250, 0}, {180, 180}, {0.95f, 0.45f, 0.55f, 1})->AddComponent<Spin>();
        Box("Fader", {150, 250, 0}, {180, 180}, {0.35f, 0.55f, 0.95f, 1})->AddComponent<Pulse>();
        Object* mirrored = Box("Mirrored", {0, -20, 0}, {260, 120}, {0.55f, 0.85f, 0.5f, 1});
        mirrored->localEulerAngles.y = 180;

        Object* line = Object::Create("Greeting");
        line->localPosition = {0, -350, 0};
        line->size = {680, 240};
        auto* text = line->AddComponent<TextLabel>();
        text->text = "Hello · 안녕하세요 · こんにちは · 你好 · สวัสดีครับ";
        text->fontSize = 40;
        text->color = {0.2f, 0.2f, 0.3f, 1};
    });
}

}  // namespace engine
