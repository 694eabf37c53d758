/*
 * Copies local values, not world ones, so it lines up with the player only while the parents of
 * both have matching transforms.
 */
#include "effects/PlayerFollow.h"

void PlayerFollow::OnUpdate() {
    if (engine::Object* player = _player.Get()) GetObject()->localPosition = player->localPosition;
    if (engine::Object* child = _player_child.Get()) GetObject()->localEulerAngles = child->localEulerAngles;
}
