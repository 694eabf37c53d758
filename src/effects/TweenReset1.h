#pragma once

#include "engine/Component.h"

// Kept so that layouts that carry it keep their shape; it does nothing.
class TweenReset1 : public engine::Component {};
