#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The app's activity on the Android side; the plug-in's methods are called on
// it by name, without arguments.
class AndroidActivity {
public:
    virtual ~AndroidActivity() = default;
    virtual void Call(std::string_view method) = 0;
};

// The engine's way into the Android runtime. The plug-in answers by sending
// messages to a named object (engine::SendMessage), not through this.
class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;
    // The current activity; null where there is none (the desktop).
    virtual std::shared_ptr<AndroidActivity> CurrentActivity() = 0;

    // The bridge the game uses: the desktop one unless one was set.
    static AndroidBridge& Current();
    static void SetCurrent(std::unique_ptr<AndroidBridge> bridge);
};

// The desktop has no Android activity, so every plug-in call is skipped.
class DesktopAndroidBridge : public AndroidBridge {
public:
    std::shared_ptr<AndroidActivity> CurrentActivity() override { return nullptr; }
};

// For tests: an activity that writes down the methods called on it.
class FakeAndroidActivity : public AndroidActivity {
public:
    void Call(std::string_view method) override { calls.emplace_back(method); }
    std::vector<std::string> calls;
};

class FakeAndroidBridge : public AndroidBridge {
public:
    FakeAndroidBridge() : activity(std::make_shared<FakeAndroidActivity>()) {}
    std::shared_ptr<AndroidActivity> CurrentActivity() override {
        ++lookups;
        return activity;
    }
    std::shared_ptr<FakeAndroidActivity> activity;
    int lookups = 0;
};
