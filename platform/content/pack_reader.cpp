#include "platform/content/pack_reader.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/content/asset_format_error.h"
#include "platform/content/image_header.h"
#include "platform/content/json_document.h"
#include "platform/content/json_view.h"
#include "platform/content/load_budget.h"
#include "platform/content/load_limits.h"
#include "platform/content/pixel_decoding.h"
#include "platform/content/playback_format.h"
#include "platform/content/symbol_checks.h"
#include "platform/content/symbol_reader.h"
#include "platform/content/tone_synth.h"
#include "platform/content/sound_facts.h"

namespace huruf::content {

namespace {

void readStage(const JsonView& view, StageConfig& stage) {
    JsonObject o(view, {"width", "height", "fps", "background"});
    stage.width = o.get("width").wholeNumber(1, kMaxStageSide);
    stage.height = o.get("height").wholeNumber(1, kMaxStageSide);
    stage.fps = o.get("fps").wholeNumber(1, kMaxFps);
    stage.background = o.get("background").colour();
}

// Reads the file a `"file": PATH` value names, after checking the path.
PackFile readNamedFile(const JsonView& pathView, const PackFileSource& files) {
    std::string path = pathView.string();
    if (auto problem = pathProblem(path)) pathView.fail(*problem);
    PackFile file = files(path);
    if (file.status != PackFile::Status::Ok) pathView.fail(describeFailure(file, path));
    return file;
}

// A sound file whose facts are read once the JSON document has been let go, so that the
// file's pages and the decoder's tables are not added to the document's memory at the
// load's peak.
struct PendingSoundFile {
    SoundAsset* sound;
    std::string pointer;
    std::string path;
};

// The sounds in document order, for the sound budget: each tone, and each file once
// (`sameFileAs` set for the other sounds that name it, which share its facts and samples).
struct SoundCharge {
    SoundAsset* sound;
    std::string pointer;
    const SoundAsset* sameFileAs = nullptr;
};

struct SoundReading {
    const PackFileSource& files;
    std::vector<PendingSoundFile> pending;
    std::vector<SoundCharge> charges;
    std::map<std::string, const SoundAsset*> byFile;  // by the path as written and where it really is
};

// The key of a file in the asset maps: where it really is when that is known.
std::string fileKey(const PackFile& file, const std::string& path) {
    return file.resolvedPath.empty() ? path : file.resolvedPath;
}

void readSound(const JsonView& view, SoundAsset& sound, SoundReading& reading) {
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
        describeTone(hz, seconds, sound);
        reading.charges.push_back({&sound, o.get("tone").pointer()});
        return;
    }
    JsonView pathView = o.get("file");
    const std::string path = pathView.string();
    if (auto known = reading.byFile.find(path); known != reading.byFile.end()) {
        reading.charges.push_back({&sound, pathView.pointer(), known->second});
        return;
    }
    PackFile file = readNamedFile(pathView, reading.files);
    if (auto known = reading.byFile.find(fileKey(file, path)); known != reading.byFile.end()) {
        reading.byFile[path] = known->second;
        reading.charges.push_back({&sound, pathView.pointer(), known->second});
        return;
    }
    reading.byFile[path] = reading.byFile[fileKey(file, path)] = &sound;
    if (file.later) {
        // Its facts as announced; its bytes are checked against them when they come.
        const SoundAsset& facts = file.later->sound;
        sound.encoding = facts.encoding;
        sound.seconds = facts.seconds;
        sound.sampleRate = facts.sampleRate;
        sound.channels = facts.channels;
        sound.frames = facts.frames;
        sound.later = path;
        reading.charges.push_back({&sound, pathView.pointer()});
        return;
    }
    if (file.lasting.data()) {
        sound.file = file.lasting;
    } else {
        sound.ownedFile = std::make_shared<const std::string>(std::move(file.bytes));
        sound.file = *sound.ownedFile;
    }
    reading.pending.push_back({&sound, pathView.pointer(), path});
    reading.charges.push_back({&sound, pathView.pointer()});
}

// Once the files' facts are known: the sounds that name a file read before share its
// facts and its bytes, and the size of every tone and file converted for playback is
// counted once.
void chargeSounds(const std::vector<SoundCharge>& charges, LoadBudget& budget) {
    for (const SoundCharge& charge : charges) {
        if (const SoundAsset* first = charge.sameFileAs) {
            SoundAsset& sound = *charge.sound;
            sound.encoding = first->encoding;
            sound.seconds = first->seconds;
            sound.sampleRate = first->sampleRate;
            sound.channels = first->channels;
            sound.frames = first->frames;
            sound.file = first->file;
            sound.ownedFile = first->ownedFile;
            sound.later = first->later;
            continue;
        }
        // A length too large to count is over any budget.
        budget.chargeSound(playbackByteSize(*charge.sound).value_or(std::numeric_limits<std::uint64_t>::max()), charge.pointer);
    }
}

// Measuring a file reads its headers (for Vorbis, its first and last pages), so the files
// are measured one after another; the first refused file in document order is reported.
void readSoundFiles(const std::vector<PendingSoundFile>& pending, const std::string& file,
                    const LastingBytesDone& done) {
    for (const PendingSoundFile& one : pending) {
        try {
            readSoundFacts(one.sound->file, *one.sound);
        } catch (const AssetFormatError& e) {
            throw ContentError(file, one.pointer, "file \"" + one.path + "\" " + e.what());
        }
        if (done && !one.sound->ownedFile) done(one.sound->file);
    }
}

// The images read so far by file, so that a file named by several images is read, decoded
// and counted once; each file is decoded once every image's size has been counted, and the
// images that name it share its pixels.
struct ImageReading {
    const PackFileSource& files;
    LoadBudget& budget;
    bool keepPixels;
    std::map<std::string, const ImageAsset*> byFile;
    std::vector<ImageDecoding> decodings;
    std::vector<std::pair<ImageAsset*, const ImageAsset*>> sharers;  // an image and the one it shares
};

void readImage(const JsonView& view, ImageAsset& image, ImageReading& reading) {
    JsonObject o(view, {"file"});
    JsonView pathView = o.get("file");
    auto shareFrom = [&image, &reading](const ImageAsset& known) {
        image.width = known.width;
        image.height = known.height;
        image.path = known.path;
        image.later = known.later;
        reading.sharers.emplace_back(&image, &known);
    };
    const std::string path = pathView.string();
    if (auto known = reading.byFile.find(path); known != reading.byFile.end()) return shareFrom(*known->second);
    PackFile file = readNamedFile(pathView, reading.files);
    if (auto known = reading.byFile.find(fileKey(file, path)); known != reading.byFile.end()) {
        reading.byFile[path] = known->second;
        return shareFrom(*known->second);
    }
    if (file.later) {
        // Its size as announced; its pixels are decoded when the file comes.
        reading.budget.chargeImage(std::uint64_t(file.later->width) * std::uint64_t(file.later->height),
                                   pathView.pointer());
        image.width = file.later->width;
        image.height = file.later->height;
        image.later = path;
        reading.byFile[path] = &image;
        return;
    }
    try {
        ImageSize size = readImageSize(file.data());
        reading.budget.chargeImage(static_cast<std::uint64_t>(size.width) * static_cast<std::uint64_t>(size.height),
                                   pathView.pointer());
        image.width = size.width;
        image.height = size.height;
    } catch (const AssetFormatError& e) {
        pathView.fail("file \"" + path + "\" " + e.what());
    }
    image.path = file.resolvedPath;
    reading.byFile[path] = reading.byFile[fileKey(file, path)] = &image;
    reading.decodings.push_back({&image, pathView.pointer(), path, std::move(file)});
}

// The symbols, read and checked once every sound and image is known. Throws ContentError.
void readSymbols(const JsonObject& top, ContentPack& pack, const std::optional<JsonView>& rootName) {
    const std::string& file = pack.source;
    // All symbols exist before any is read, so that placements resolve to stable pointers.
    JsonView symbols = top.get("symbols");
    std::vector<Symbol*> inDocumentOrder;
    symbols.forEachMember([&](std::string_view name, const JsonView&) {
        auto symbol = std::make_unique<Symbol>();
        symbol->name = name;
        inDocumentOrder.push_back(symbol.get());
        pack.symbols.emplace(symbol->name, std::move(symbol));
    });
    // Each symbol reads into its own definition and only looks up the others, so a large
    // pack's symbols are read on helpers too; the first failure in document order is the
    // pack's error.
    std::vector<JsonView> values;
    values.reserve(inDocumentOrder.size());
    symbols.forEachMember([&](std::string_view, const JsonView& value) { values.push_back(value); });
    std::map<const Symbol*, std::vector<ItemOrigin>> origins;
    std::vector<std::vector<ItemOrigin>*> originsInOrder;
    originsInOrder.reserve(inDocumentOrder.size());
    for (Symbol* symbol : inDocumentOrder) originsInOrder.push_back(&origins[symbol]);
    constexpr std::size_t kSymbolsForHelpers = 64;
    constexpr unsigned kSymbolHelpers = 5;
    HelpedWork reading(values.size(), values.size() >= kSymbolsForHelpers ? kSymbolHelpers : 0, [&](std::size_t i) {
        readSymbol(values[i], *inDocumentOrder[i], pack, *originsInOrder[i]);
    });
    reading.finish();

    const Symbol* rootSymbol = pack.symbol(pack.root);
    if (!rootSymbol) {
        std::string problem = "root symbol \"" + pack.root + "\" does not exist";
        if (rootName) rootName->fail(problem);
        symbols.fail(problem);
    }
    if (rootSymbol->kind != SymbolKind::Clip) {
        std::string problem = "root symbol \"" + pack.root + "\" is not a clip";
        if (rootName) rootName->fail(problem);
        throw ContentError(file, symbols.pointerOf(pack.root), problem);
    }
    checkPlacementGraph(pack, origins, file);
}

std::unique_ptr<ContentPack> readDocument(std::string_view text, const std::string& file, SoundReading& sounds,
                                          ImageReading& images, const LastingBytesDone& done) {
    JsonDocument document = JsonDocument::parse(text, file);
    // The document holds its own copy of every string: the text is not read again.
    if (done) done(text);
    JsonView root(document, file);
    JsonObject top(root, {"format", "stage", "root", "sounds", "images", "symbols"});

    auto pack = std::make_unique<ContentPack>();
    pack->source = file;
    JsonView format = top.get("format");
    if (format.type() != JsonView::Type::Number || format.number() != 1) format.fail("format must be 1");
    readStage(top.get("stage"), pack->stage);
    std::optional<JsonView> rootName = top.find("root");
    if (rootName) pack->root = rootName->nonEmptyString();

    if (auto soundsView = top.find("sounds")) {
        soundsView->forEachMember([&](std::string_view id, const JsonView& value) {
            SoundAsset& sound = pack->sounds[std::string(id)];
            sound.id = id;
            readSound(value, sound, sounds);
        });
    }
    if (auto imagesView = top.find("images")) {
        imagesView->forEachMember([&](std::string_view id, const JsonView& value) {
            ImageAsset& image = pack->images[std::string(id)];
            image.id = id;
            readImage(value, image, images);
        });
    }
    // The pictures decode while the symbols are read; a picture's failure still comes
    // before any the symbols would report, as when they were decoded first.
    std::exception_ptr symbolsFailure;
    {
        HelpedWork decoding = startPixelDecoding(images.decodings, file, images.keepPixels);
        try {
            readSymbols(top, *pack, rootName);
        } catch (...) {
            symbolsFailure = std::current_exception();
        }
        decoding.finish();
    }
    for (auto [image, known] : images.sharers) {
        image->pixels = known->pixels;
        image->file = known->file;
        image->ownedFile = known->ownedFile;
    }
    if (symbolsFailure) std::rethrow_exception(symbolsFailure);
    return pack;
}

}  // namespace

std::unique_ptr<ContentPack> readPack(std::string_view text, const std::string& file, const PackFileSource& files,
                                      const LastingBytesDone& done, const PackKeeping& keeping) {
    LoadBudget budget(file);
    SoundReading sounds{files, {}, {}, {}};
    ImageReading images{files, budget, keeping.picturePixels, {}, {}, {}};
    auto pack = readDocument(text, file, sounds, images, done);
    readSoundFiles(sounds.pending, file, done);
    chargeSounds(sounds.charges, budget);
    return pack;
}

}  // namespace huruf::content
