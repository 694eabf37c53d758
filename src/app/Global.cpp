#include "app/Global.h"

#include "app/IntroManager.h"
#include "engine/KeyValueStore.h"
#include "persistence/GuardedStore.h"
#include "persistence/SpriteData.h"

VELUMI_DEFINE_KEYS(VELUMI_GLOBAL_KEYS, Global, GuardedStore)

void Global::OnCreated() {
    PrepareSavedData();
    // The start button may appear only now that every slot is in memory.
    if (IntroManager* intro = _introManager.Get()) intro->EnableStartButton();
}

void Global::PrepareSavedData() {
    // Each flag is raised only once its slots are all written: a run that is
    // cut short in between does the set-up again at the next start instead of
    // leaving slots without a record. The whole set-up is one transaction, so
    // a first start syncs the disk once rather than once a slot.
    engine::StoreGroup group(engine::KeyValueStore::Current());
    if (NEW_PLAYER_01() == 0) {
        SpriteData::SetDefaultAllSlots();
        NEW_PLAYER_01(1);
    }
    if (NEW_PLAYER_02() == 0) {
        SpriteData::SetDefaultSlots21To40();
        NEW_PLAYER_02(1);
    }
    SpriteData::LoadAllSlots();
}
