#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <utility>

// The undo and redo stacks of one screen. A step keeps what the screen looked
// like before a change; undoing puts that back and keeps what it replaced for
// redo. Look is a value with operator==: a step that changed nothing is dropped.
//
// Steps nest: a change made of smaller ones (a reset, loading a slot, a drag
// that ends on the trash) opens one step, and only the outermost end records.
template <class Look>
class UndoHistory {
public:
    // The oldest steps are forgotten beyond this.
    static constexpr size_t kMaxSteps = 100;

    bool Open() const { return depth_ > 0; }
    // Only the outermost begin and end look at the screen.
    bool Outermost() const { return depth_ <= 1; }
    size_t UndoCount() const { return undo_.size(); }
    size_t RedoCount() const { return redo_.size(); }

    // Starts a step; `before` is taken only by the outermost one.
    void Begin(Look before) {
        if (depth_++ == 0) before_ = std::move(before);
    }
    // True when it was the outermost and the change became a step: the redo stack is gone then.
    bool End(const Look& after) {
        if (depth_ == 0) return false;
        if (--depth_ > 0) return false;
        std::optional<Look> before = std::move(before_);
        before_.reset();
        if (!before || *before == after) return false;
        undo_.push_back(std::move(*before));
        if (undo_.size() > kMaxSteps) undo_.pop_front();
        redo_.clear();
        return true;
    }

    // What to show for an undo (current goes to the redo stack), or nothing
    // when there is no step or one is still open.
    std::optional<Look> Undo(Look current) { return Move(undo_, redo_, std::move(current)); }
    std::optional<Look> Redo(Look current) { return Move(redo_, undo_, std::move(current)); }

    void Clear() {
        undo_.clear();
        redo_.clear();
        before_.reset();
        depth_ = 0;
    }

private:
    std::optional<Look> Move(std::deque<Look>& from, std::deque<Look>& to, Look current) {
        if (depth_ > 0 || from.empty()) return std::nullopt;
        Look shown = std::move(from.back());
        from.pop_back();
        to.push_back(std::move(current));
        if (to.size() > kMaxSteps) to.pop_front();
        return shown;
    }

    std::deque<Look> undo_, redo_;
    std::optional<Look> before_;
    int depth_ = 0;
};
