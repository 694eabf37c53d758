#pragma once

// Where the parts of the placeholder body sit in the character container
// (pixels, y up). Every picture is drawn around these, so clothes and hair
// meet the body wherever the placement tables put them.
namespace artgen::body {

constexpr double kHeadY = 292, kHeadRx = 68, kHeadRy = 64;
constexpr double kEyeX = 28, kEyeY = 268;
constexpr double kNeckTop = 236;
constexpr double kShoulderY = 230, kShoulderX = 32;
constexpr double kWaistY = 190, kWaistX = 25;
constexpr double kHipY = 172, kHipX = 29;
constexpr double kLegX = 14, kLegHalf = 10;
constexpr double kSoleY = 84, kFootY = 90;
constexpr double kArmTopY = 224, kArmTopX = 34, kHandX = 47, kHandY = 158;

// The body picture spans x -100..100 and y 78..372.
constexpr int kBodyW = 200, kBodyH = 294;
constexpr double kBodyCx = 0, kBodyCy = 225;

constexpr double kEyeBgCy = 268;

}  // namespace artgen::body
