/*
 * On frame 2 the panel hides itself, binds its buttons and starts loading a text and a picture for
 * each promotion tile. The text goes into the tile's field as HTML, and the field's plain text is
 * the link that a press on the placeholder opens. An arriving picture is laid over the placeholder
 * and its loader is dropped; the emptied slot in m_tiles is what later tells a reload click to do
 * nothing.
 */
#include "exit/exit_panel.h"

#include <string_view>

#include "ads/ad_controller.h"
#include "exit/exit_addresses.h"
#include "platform/runtime/behaviour_services.h"
#include "platform/runtime/bounds.h"
#include "platform/runtime/clip.h"

namespace huruf {

// One promotion tile: its instances, its files on the content server and its handlers.
struct PromotionTile {
    // The tile's slot in m_tiles, which holds its text address and its two loaders.
    std::size_t index;
    std::string_view textField, placeholder, reloadButton;
    std::string_view textPath, picturePath;
    // Names the handlers are bound under. Unbinding passes the same name with the event type, so
    // both places must read it from here.
    std::string_view textComplete, placeholderPress, reloadClick;
    std::string_view pictureProgress, pictureError, pictureComplete;
};

namespace {

// Handlers capture references to these rows, so the table needs static storage to outlast setUp.
constexpr std::array<PromotionTile, 3> kTiles{{
    {0, "textA1", "demo1Ax", "btnLoad1Ax", "/drive/1.txt", "/drive/1.jpg", "completeHandler_xxd1",
     "fl_ClickToGoToWebPage1", "doLoad1Ax", "updateInfo1Ax", "loadingError1Ax", "doneLoad1Ax"},
    {1, "textA2", "demo2Ax", "btnLoad2Ax", "/drive/2.txt", "/drive/2.jpg", "completeHandler_xxd2",
     "fl_ClickToGoToWebPage2", "doLoad2Ax", "updateInfo2Ax", "loadingError2Ax", "doneLoad2Ax"},
    {2, "textA3", "demo3Ax", "btnLoad3Ax", "/drive/3.txt", "/drive/3.jpg", "completeHandler_xxd3",
     "fl_ClickToGoToWebPage3", "doLoad3Ax", "updateInfo3Ax", "loadingError3Ax", "doneLoad3Ax"},
}};

constexpr std::string_view kClickToLoad = "Click the arrow button to load an image.";
constexpr std::string_view kLoadingStarts = "Loading starts...";
constexpr std::string_view kLoadingError =
    "There has been an error loading the image. The server may be busy. Refresh the page and try again.";

// The server has no trailing slash, so each path must begin with one.
std::string address(std::string_view path) { return std::string(contentServer()) + std::string(path); }

// The text field standing under that name, or null (a missing field's steps are skipped).
TextField* textFieldAt(const Clip& self, std::string_view name) {
    // The kind is checked before the cast, so another sort of object under that name counts as
    // missing.
    DisplayObject* object = self.child(name);
    return object && object->kind() == ObjectKind::Text ? static_cast<TextField*>(object) : nullptr;
}

// The tiles share this one box, so the latest message from any of them replaces the one before.
void setInfo(const Clip& self, std::string text) {
    if (TextField* info = textFieldAt(self, "infoBox")) info->setText(std::move(text));
}

// Text of nothing but white space gives an empty view. For "  a b \n" the first kept index is 2
// and the last 4, so 4 - 2 + 1 = 3 characters remain: "a b".
std::string_view trimmed(std::string_view s) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const auto first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

void openStorePage(Clip& self) { self.runtime().openInBrowser(storePageAddress()); }

void confirmQuit(Clip& self) {
    // The platform's quit command and the application's exit are one step here.
    self.runtime().quit(QuitReason::Confirm);
}

// The panel is hidden, not taken apart, so its tiles and button handlers remain.
void cancelQuit(Clip& self) {
    self.setVisible(false);
    adControllerOf(self).showBanner();
}

// A tile's link is its text field's plain text, white space around it trimmed.
void openTileLink(Clip& self, const PromotionTile& tile) {
    // The field is read at the moment of the press, so the link is whatever text the tile holds by
    // then.
    if (TextField* field = textFieldAt(self, tile.textField))
        self.runtime().openInBrowser(std::string(trimmed(field->text())));
}

// Whole kilobytes, rounded down: 2047 bytes show as 1 KB.
void showProgress(Clip& self, const Event& event) {
    setInfo(self, "Loading: " + std::to_string(event.bytesLoaded / 1024) + " KB of " +
                      std::to_string(event.bytesTotal / 1024) + " KB.");
}

}  // namespace

void ExitPanel::frameAction(Clip& self, int frame) {
    if (frame == 2) setUp(self);
}

void ExitPanel::setUp(Clip& self) {
    Clip* panel = &self;
    self.at("ourApps1m1").bind(EventType::Release, "fl_GoogolePlayButtonm2",
                               [panel](Event&) { openStorePage(*panel); });
    self.stop();
    self.setVisible(false);
    self.at("button_yes").bind(EventType::Press, "fl_CloseWindoww1", [panel](Event&) { confirmQuit(*panel); });
    self.at("button_No").bind(EventType::Press, "fl_CloseWindowwn1", [panel](Event&) { cancelQuit(*panel); });

    for (const PromotionTile& tile : kTiles) {
        TileState& state = m_tiles[tile.index];
        state.textAddress = address(tile.textPath);
        state.textLoader = std::make_unique<TextLoader>(self.runtime());
        // The handler gets a plain pointer because m_tiles owns the loader; replacing or resetting
        // that slot ends the pointer's life.
        TextLoader* loader = state.textLoader.get();
        loader->bind(EventType::Complete, tile.textComplete, [panel, loader, &tile](Event&) {
            if (TextField* field = textFieldAt(*panel, tile.textField)) field->setHtmlText(loader->data());
        });
        loader->load(state.textAddress);
    }

    for (const PromotionTile& tile : kTiles)
        self.at(tile.placeholder).bind(EventType::Press, tile.placeholderPress,
                                       [panel, &tile](Event&) { openTileLink(*panel, tile); });

    for (const PromotionTile& tile : kTiles) {
        TileState& state = m_tiles[tile.index];
        state.imageLoader = std::make_unique<PictureLoader>(self.runtime());
        PictureLoader& loader = *state.imageLoader;
        // The load is requested before the handlers are bound, so this order relies on load
        // raising no event before it returns.
        loader.load(address(tile.picturePath));
        loader.bind(EventType::Complete, tile.pictureComplete, [this, panel, &tile](Event&) { placePicture(*panel, tile); });
        loader.bind(EventType::IoError, tile.pictureError,
                    [panel](Event&) { setInfo(*panel, std::string(kLoadingError)); });
        loader.bind(EventType::Progress, tile.pictureProgress, [panel](Event& e) { showProgress(*panel, e); });
        self.at(tile.reloadButton).bind(EventType::Click, tile.reloadClick,
                                        [this, panel, &tile](Event&) { reloadPicture(*panel, tile); });
        setInfo(self, std::string(kClickToLoad));
    }
}

// A reload: once only, and only while the tile's picture has not arrived (its loader is
// dropped then, and the click does nothing at all).
void ExitPanel::reloadPicture(Clip& self, const PromotionTile& tile) {
    // Null once placePicture has run for this tile.
    PictureLoader* loader = m_tiles[tile.index].imageLoader.get();
    if (!loader) return;
    loader->load(address(tile.picturePath));
    setInfo(self, std::string(kLoadingStarts));
    const Ref button = self.at(tile.reloadButton);
    button.unbind(EventType::Click, tile.reloadClick);
    button.setVisible(false);
}

// Runs as the loader's Complete handler. Without a picture to take, no bitmap is added, but the
// loader is still dropped and the info box cleared and hidden.
void ExitPanel::placePicture(Clip& self, const PromotionTile& tile) {
    // A reference to the slot itself, so that the reset at the end empties m_tiles, where
    // reloadPicture looks.
    std::unique_ptr<PictureLoader>& loader = m_tiles[tile.index].imageLoader;
    std::optional<Picture> picture = loader->takePicture();
    if (picture) {
        // Above all the panel's other content, stretched over the placeholder's box.
        auto& bitmap = static_cast<Bitmap&>(self.addChild(self.runtime().createBitmap(std::move(*picture))));
        if (const DisplayObject* placeholder = self.child(tile.placeholder)) {
            bitmap.setX(placeholder->x());
            bitmap.setY(placeholder->y());
            // The size comes from the placeholder's bounds in its parent. Without bounds the
            // bitmap is only moved and keeps its own size.
            if (const std::optional<Box> box = boundsInParent(*placeholder)) {
                bitmap.setWidth(box->width);
                bitmap.setHeight(box->height);
            }
        }
    }
    loader->unbind(EventType::Complete, tile.pictureComplete);
    loader->unbind(EventType::Progress, tile.pictureProgress);
    loader->unbind(EventType::IoError, tile.pictureError);
    setInfo(self, std::string());
    // The box is shared, so the first picture placed hides it for the other tiles as well.
    self.at("infoBox").setVisible(false);
    // Dropped while its own event runs: the loader touches nothing of itself after this.
    loader.reset();
}

}  // namespace huruf
