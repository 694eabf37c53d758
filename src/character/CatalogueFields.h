#pragma once

// The picture tables of the catalogue, in one list: SpriteManager's fields,
// the content manifest's entries of the same names and the art generator's
// output are all written from it.
//
// VELUMI_CATALOGUE_FIELDS(S, R) calls S(field) for a plain table of pictures
// and R(field, Record, member) for a table of records, each holding one table
// of pictures named member.

// clang-format off
#define VELUMI_CATALOGUE_FIELDS(S, R)                            \
    S(sprite_HaveBodySkin)                                       \
    R(c_HaveEyeLine, cls_HaveEyeLine, sprite_HaveEyeLine)        \
    R(c_HaveLens, cls_HaveLens, sprite_HaveLens)                 \
    S(sprite_HaveBrow)                                           \
    S(sprite_HaveMouth)                                          \
    S(sprite_HaveMouthLose)                                      \
    S(sprite_HaveMakeUp)                                         \
    R(c_HaveFrontHair, cls_HaveFrontHair, sprite_HaveFrontHair)  \
    S(sprite_HaveFrontHair_OutLine)                              \
    R(c_HaveBackHair, cls_HaveBackHair, sprite_HaveBackHair)     \
    S(sprite_HaveClothTop)                                       \
    S(sprite_HaveClothPants)                                     \
    S(sprite_HaveClothSkirt)                                     \
    S(sprite_HaveClothOnepiece)                                  \
    S(sprite_HaveClothVest)                                      \
    S(sprite_HaveClothOuter)                                     \
    S(sprite_HaveClothSocks)                                     \
    S(sprite_HaveClothShoes)                                     \
    S(sprite_HaveAcc)                                            \
    S(sprite_HaveEtc)                                            \
    R(c_HaveBackDeco, cls_HaveBackDeco, sprite_HaveBackDeco)     \
    S(sprite_HaveTextImage)                                      \
    S(sprite_HavePattern)
// clang-format on
