#pragma once

#include "character/PartsType.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Picture.h"
#include "engine/Ref.h"

class SpriteManager;
class UIPartsList;

// One item button of a parts list.
class BeautyButtonManager : public engine::Component {
public:
    using PartsType = ::PartsType;

    PartsType _partsType = PartsType::BODY_SKIN;
    int iItemIndex = 0;
    engine::Ref<SpriteManager> _spriteManager;  // empty: the single model
    engine::Ref<UIPartsList> _uiPartsList;
    engine::Ref<engine::Object> g_ButtonSelect;
    engine::Ref<engine::Object> g_ButtonEquipCheck;
    // The image this button's item put on the editor character; empty when not worn.
    engine::Ref<engine::Object> g_AccMakeObject;
    engine::Ref<engine::Object> g_EtcMakeObject;
    engine::Ref<engine::Object> g_NewImage;
    engine::Ref<engine::Picture> g_ItemImage;

    void SetClick();
    void _SetClick(PartsType _type, int _itemIndex);
    // The category's remembered selection mark becomes this button's.
    void SetEnableButton(PartsType _type);
    void ShowNewImage();
    void HideNewImage();

private:
    SpriteManager* Model() const;
};
