/*
 * Turns a switch-off inherited from the parent into the object's own inactive state; types other
 * than 0 leave it alone.
 */
#include "effects/DisableHide.h"

#include "engine/Object.h"

void DisableHide::OnDisabled() {
    if (iDisableType == 0) GetObject()->SetActive(false);
}
