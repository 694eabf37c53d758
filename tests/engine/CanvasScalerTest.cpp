/*
 * Checks the canvas scale against a 720 x 1280 reference, from width only to height only.
 */
#include <gtest/gtest.h>

#include "engine/CanvasScaler.h"
#include "engine/World.h"

using namespace engine;

TEST(CanvasScaler, BlendsWidthAndHeightFitsInLogSpace) {
    struct ScaleCase {
        int w, h;
        float match;
        float expected;
    };
    const ScaleCase cases[] = {
        {720, 1280, 0, 1},          {1080, 1920, 0, 1.5f}, {1080, 1920, 1, 1.5f},
        {1536, 2048, 0, 2.133333f}, {1536, 2048, 1, 1.6f}, {1536, 2048, 0.75f, 1.7194f},
        {1440, 640, 0.5f, 1},       {1440, 640, 2, 0.5f},  // the match is held to 0..1
    };
    World world;
    auto* scaler = Object::Create("canvas")->AddComponent<CanvasScaler>();
    // For 1536 x 2048 at 0.75 the logarithms of 2.1333 and 1.6 are blended, giving 1.7194;
    // blending the factors themselves would give 1.7333.
    for (const auto& c : cases) {
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler->ScaleFactor(c.w, c.h), c.expected, 1e-3)
            << c.w << "x" << c.h << " match " << c.match;
    }
}
