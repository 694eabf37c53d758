#pragma once

class ContentManifest;
class UIManager;
class UIShopManager;
namespace engine {
class Object;
}

// The shop window's special page (both sets' covers with their advert buttons,
// the item lists with prices and owned marks, the points label and notice),
// the draw result popup and the buy confirmation, and the advert service.
namespace ShopLayout {

struct Roots {
    engine::Object* shop = nullptr;    // the shop window's content
    engine::Object* result = nullptr;  // the draw result popup
    engine::Object* resultContent = nullptr;
    engine::Object* buy = nullptr;  // the buy confirmation popup
    engine::Object* buyContent = nullptr;
};

// The shop window's content and the two popups the shell laid out.
Roots RootsOf(UIManager& screens);

// Fills the roots and wires the shop; the advert service goes under `scene`.
UIShopManager* Build(engine::Object* scene, const Roots& roots, const ContentManifest& content);

// Text rows of the shop's labels.
constexpr int kSoldOut = 21;
constexpr int kBuyQuestion = 22;
constexpr int kNewItem = 23;
constexpr int kAlreadyOwned = 25;
constexpr int kYes = 8;
constexpr int kNo = 9;
constexpr int kOk = 11;

}  // namespace ShopLayout
