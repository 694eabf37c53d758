/*
 * Keeps t_transform's starting local position; an unset reference leaves it zero.
 */
#include "studio/DecoObject.h"

void DecoObject::OnCreated() {
    if (engine::Object* t = t_transform.Get()) v3_originPos = t->localPosition;
}
