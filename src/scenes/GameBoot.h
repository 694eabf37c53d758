#pragma once

#include <string>

// Starting and ending a run of the game, shared by the window, the headless
// runs, the scenario runner and the tests.
class GameBoot {
public:
    // Opens the store (an empty path: the player's store file), makes the
    // objects kept for the whole run (the global state, which prepares the
    // save slots, and the effect sounds), registers the scenes and loads the
    // first one.
    static void Start(const std::string& storePath = "");
    // Ends every object of the run and leaves a memory store current, so
    // nothing writes to the store file once it is closed.
    static void Stop();
    // Dresses the editor character in a fixed sample outfit (the headless
    // demo and the editor benchmark); false when there is no character model.
    static bool DressSample();

    // Effect players the click sounds take turns on.
    static constexpr int kEffectPlayers = 4;
};
