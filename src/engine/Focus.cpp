/*
 * Finds the controls the keyboard can focus and works out where Tab and the arrows lead from one
 * of them. Controls walks the object tree with Collect, which hit-tests the candidates, and then
 * Group marks the sets that act as one. NextStop and NextInDirection take that list and only
 * return an object; scrolling to it is the separate step ScrollIntoView. The list holds plain
 * pointers into the tree, so it has to be built afresh once the tree changes.
 */
#include "engine/Focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ScrollView.h"
#include "engine/World.h"

namespace engine {

ScreenRect ScreenRect::Intersect(const ScreenRect& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
            std::min(bottom, o.bottom)};
}

namespace focus {

namespace {

bool TakesClicks(const Object* o) {
    for (const auto& c : o->Components()) {
        if (!c->IsActiveAndEnabled() || c->IsDestroying() || !(c->PointerHooks() & kClick)) continue;
        if (auto* b = dynamic_cast<const Button*>(c.get()); b && !b->interactable) continue;
        return true;
    }
    return false;
}

// What the masks above the object leave of the screen.
ScreenRect ClipOf(const Object* o) {
    World& w = World::Current();
    ScreenRect clip{0, 0, static_cast<float>(w.ScreenWidth()), static_cast<float>(w.ScreenHeight())};
    // Starts at the parent: a mask on the object itself does not clip its own rectangle.
    for (const Object* p = o->Parent(); p && !p->IsSceneRoot(); p = p->Parent()) {
        if (auto* m = p->GetComponent<RectMask>(); m && m->Enabled()) clip = clip.Intersect(RectOf(p));
        if (!p->Parent()) break;
    }
    return clip;
}

// With inside set, a hit anywhere in o's subtree counts; otherwise o itself must be the receiver
// of the click, even if a child of it was hit.
bool Reaches(Vec2 at, const Object* o, bool inside) {
    Object* hit = World::Current().HitTest(at);
    if (!hit) return false;
    if (inside) return hit == o || hit->IsChildOf(o);
    return InputSystem::ReceiverOf(hit, kClick) == o;
}

// Depth first, a parent before its children, which gives the tree order that grouping and stepping
// rely on. An inactive object or a CanvasGroup that does not block raycasts ends the walk for its
// whole subtree.
void Collect(Object* o, std::vector<Control>& out) {
    if (!o->ActiveSelf() || o->IsDestroying()) return;
    if (auto* g = o->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->blocksRaycasts) return;
    if (!o->IsSceneRoot() && TakesClicks(o) && o->size.x > 0 && o->size.y > 0) {
        Control c{o, RectOf(o), o->GetComponentInParent<ScrollView>(), nullptr, true};
        if (c.list && !c.list->IsActiveAndEnabled()) c.list = nullptr;
        ScreenRect seen = c.rect.Intersect(ClipOf(o));
        if (!seen.Empty()) {
            if (Reaches(seen.Centre(), o, false)) out.push_back(c);
        } else if (c.list) {
            Object* viewport = c.list->GetObject();
            ScreenRect view = RectOf(viewport).Intersect(ClipOf(viewport));
            c.shown = false;
            // A control clipped away has no point of its own to test, so its list's viewport is
            // tested instead; hitting any item in it will do.
            if (!view.Empty() && Reaches(view.Centre(), viewport, true)) out.push_back(c);
        }
    }
    for (const auto& child : o->Children()) Collect(child.get(), out);
}

// Members share one group pointer, which later code compares. Three equal tabs stay three stops; a
// fourth makes them one, named by the first in tree order.
void Group(std::vector<Control>& controls) {
    for (Control& c : controls) {
        if (c.list) {
            c.group = c.list->GetObject();
            continue;
        }
        // Alike siblings (a tab strip, a grid of chips): the same parent, the same size.
        auto alike = [&](const Control& d) {
            return !d.list && d.object->Parent() == c.object->Parent() &&
                   std::fabs(d.object->size.x - c.object->size.x) < 0.5f &&
                   std::fabs(d.object->size.y - c.object->size.y) < 0.5f;
        };
        size_t siblings = 0;
        const Object* first = nullptr;
        for (const Control& d : controls)
            if (alike(d)) {
                ++siblings;
                if (!first) first = d.object;
            }
        if (siblings >= kGroupSize) c.group = first;
    }
}

// One Tab stop: a control, or a whole list.
struct Stop {
    const Object* object = nullptr;
    const Object* group = nullptr;
    ScreenRect rect;
};

// Rows from the top, each from the left. A stop joins the row above when its
// centre lies within half the height of that row's first stop.
std::vector<Stop> ReadingOrder(std::vector<Stop> stops) {
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Stop& a, const Stop& b) { return a.rect.Centre().y < b.rect.Centre().y; });
    std::vector<Stop> out;
    size_t rowStart = 0;
    while (rowStart < stops.size()) {
        const float y = stops[rowStart].rect.Centre().y;
        // The row is measured from its first stop, not the previous one. With centres at y 100,
        // 115 and 125 and a first height of 40, the reach is 20, so 125 starts a new row although
        // it is only 10 below 115.
        const float reach = std::max(4.0f, stops[rowStart].rect.Height() * 0.5f);
        size_t rowEnd = rowStart + 1;
        while (rowEnd < stops.size() && stops[rowEnd].rect.Centre().y - y <= reach) ++rowEnd;
        std::stable_sort(stops.begin() + static_cast<long>(rowStart),
                         stops.begin() + static_cast<long>(rowEnd),
                         [](const Stop& a, const Stop& b) { return a.rect.Centre().x < b.rect.Centre().x; });
        out.insert(out.end(), stops.begin() + static_cast<long>(rowStart),
                   stops.begin() + static_cast<long>(rowEnd));
        rowStart = rowEnd;
    }
    return out;
}

const Control* Find(const std::vector<Control>& controls, const Object* o) {
    for (const Control& c : controls)
        if (c.object == o) return &c;
    return nullptr;
}

// The nearest candidate that way: distance along the way, with the sideways
// gap between the two rectangles counting double, so that the item straight
// below wins over a nearer one off to the side.
template <class Pick>
Object* Nearest(const std::vector<Control>& controls, const Control& from, int dx, int dy, Pick pick) {
    const Vec2 at = from.rect.Centre();
    Object* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Control& c : controls) {
        if (c.object == from.object || !pick(c)) continue;
        const Vec2 d = c.rect.Centre() - at;
        // Multiplying by the direction makes the wanted way positive, so what lies behind comes
        // out negative and is dropped with anything under 4 pixels ahead.
        const float along = dx != 0 ? d.x * static_cast<float>(dx) : d.y * static_cast<float>(dy);
        if (along < 4.0f) continue;
        const float side = dx != 0 ? std::fabs(d.y) : std::fabs(d.x);
        const float halves = dx != 0 ? (c.rect.Height() + from.rect.Height()) * 0.5f
                                     : (c.rect.Width() + from.rect.Width()) * 0.5f;
        // Going down from a 100 by 100 control at (0, 0), one of the same size at (0, 200) scores
        // 200. One at (150, 120) has a gap of 150 - 100 = 50 and scores 120 + 100 + 7.5 = 227.5,
        // so the first wins. The last term favours the better aligned of two that overlap
        // sideways.
        const float score = along + 2.0f * std::max(0.0f, side - halves) + 0.05f * side;
        if (score < bestScore) {
            bestScore = score;
            best = c.object;
        }
    }
    return best;
}

}  // namespace

ScreenRect RectOf(const Object* o) {
    World& w = World::Current();
    const Affine m = o->LocalToWorld();
    const Vec2 h = o->size * 0.5f;
    // Starts inside out so that the first corner sets every side. Taking all four corners keeps
    // the box right for rotated or mirrored objects.
    ScreenRect r{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                 std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{-h.x, h.y}, Vec2{h.x, h.y}}) {
        const Vec2 s = w.WorldToScreen(m.Apply(corner), o);
        r.left = std::min(r.left, s.x);
        r.right = std::max(r.right, s.x);
        r.top = std::min(r.top, s.y);
        r.bottom = std::max(r.bottom, s.y);
    }
    return r;
}

std::vector<Control> Controls(const Object* scope) {
    std::vector<Control> out;
    if (scope) {
        // Collect looks only at each object's own active flag, so an inactive parent above the
        // scope has to be ruled out here.
        if (scope->ActiveInHierarchy()) Collect(const_cast<Object*>(scope), out);
    } else {
        for (Object* root : World::Current().Roots()) Collect(root, out);
    }
    Group(out);
    return out;
}

Object* NextStop(const std::vector<Control>& controls, const Object* current, bool backwards,
                 const std::vector<Object*>& remembered) {
    std::vector<Stop> stops;
    for (const Control& c : controls) {
        if (!c.group) {
            stops.push_back({c.object, nullptr, c.rect});
            continue;
        }
        // Members out of view make no stop, so a group whose members are all hidden is left out of
        // the Tab order.
        if (!c.shown) continue;
        auto seen =
            std::find_if(stops.begin(), stops.end(), [&](const Stop& s) { return s.group == c.group; });
        if (seen == stops.end()) {
            // A list is where its viewport is; a row of controls is where they all are.
            ScreenRect at = c.list ? RectOf(c.group).Intersect(ClipOf(c.group)) : c.rect;
            stops.push_back({nullptr, c.group, at});
        } else if (!c.list) {
            seen->rect = {std::min(seen->rect.left, c.rect.left), std::min(seen->rect.top, c.rect.top),
                          std::max(seen->rect.right, c.rect.right),
                          std::max(seen->rect.bottom, c.rect.bottom)};
        }
    }
    if (stops.empty()) return nullptr;
    stops = ReadingOrder(std::move(stops));

    const Control* now = current ? Find(controls, current) : nullptr;
    long at = -1;
    for (size_t i = 0; now && i < stops.size(); ++i)
        if ((now->group && stops[i].group == now->group) || (!now->group && stops[i].object == current))
            at = static_cast<long>(i);
    const long n = static_cast<long>(stops.size());
    // Adding n before the second remainder handles -1: backwards from stop 0 of 5, (-1 % 5 + 5) %
    // 5 = 4. at is still -1 when current is not among the stops.
    long next = at < 0 ? (backwards ? n - 1 : 0) : ((at + (backwards ? -1 : 1)) % n + n) % n;
    const Stop& stop = stops[static_cast<size_t>(next)];
    if (stop.object) return const_cast<Object*>(stop.object);
    // A group: the member last focused in it while it still shows, else its first shown one.
    Object* first = nullptr;
    // If several members are remembered, the first in tree order wins, whatever their order in
    // remembered.
    for (const Control& c : controls) {
        if (c.group != stop.group || !c.shown) continue;
        if (std::find(remembered.begin(), remembered.end(), c.object) != remembered.end()) return c.object;
        if (!first) first = c.object;
    }
    return first;
}

Object* NextInDirection(const std::vector<Control>& controls, const Object* current, int dx, int dy) {
    const Control* from = current ? Find(controls, current) : nullptr;
    if (!from || (dx == 0 && dy == 0)) return nullptr;
    if (from->group) {
        if (dx != 0) {
            std::vector<const Control*> items;
            for (const Control& c : controls)
                if (c.group == from->group) items.push_back(&c);
            auto it = std::find(items.begin(), items.end(), from);
            // The index is signed so that -1 before the first member falls through, like one past
            // the last, to the search outside the group.
            const long i = (it - items.begin()) + dx;
            if (i >= 0 && i < static_cast<long>(items.size())) return items[static_cast<size_t>(i)]->object;
        } else if (Object* inList = Nearest(controls, *from, dx, dy,
                                            [&](const Control& c) { return c.group == from->group; })) {
            return inList;
        }
    }
    // The searches inside the group accept members scrolled out of view; once the arrow leaves it,
    // only shown controls count.
    return Nearest(controls, *from, dx, dy,
                   [&](const Control& c) { return c.shown && (!from->group || c.group != from->group); });
}

void ScrollIntoView(Object* object) {
    for (Object* p = object->Parent(); p && !p->IsSceneRoot(); p = p->Parent()) {
        auto* list = p->GetComponent<ScrollView>();
        if (list && list->content && list->IsActiveAndEnabled()) {
            // Working in the list's own units takes the scale and rotation above it out of the
            // sum. The walk goes outwards, so an outer list is measured after the inner ones have
            // been given their offsets.
            const Affine toList = p->LocalToWorld().Inverse() * object->LocalToWorld();
            const Vec2 h = object->size * 0.5f;
            float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
            float bottom = left, top = right;
            for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{-h.x, h.y}, Vec2{h.x, h.y}}) {
                const Vec2 q = toList.Apply(corner);
                left = std::min(left, q.x);
                right = std::max(right, q.x);
                bottom = std::min(bottom, q.y);
                top = std::max(top, q.y);
            }
            const Vec2 view = p->size * 0.5f;
            // With a view of half height 200, a top at 230 lowers offset.y by 30 and a bottom at
            // -260 raises it by 60. An object that sticks out at both ends is aligned by its top,
            // or by its right edge when too wide.
            Vec2 offset = list->Offset();
            // Offsets grow to the right and downwards; the list's own units grow up.
            if (top > view.y)
                offset.y -= top - view.y;
            else if (bottom < -view.y)
                offset.y += -view.y - bottom;
            if (right > view.x)
                offset.x += right - view.x;
            else if (left < -view.x)
                offset.x -= -view.x - left;
            list->SetOffset(offset);
        }
        if (!p->Parent()) break;
    }
}

}  // namespace focus
}  // namespace engine
