/*
 * Sets the starting scale and, on completion, restores full scale in two of the modes.
 */
#include "effects/tweenScale_Sub.h"

#include "engine/Object.h"

void tweenScale_Sub::StartScale() {
    GetObject()->localScale = From;
}

// TweenEnabled also disables this component; NONE leaves the scale as it is.
void tweenScale_Sub::TweenComplete() {
    switch (_TweenType) {
        case TweenEnabled:
            SetEnabled(false);
            GetObject()->localScale = {1, 1, 1};
            break;
        case UIBANNER:
            GetObject()->localScale = {1, 1, 1};
            break;
        case NONE:
            break;
    }
}
