/*
 * Appends a line of the form tag:hook to a vector the test supplies, so that several recorders
 * sharing one vector leave a single sequence to compare. Updates are noted only once logUpdates is
 * set, and the pointer hooks asked for are whatever mask the test puts in hooks, 0 at first.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

// A component that writes every hook it gets into a shared journal, for
// asserting the order of hooks.
class Recorder : public engine::Component {
public:
    // The journal is borrowed and not checked for null; it must outlive the component, whose
    // destruction is noted too.
    Recorder(std::vector<std::string>* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override {
        if (logUpdates) Note("update");
    }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }

    unsigned PointerHooks() const override { return hooks; }
    void OnPointerDown(const engine::PointerEvent&) override { Note("down"); }
    void OnPointerUp(const engine::PointerEvent&) override { Note("up"); }
    void OnClick(const engine::PointerEvent&) override { Note("click"); }
    void OnDragBegin(const engine::PointerEvent&) override { Note("dragbegin"); }
    void OnDrag(const engine::PointerEvent&) override { Note("drag"); }
    void OnDragEnd(const engine::PointerEvent&) override { Note("dragend"); }
    void OnDrop(const engine::PointerEvent& e) override {
        // The event carries a handle, not a pointer; if it no longer resolves, the note reads
        // drop(?).
        auto* dragged = static_cast<engine::Object*>(engine::LookupEntity(e.dragObject));
        Note("drop(" + (dragged ? dragged->Name() : std::string("?")) + ")");
    }

    bool logUpdates = false;
    unsigned hooks = 0;

private:
    void Note(const std::string& what) { journal_->push_back(tag_ + ":" + what); }
    std::vector<std::string>* journal_;
    std::string tag_;
};
