/*
 * Throws dropped board objects away and passes the clear button on to the SpriteManager. OnDrop
 * finds the dragged object by its id and hands it to Throw, whose branches on the tag pick the
 * list to clean and the object to destroy.
 */
#include "studio/DropZone_Trash.h"

#include <algorithm>

#include <fmt/format.h>

#include "character/CharacterImage.h"
#include "character/SpriteManager.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "studio/DecoObject.h"
#include "studio/Draggable_TextBox.h"

using engine::Object;

namespace {

template <class T>
void RemoveFrom(std::vector<engine::Ref<T>>& list, const T* item) {
    // Without this check a null item would equal the first dead reference and erase that entry.
    if (!item) return;
    auto it =
        std::find_if(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.Get() == item; });
    if (it != list.end()) list.erase(it);
}

}  // namespace

void DropZone_Trash::OnCreated() {
    if (!_spriteManager) _spriteManager = SpriteManager::_incetance;
}

// The fallback is read at each call, so a model that appeared after OnCreated is found too.
SpriteManager* DropZone_Trash::Model() const {
    SpriteManager* m = _spriteManager.Get();
    return m ? m : SpriteManager::_incetance;
}

void DropZone_Trash::OnDrop(const engine::PointerEvent& e) {
    // An id that leads to nothing, or to something that is no Object, becomes null here, and Throw
    // answers false.
    Throw(dynamic_cast<Object*>(engine::World::Current().Lookup(e.dragObject)));
}

bool DropZone_Trash::Throw(Object* dragged) {
    if (!dragged || dragged->IsDestroying()) return false;
    const std::string& tag = dragged->Tag();
    // The list entry goes at once; the object itself at the end of the frame,
    // so its own drag end still runs on it.
    if (tag == "DecoItem") {
        RemoveFrom(SpriteManager::lst_CurrentBackDeco_StudioBasic, dragged->GetComponent<DecoObject>());
        engine::Destroy(dragged);
    } else if (tag == "TextImage") {
        RemoveFrom<Object>(SpriteManager::lst_CurrentTextImage_StudioBasic, dragged);
        engine::Destroy(dragged);
    } else if (tag == "TextBox") {
        // The body was dragged; the box's root is what the list holds and what goes.
        auto* body = dragged->GetComponent<Draggable_TextBox>();
        Object* root = body && body->_transform ? body->_transform.Get() : dragged;
        RemoveFrom<Object>(SpriteManager::lst_CurrentTextImage_StudioBasic, root);
        engine::Destroy(root);
    } else if (tag == "CopyChar") {
        RemoveFrom(SpriteManager::lst_CurrentCharacter_StudioBasic, dragged->GetComponent<CharacterImage>());
        engine::Destroy(dragged);
    } else {
        engine::Log::Info(fmt::format("The trash takes no object tagged \"{}\"", tag));
        return false;
    }
    // Reached only when something was thrown away; a refused tag has returned above and leaves the
    // markers showing.
    if (SpriteManager* model = Model()) model->OffTrashPoint();
    return true;
}

void DropZone_Trash::SetClick() {
    if (SpriteManager* model = Model()) model->SetCharacterPartsReset(iTapIndex);
}
