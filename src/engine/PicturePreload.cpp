/*
 * Walks each listed subtree from its top and hands the current renderer the pictures to preload;
 * without a renderer, or where a reference finds no object, nothing happens.
 */
#include "engine/PicturePreload.h"

#include "engine/Object.h"
#include "engine/Picture.h"
#include "engine/PictureGroup.h"
#include "engine/Renderer.h"

namespace engine {

namespace {

void PreloadBelow(Renderer& renderer, const Object& o) {
    // Skips the group's own object as well as everything below it.
    if (o.GetComponent<PictureGroup>()) return;
    for (Picture* picture : o.GetComponents<Picture>())
        if (picture->load == Picture::Load::Now && !picture->thumbnail) renderer.Preload(picture->sprite);
    for (const auto& child : o.Children()) PreloadBelow(renderer, *child);
}

}  // namespace

void PicturePreload::OnEnabled() {
    Renderer* renderer = Renderer::Current();
    if (!renderer) return;
    for (const Ref<Object>& subtree : subtrees)
        if (const Object* o = subtree.Get()) PreloadBelow(*renderer, *o);
}

}  // namespace engine
