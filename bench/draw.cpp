// Drawing 1,000 tinted pictures on the 1080x1920 headless screen, against a
// bare loop of the same SDL calls: the renderer's own cost is the ratio.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <random>

#include "engine/Camera.h"
#include "engine/Picture.h"
#include "engine/Renderer.h"
#include "engine/World.h"

using namespace engine;

namespace {

constexpr int kPictures = 1000;

struct Scene {
    World world;
    std::unique_ptr<Renderer> renderer;
    std::vector<SpriteRef> sprites;

    Scene() {
        renderer = Renderer::CreateOffscreen(1080, 1920);
        Object::Create("Camera")->AddComponent<Camera>();
        std::mt19937 rng(7);
        for (int i = 0; i < 8; ++i)
            sprites.push_back(Sprite::Solid("s" + std::to_string(i), 64, 64, 255, 255, 255, 255));
        for (int i = 0; i < kPictures; ++i) {
            Object* o = Object::Create("p");
            o->localPosition = {static_cast<float>(rng() % 680) - 340, static_cast<float>(rng() % 1240) - 620,
                                0};
            o->size = {40, 40};
            auto* p = o->AddComponent<Picture>();
            p->sprite = sprites[i % sprites.size()];
            p->color = {(rng() % 256) / 255.0f, (rng() % 256) / 255.0f, (rng() % 256) / 255.0f, 0.8f};
        }
    }
};

void BM_RendererFrame(benchmark::State& state) {
    Scene scene;
    scene.renderer->DrawFrame(scene.world);
    for (auto _ : state) scene.renderer->DrawFrame(scene.world);
}
BENCHMARK(BM_RendererFrame)->Unit(benchmark::kMillisecond);

// The same clear, colour and alpha mods and copies, with the rectangles worked out beforehand.
void BM_BareSdlLoop(benchmark::State& state) {
    Scene scene;
    SDL_Renderer* sdl = scene.renderer->Sdl();
    std::vector<SDL_Texture*> textures;
    for (const auto& s : scene.sprites) {
        SDL_Texture* t = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 64, 64);
        SDL_UpdateTexture(t, nullptr, s->rgba->data(), 64 * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        textures.push_back(t);
    }
    struct Item {
        SDL_Texture* t;
        SDL_FRect dst;
        Uint8 r, g, b, a;
    };
    std::vector<Item> items;
    float k = 1920.0f / 1280.0f;
    int i = 0;
    for (Object* o : scene.world.Roots()) {
        auto* p = o->GetComponent<Picture>();
        if (!p) continue;
        Vec3 pos = o->localPosition;
        items.push_back({textures[i++ % textures.size()],
                         {540 + pos.x * k - 30, 960 - pos.y * k - 30, 60, 60},
                         static_cast<Uint8>(p->color.r * 255 + 0.5f),
                         static_cast<Uint8>(p->color.g * 255 + 0.5f),
                         static_cast<Uint8>(p->color.b * 255 + 0.5f),
                         static_cast<Uint8>(p->color.a * 255 + 0.5f)});
    }
    for (auto _ : state) {
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, 235, 235, 240, 255);
        SDL_RenderClear(sdl);
        for (const Item& it : items) {
            SDL_SetTextureColorMod(it.t, it.r, it.g, it.b);
            SDL_SetTextureAlphaMod(it.t, it.a);
            SDL_RenderCopyF(sdl, it.t, nullptr, &it.dst);
        }
        SDL_RenderFlush(sdl);
    }
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
}
BENCHMARK(BM_BareSdlLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
