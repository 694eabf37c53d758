#pragma once

#include <functional>

namespace engine {

class Object;

// Builds an object tree under a parent; making a copy of a template calls it.
class Template {
public:
    using Builder = std::function<Object*(Object* parent)>;
    Template() = default;
    Template(Builder build) : build_(std::move(build)) {}
    explicit operator bool() const { return static_cast<bool>(build_); }
    // Builds a copy; its components are created once the whole copy is built.
    Object* Instantiate(Object* parent = nullptr) const;

private:
    Builder build_;
};

}  // namespace engine
