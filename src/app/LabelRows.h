#pragma once

// The text rows of the fixed labels of the top bar, the windows, the studios
// and the shop: rows of our own after the translated ones, in every language
// of the text table. Layouts put these on their labels so that a language
// change refills them.
namespace LabelRows {

// The game's title, a translated row.
constexpr int kTitle = 2;

constexpr int kSlots = 59;
constexpr int kStudio = 60;
constexpr int kShop = 61;
constexpr int kCharacters = 62;
constexpr int kLoad = 63;
constexpr int kSave = 64;
constexpr int kDelete = 65;
constexpr int kMusic = 66;
constexpr int kSound = 67;
constexpr int kSupport = 68;
constexpr int kAchievements = 69;
constexpr int kOptions = 70;
constexpr int kShare = 71;
constexpr int kReset = 72;
constexpr int kNews = 73;
constexpr int kMoreGames = 74;
constexpr int kFriends = 75;
constexpr int kItems = 76;
constexpr int kBackdrop = 77;
constexpr int kWords = 78;
constexpr int kFrame1 = 79;
constexpr int kFrame2 = 80;
constexpr int kFrame3 = 81;
constexpr int kFreeBoard = 82;
constexpr int kFrames = 83;
constexpr int kFlip = 84;
constexpr int kSelect = 85;
constexpr int kTapToType = 86;
constexpr int kSpecialSet1 = 87;
constexpr int kSpecialSet2 = 88;
constexpr int kWatchAdvert = 89;
constexpr int kBuyWithPoints = 90;
constexpr int kBack = 91;
constexpr int kNotEnoughPoints = 92;
constexpr int kNone = 93;
constexpr int kAlbum = 94;

}  // namespace LabelRows
