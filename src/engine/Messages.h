#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// A component that takes messages by method name, with one text argument: how
// outside code that knows only names (a native plug-in) reaches the game. The
// component lists its methods once, when it is made.
class MessageReceiver {
public:
    using Method = std::function<void(const std::string& argument)>;
    virtual ~MessageReceiver() = default;

    // Runs the method; false when this receiver has none by that name.
    bool Receive(std::string_view method, const std::string& argument);
    bool HasMethod(std::string_view method) const;

protected:
    void AddMethod(std::string name, Method method);

private:
    std::map<std::string, Method, std::less<>> methods_;
};

// Finds the active object named `objectName` (the scene, then the objects kept
// across scenes) and calls `method` on the first of its components that has
// it. An unknown object or method is logged and ignored; false then.
bool SendMessage(std::string_view objectName, std::string_view method, const std::string& argument);

// The same from any thread: the message is delivered on the main thread at the
// start of the next frame.
void PostMessage(std::string objectName, std::string method, std::string argument);

}  // namespace engine
