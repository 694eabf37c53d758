#pragma once

// The intro scene "Intro", the first scene of a run: one of two intro
// pictures, the start button, and the objects kept for the whole run (the
// global state that prepares the save slots, the music player, the effect
// players).
class IntroScene {
public:
    static constexpr const char* kName = "Intro";
    // Registers the scene with the world's scene list (once per run is enough).
    static void Register();

    // Effect players the click sounds take turns on.
    static constexpr int kEffectPlayers = 4;
};
