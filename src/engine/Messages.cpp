/*
 * Delivers text messages to components by object name and method name. SendMessage looks the
 * object up in the current world and runs the handler at once, inside the caller's call.
 * PostMessage queues that same call with the world, so its outcome shows only in the log.
 */
#include "engine/Messages.h"

#include <fmt/format.h>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace engine {

bool MessageReceiver::Receive(std::string_view method, const std::string& argument) {
    auto it = methods_.find(method);
    if (it == methods_.end()) return false;
    it->second(argument);
    return true;
}

bool MessageReceiver::HasMethod(std::string_view method) const {
    return methods_.find(method) != methods_.end();
}

void MessageReceiver::AddMethod(std::string name, Method method) {
    // Adding a name again replaces the earlier handler.
    methods_[std::move(name)] = std::move(method);
}

bool SendMessage(std::string_view objectName, std::string_view method, const std::string& argument) {
    // Without a world the message is dropped with no log line.
    if (!World::HasCurrent()) return false;
    Object* target = World::Current().FindObject(objectName);
    if (!target || !target->ActiveInHierarchy()) {
        Log::Warning(fmt::format("Message {} for an object named {} that does not exist; ignored", method,
                                 objectName));
        return false;
    }
    for (const auto& component : target->Components()) {
        auto* receiver = dynamic_cast<MessageReceiver*>(component.get());
        // A component being destroyed is passed over, so a later one with the same method can
        // still answer.
        if (receiver && !component->IsDestroying() && receiver->HasMethod(method))
            return receiver->Receive(method, argument);
    }
    Log::Warning(fmt::format("Object {} has no method {}; message ignored", objectName, method));
    return false;
}

void PostMessage(std::string objectName, std::string method, std::string argument) {
    // The strings are moved into the closure because it runs after this call has returned.
    World::Current().Post([objectName = std::move(objectName), method = std::move(method),
                           argument = std::move(argument)] { SendMessage(objectName, method, argument); });
}

}  // namespace engine
