#pragma once
// The exit panel (`ExitClipe`): asks before the app ends, and shows three promotion tiles
// whose texts and pictures it fetches from the content server when it comes on screen,
// with a button to the maker's store page and an info box of loading messages.

#include <array>
#include <memory>
#include <string>

#include "platform/runtime/behaviour.h"
#include "platform/runtime/loaders.h"

namespace huruf {

class Clip;
struct PromotionTile;

class ExitPanel : public ClipBehaviour {
public:
    static constexpr const char* kSymbol = "Symbol3copy40_59";
    void frameAction(Clip& self, int frame) override;

private:
    struct TileState {
        std::string textAddress;
        std::unique_ptr<TextLoader> textLoader;
        std::unique_ptr<PictureLoader> imageLoader;  // dropped once its picture has arrived
    };

    void setUp(Clip& self);
    void reloadPicture(Clip& self, const PromotionTile& tile);
    void placePicture(Clip& self, const PromotionTile& tile);

    std::array<TileState, 3> m_tiles;
};

}  // namespace huruf
