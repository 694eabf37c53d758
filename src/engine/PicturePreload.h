#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class Object;

// When its object becomes active, the pictures of the given subtrees that the
// frame first showing them would decode itself (Picture::Load::Now), shown or
// not yet, start decoding on the workers. On a screen that leads to another
// (the studio choice before a studio), the next screen then opens without
// decoding its pictures on the main thread. Pictures that load later anyway
// (thumbnails, picture groups) are left to their own way.
class PicturePreload : public Component {
public:
    std::vector<Ref<Object>> subtrees;

    void OnEnabled() override;
};

}  // namespace engine
