#pragma once

// The text rows of the fixed labels of the top bar, the windows, the studios
// and the shop: rows of our own after the translated ones, in every language
// of the text table. Layouts put these on their labels so that a language
// change refills them.
namespace LabelRows {

// The game's title, a translated row.
constexpr int kTitle = 2;

constexpr int kSlots = 54;
constexpr int kStudio = 55;
constexpr int kShop = 56;
constexpr int kCharacters = 57;
constexpr int kLoad = 58;
constexpr int kSave = 59;
constexpr int kDelete = 60;
constexpr int kMusic = 61;
constexpr int kSound = 62;
constexpr int kSupport = 63;
constexpr int kAchievements = 64;
constexpr int kOptions = 65;
constexpr int kShare = 66;
constexpr int kReset = 67;
constexpr int kNews = 68;
constexpr int kMoreGames = 69;
constexpr int kFriends = 70;
constexpr int kItems = 71;
constexpr int kBackdrop = 72;
constexpr int kWords = 73;
constexpr int kFrame1 = 74;
constexpr int kFrame2 = 75;
constexpr int kFrame3 = 76;
constexpr int kFreeBoard = 77;
constexpr int kFrames = 78;
constexpr int kFlip = 79;
constexpr int kSelect = 80;
constexpr int kTapToType = 81;
constexpr int kSpecialSet1 = 82;
constexpr int kSpecialSet2 = 83;
constexpr int kWatchAdvert = 84;
constexpr int kBuyWithPoints = 85;
constexpr int kBack = 86;
constexpr int kNotEnoughPoints = 87;
constexpr int kNone = 88;
constexpr int kAlbum = 89;

}  // namespace LabelRows
