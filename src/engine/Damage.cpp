#include "engine/Damage.h"

#include <limits>

namespace engine {

void DamageRegion::Add(DamageRect box) {
    box = box.Cut(output_);
    if (box.Empty()) return;
    // Whatever lies within kNear of the box joins it, and what the joined box
    // then reaches joins too: the rectangles kept never come that close, so
    // they never overlap and their areas add up.
    for (bool joined = true; joined;) {
        joined = false;
        const DamageRect reach{box.x0 - kNear, box.y0 - kNear, box.x1 + kNear, box.y1 + kNear};
        for (size_t k = 0; k < rects_.size(); ++k)
            if (rects_[k].Meets(reach)) {
                box = box.Join(rects_[k]);
                rects_[k] = rects_.back();
                rects_.pop_back();
                joined = true;
                break;
            }
    }
    rects_.push_back(box);
    if (rects_.size() <= kMaxRects) return;
    // Too many: the two whose join covers the fewest pixels not damaged become one.
    size_t a = 0, b = 1;
    int64_t best = std::numeric_limits<int64_t>::max();
    for (size_t p = 0; p < rects_.size(); ++p)
        for (size_t q = p + 1; q < rects_.size(); ++q) {
            const int64_t waste = rects_[p].Join(rects_[q]).Area() - rects_[p].Area() - rects_[q].Area();
            if (waste < best) {
                best = waste;
                a = p;
                b = q;
            }
        }
    const DamageRect joined = rects_[a].Join(rects_[b]);
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(b));
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(a));
    Add(joined);
}

int64_t DamageRegion::Area() const {
    int64_t area = 0;
    for (const DamageRect& r : rects_) area += r.Area();
    return area;
}

}  // namespace engine
