#include "platform/content/pack_reader.h"

#include <map>
#include <memory>

#include "platform/content/asset_format_error.h"
#include "platform/content/image_header.h"
#include "platform/content/json_document.h"
#include "platform/content/json_view.h"
#include "platform/content/load_budget.h"
#include "platform/content/load_limits.h"
#include "platform/content/symbol_checks.h"
#include "platform/content/symbol_reader.h"
#include "platform/content/tone_synth.h"
#include "platform/content/wav_decoder.h"

namespace huruf::content {

namespace {

void readStage(const JsonView& view, StageConfig& stage) {
    JsonObject o(view, {"width", "height", "fps", "background"});
    stage.width = o.get("width").wholeNumber(1, kMaxStageSide);
    stage.height = o.get("height").wholeNumber(1, kMaxStageSide);
    stage.fps = o.get("fps").wholeNumber(1, kMaxFps);
    stage.background = o.get("background").colour();
}

// What the assets read so far hold: the budget, and the sounds and images decoded from
// each file, so that a file named by several ids is decoded once and counted once.
struct AssetReading {
    const PackFileSource& files;
    LoadBudget budget;
    std::map<std::string, const SoundAsset*> soundFiles;
    std::map<std::string, const ImageAsset*> imageFiles;
    // Each image file is decoded once every image's size has been counted.
    struct PixelCheck {
        const ImageAsset* image;
        std::string pointer, path;
    };
    std::vector<PixelCheck> pixelChecks;
};

// Reads the file a `"file": PATH` value names, after checking the path.
PackFile readNamedFile(const JsonView& pathView, const PackFileSource& files) {
    std::string path = pathView.string();
    if (auto problem = pathProblem(path)) pathView.fail(*problem);
    PackFile file = files(path);
    if (file.status != PackFile::Status::Ok) pathView.fail(describeFailure(file, path));
    return file;
}

// The key of a file in the asset maps: where it really is when that is known.
std::string fileKey(const PackFile& file, const std::string& path) {
    return file.resolvedPath.empty() ? path : file.resolvedPath;
}

void readSound(const JsonView& view, SoundAsset& sound, AssetReading& assets) {
    JsonObject o(view, {"file", "tone"});
    bool hasFile = o.has("file"), hasTone = o.has("tone");
    if (hasFile && hasTone) view.fail("a sound has \"file\" or \"tone\", not both");
    if (!hasFile && !hasTone) view.fail("missing key \"file\" or \"tone\"");
    if (hasTone) {
        JsonObject tone(o.get("tone"), {"hz", "seconds"});
        double hz = tone.get("hz").numberIn(kMinToneHz, kMaxToneHz);
        JsonView secondsView = tone.get("seconds");
        double seconds = secondsView.numberAbove(0);
        if (seconds > kMaxToneSeconds) secondsView.fail("expected a number above 0 and at most 60");
        synthesiseTone(hz, seconds, sound);
        return;
    }
    JsonView pathView = o.get("file");
    auto shareFrom = [&sound](const SoundAsset& known) {
        sound.sampleRate = known.sampleRate;
        sound.channels = known.channels;
        sound.seconds = known.seconds;
        sound.pcm = known.pcm;
    };
    if (auto known = assets.soundFiles.find(pathView.string()); known != assets.soundFiles.end())
        return shareFrom(*known->second);
    PackFile file = readNamedFile(pathView, assets.files);
    const std::string key = fileKey(file, pathView.string());
    if (auto known = assets.soundFiles.find(key); known != assets.soundFiles.end()) {
        assets.soundFiles[pathView.string()] = known->second;
        return shareFrom(*known->second);
    }
    try {
        decodeWav(readWavHeader(file.bytes), sound);
    } catch (const AssetFormatError& e) {
        pathView.fail("file \"" + pathView.string() + "\" " + e.what());
    }
    assets.soundFiles[key] = &sound;
    assets.soundFiles[pathView.string()] = &sound;
}

void readImage(const JsonView& view, ImageAsset& image, AssetReading& assets) {
    JsonObject o(view, {"file"});
    JsonView pathView = o.get("file");
    auto shareFrom = [&image](const ImageAsset& known) {
        image.width = known.width;
        image.height = known.height;
        image.path = known.path;
        image.bytes = known.bytes;
    };
    if (auto known = assets.imageFiles.find(pathView.string()); known != assets.imageFiles.end())
        return shareFrom(*known->second);
    PackFile file = readNamedFile(pathView, assets.files);
    const std::string key = fileKey(file, pathView.string());
    if (auto known = assets.imageFiles.find(key); known != assets.imageFiles.end()) {
        assets.imageFiles[pathView.string()] = known->second;
        return shareFrom(*known->second);
    }
    try {
        ImageSize size = readImageSize(file.bytes);
        assets.budget.chargeImage(static_cast<std::uint64_t>(size.width) * static_cast<std::uint64_t>(size.height),
                                  pathView);
        image.width = size.width;
        image.height = size.height;
    } catch (const AssetFormatError& e) {
        pathView.fail("file \"" + pathView.string() + "\" " + e.what());
    }
    image.path = file.resolvedPath;
    image.bytes = std::make_shared<const std::vector<std::uint8_t>>(file.bytes.begin(), file.bytes.end());
    assets.imageFiles[key] = &image;
    assets.imageFiles[pathView.string()] = &image;
    assets.pixelChecks.push_back({&image, pathView.pointer(), pathView.string()});
}

void checkPixels(const AssetReading& assets, const std::string& file) {
    for (const AssetReading::PixelCheck& check : assets.pixelChecks) {
        try {
            checkImagePixels(std::string_view(reinterpret_cast<const char*>(check.image->bytes->data()),
                                              check.image->bytes->size()));
        } catch (const AssetFormatError& e) {
            throw ContentError(file, check.pointer, "file \"" + check.path + "\" " + e.what());
        }
    }
}

}  // namespace

std::unique_ptr<ContentPack> readPack(std::string_view text, const std::string& file, const PackFileSource& files) {
    JsonDocument document = JsonDocument::parse(text, file);
    JsonView root(document, file);
    JsonObject top(root, {"format", "stage", "root", "sounds", "images", "symbols"});

    auto pack = std::make_unique<ContentPack>();
    pack->source = file;
    JsonView format = top.get("format");
    if (format.type() != JsonView::Type::Number || format.number() != 1) format.fail("format must be 1");
    readStage(top.get("stage"), pack->stage);
    std::optional<JsonView> rootName = top.find("root");
    if (rootName) pack->root = rootName->nonEmptyString();

    AssetReading assets{files, {}, {}, {}, {}};
    if (auto sounds = top.find("sounds")) {
        chargeSounds(*sounds, files, assets.budget);
        sounds->forEachMember([&](std::string_view id, const JsonView& value) {
            SoundAsset& sound = pack->sounds[std::string(id)];
            sound.id = id;
            readSound(value, sound, assets);
        });
    }
    if (auto images = top.find("images")) {
        images->forEachMember([&](std::string_view id, const JsonView& value) {
            ImageAsset& image = pack->images[std::string(id)];
            image.id = id;
            readImage(value, image, assets);
        });
        checkPixels(assets, file);
    }

    // All symbols exist before any is read, so that placements resolve to stable pointers.
    JsonView symbols = top.get("symbols");
    std::vector<Symbol*> inDocumentOrder;
    symbols.forEachMember([&](std::string_view name, const JsonView&) {
        auto symbol = std::make_unique<Symbol>();
        symbol->name = name;
        inDocumentOrder.push_back(symbol.get());
        pack->symbols.emplace(symbol->name, std::move(symbol));
    });
    std::map<const Symbol*, std::vector<ItemOrigin>> origins;
    std::size_t next = 0;
    symbols.forEachMember([&](std::string_view, const JsonView& value) {
        Symbol& symbol = *inDocumentOrder[next++];
        readSymbol(value, symbol, *pack, origins[&symbol]);
    });

    const Symbol* rootSymbol = pack->symbol(pack->root);
    if (!rootSymbol) {
        std::string problem = "root symbol \"" + pack->root + "\" does not exist";
        if (rootName) rootName->fail(problem);
        symbols.fail(problem);
    }
    if (rootSymbol->kind != SymbolKind::Clip) {
        std::string problem = "root symbol \"" + pack->root + "\" is not a clip";
        if (rootName) rootName->fail(problem);
        throw ContentError(file, symbols.pointerOf(pack->root), problem);
    }
    checkPlacementGraph(*pack, origins, file);
    return pack;
}

}  // namespace huruf::content
