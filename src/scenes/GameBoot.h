#pragma once

#include <functional>
#include <string>

// Starting and ending a run of the game, shared by the window, the headless
// runs, the scenario runner and the tests.
class GameBoot {
public:
    // Opens the store (an empty path: the player's store file), registers
    // the scenes and loads the first one, the intro. prepare runs once the
    // store is open, before anything has read it (scenario scripts store
    // their starting values there).
    static void Start(const std::string& storePath = "", const std::function<void()>& prepare = {});
    // Presses the intro's start button if it is showing; false otherwise.
    static bool PressStart();
    // Runs frames, pressing the start button as soon as it shows, until the
    // game scene is on (true) or maxFrames have run (false). For the demo,
    // the benchmarks and the tests, which all begin in the game scene.
    static bool EnterGame(const std::function<void()>& frame, int maxFrames = 10 * 45);
    // Ends every object of the run and leaves a memory store current, so
    // nothing writes to the store file once it is closed.
    static void Stop();
    // Dresses the editor character in a fixed sample outfit (the headless
    // demo and the editor benchmark); false when there is no character model.
    static bool DressSample();
};
