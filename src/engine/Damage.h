#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// A rectangle of output pixels, x0 and y0 inside, x1 and y1 just past it.
struct DamageRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int64_t Area() const { return Empty() ? 0 : int64_t{x1 - x0} * (y1 - y0); }
    bool Meets(const DamageRect& o) const {
        return !Empty() && !o.Empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    bool Contains(const DamageRect& o) const {
        return o.Empty() || (x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1);
    }
    DamageRect Cut(const DamageRect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    DamageRect Join(const DamageRect& o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    bool operator==(const DamageRect&) const = default;
};

// What has to be drawn again on an output: a few rectangles. Boxes that
// overlap or lie close are merged into one, and past the cap the two whose
// join wastes least become one, so a frame is redrawn in a handful of passes.
class DamageRegion {
public:
    // Boxes closer than this many pixels are drawn as one.
    static constexpr int kNear = 8;
    static constexpr size_t kMaxRects = 8;

    DamageRegion(int width, int height) : output_{0, 0, width, height} { rects_.reserve(kMaxRects + 1); }

    // Empties the region for an output of this size.
    void Reset(int width, int height) {
        output_ = {0, 0, width, height};
        rects_.clear();
    }
    // Adds a box, cut to the output.
    void Add(DamageRect box);
    void Clear() { rects_.clear(); }
    const std::vector<DamageRect>& Rects() const { return rects_; }
    bool Empty() const { return rects_.empty(); }
    int64_t Area() const;
    int64_t OutputArea() const { return output_.Area(); }
    // More than half the output: drawing it all at once costs no more.
    bool MostOfOutput() const { return 2 * Area() > OutputArea(); }

private:
    DamageRect output_;
    std::vector<DamageRect> rects_;
};

// How far ahead the matcher looks for a command that went missing or came
// in, before it takes the two at the cursors as one changed into the other.
constexpr size_t kDamageLookAhead = 128;

// Matches the draws of the frame before (`before`) against this frame's
// (`after`) as a common subsequence in order. Keys stand for the draws (equal
// draws have equal keys); same(i, j) says whether before[i] and after[j] are
// the very same draw. Walks both lists with two cursors; on a difference it
// looks up to lookAhead draws ahead in each list for the one at the other
// cursor and takes the shorter skip as a removal or an insertion, else both
// as changed. unmatched(true, i) is called for every draw of `before` left
// out, unmatched(false, j) for every one of `after`, in order; it returns
// false to stop the walk (the whole output is drawn anyway).
// Returns false when stopped.
template <class Same, class Unmatched>
bool MatchDraws(std::span<const uint64_t> before, std::span<const uint64_t> after, Same same,
                Unmatched unmatched, size_t lookAhead = kDamageLookAhead) {
    const size_t n = before.size(), m = after.size();
    auto equal = [&](size_t i, size_t j) { return before[i] == after[j] && same(i, j); };
    size_t i = 0, j = 0;
    while (i < n && j < m) {
        if (equal(i, j)) {
            ++i;
            ++j;
            continue;
        }
        // after[j] further on in before: before[i, i + removed) went away.
        size_t removed = 0;
        for (size_t k = 1; k <= lookAhead && i + k < n; ++k)
            if (equal(i + k, j)) {
                removed = k;
                break;
            }
        // before[i] further on in after: after[j, j + inserted) came in.
        size_t inserted = 0;
        const size_t reach = removed ? std::min(lookAhead, removed - 1) : lookAhead;
        for (size_t k = 1; k <= reach && j + k < m; ++k)
            if (equal(i, j + k)) {
                inserted = k;
                break;
            }
        if (inserted) {
            for (size_t k = 0; k < inserted; ++k)
                if (!unmatched(false, j + k)) return false;
            j += inserted;
        } else if (removed) {
            for (size_t k = 0; k < removed; ++k)
                if (!unmatched(true, i + k)) return false;
            i += removed;
        } else {
            if (!unmatched(true, i) || !unmatched(false, j)) return false;
            ++i;
            ++j;
        }
    }
    for (; i < n; ++i)
        if (!unmatched(true, i)) return false;
    for (; j < m; ++j)
        if (!unmatched(false, j)) return false;
    return true;
}

}  // namespace engine
