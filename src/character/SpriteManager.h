#pragma once

#include <array>
#include <vector>

#include "character/PartsType.h"
#include "engine/Component.h"
#include "engine/Sprite.h"

// The character model: the picture catalogue, the current character of the
// editor and the operations that change it.
class SpriteManager : public engine::Component {
public:
    enum E_GAMESCENE { NORMAL = 0, STUDIO_BASIC = 1, STUDIO_SPECIAL = 2 };

    // Catalogue records: one array of pictures each.
    struct cls_HaveFrontHair { std::vector<engine::SpriteRef> sprite_HaveFrontHair; };
    struct cls_HaveBackHair { std::vector<engine::SpriteRef> sprite_HaveBackHair; };
    struct cls_HaveEyeLine { std::vector<engine::SpriteRef> sprite_HaveEyeLine; };
    struct cls_HaveLens { std::vector<engine::SpriteRef> sprite_HaveLens; };
    struct cls_HaveBackDeco { std::vector<engine::SpriteRef> sprite_HaveBackDeco; };

    // ---- the single character model ----
    static inline SpriteManager* _incetance = nullptr;

    // ---- the current character (class-wide, lives for the whole run) ----
    static inline std::array<int, kBasePartsCount> m_iCurrentBasePartsIndex{0, 1, 1, 1, 1, 2};
    static inline std::vector<int> lst_iCurrentAccPartsIndex;
    static inline std::vector<int> lst_iCurrentEtcPartsIndex;
    static inline int m_iCurrentHairColor = 3;
    static inline std::array<int, 2> m_iCurrentLensColor{2, 2};
    static inline int m_iCurrentLensSelectNum = 0;
    static inline int m_iCurrentTextColor = 8;
    static inline int m_iCurrentBgItemReversal = 0;

    int iClothTopDepthState = 0;
    E_GAMESCENE e_GameScene = NORMAL;

    // ---- catalogue ----
    std::vector<engine::SpriteRef> sprite_HaveBodySkin;
    std::vector<cls_HaveEyeLine> c_HaveEyeLine;
    std::vector<cls_HaveLens> c_HaveLens;
    std::vector<engine::SpriteRef> sprite_HaveBrow;
    std::vector<engine::SpriteRef> sprite_HaveMouth;
    std::vector<engine::SpriteRef> sprite_HaveMouthLose;
    std::vector<engine::SpriteRef> sprite_HaveMakeUp;
    std::vector<cls_HaveFrontHair> c_HaveFrontHair;
    std::vector<engine::SpriteRef> sprite_HaveFrontHair_OutLine;
    std::vector<cls_HaveBackHair> c_HaveBackHair;
    std::vector<engine::SpriteRef> sprite_HaveClothTop;
    std::vector<engine::SpriteRef> sprite_HaveClothPants;
    std::vector<engine::SpriteRef> sprite_HaveClothSkirt;
    std::vector<engine::SpriteRef> sprite_HaveClothOnepiece;
    std::vector<engine::SpriteRef> sprite_HaveClothVest;
    std::vector<engine::SpriteRef> sprite_HaveClothOuter;
    std::vector<engine::SpriteRef> sprite_HaveClothSocks;
    std::vector<engine::SpriteRef> sprite_HaveClothShoes;
    std::vector<engine::SpriteRef> sprite_HaveAcc;
    std::vector<engine::SpriteRef> sprite_HaveEtc;
    std::vector<cls_HaveBackDeco> c_HaveBackDeco;
    std::vector<engine::SpriteRef> sprite_HaveTextImage;
    std::vector<engine::SpriteRef> sprite_HavePattern;
};
