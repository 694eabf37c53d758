#include <gtest/gtest.h>

#include "engine/App.h"

using engine::App;

// A window held upright shows the upright screen letterboxed; a wide one is a
// screen of its own size, so that the game can lay itself out side by side.
TEST(AppWindow, TheScreenFollowsTheWindowOnlyWhenItIsWide) {
    const App::Size upright{1080, 1920};
    struct Case {
        App::Size window, screen;
    };
    for (Case c : {Case{{517, 920}, upright},
                   {{400, 600}, upright},
                   {{900, 900}, upright},
                   {{1200, 700}, {1200, 700}},
                   {{2400, 1400}, {2400, 1400}},
                   {{601, 600}, {601, 600}},
                   {{1200, 0}, upright}}) {
        App::Size got = App::ScreenForWindow(c.window, upright);
        EXPECT_EQ(got, c.screen) << c.window.width << "x" << c.window.height << " gave " << got.width << "x"
                                 << got.height;
    }
}
