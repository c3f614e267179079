// Reads the default pack's blob with the app's own loader and writes, for the web build's
// parts (platform/web/pack_parts.py), one line per file the pack names:
//   image RANK PATH WIDTH HEIGHT
//   sound RANK PATH ENCODING RATE CHANNELS FRAMES SECONDS
// tab-separated. RANK 0: the intro and the main menu show or play the file (the first part);
// other ranks order the rest by the first frame of the root that reaches them, so the parts
// fetched first are those a child meets first.
//
//     huruf_pack_facts BLOB OUT

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "content/pack_blob.h"
#include "platform/content/content_loader.h"

namespace {

using namespace huruf;

// What a symbol reaches: its own pictures and sounds and those of what it places, at every
// frame (`firstFrameOnly`: at its first frame, as it shows when placed).
struct Reach {
    std::set<const ImageAsset*> images;
    std::set<std::string> sounds;
};

void reachShapes(const std::vector<Shape>& shapes, Reach& out) {
    for (const Shape& s : shapes)
        if (s.image) out.images.insert(s.image);
}

void reach(const Symbol& symbol, bool firstFrameOnly, Reach& out, std::set<const Symbol*>& seen) {
    if (!seen.insert(&symbol).second) return;
    for (const Item& item : symbol.items) {
        if (firstFrameOnly && !item.frames().covers(1)) continue;
        if (const Placement* p = item.placement()) {
            if (p->symbol) reach(*p->symbol, firstFrameOnly, out, seen);
        } else if (const Shape* s = item.shape(); s && s->image) {
            out.images.insert(s->image);
        }
    }
    for (const auto* shapes : {&symbol.up, &symbol.over, &symbol.down, &symbol.hit}) reachShapes(*shapes, out);
    for (const FrameSound& sound : symbol.sounds)
        if (!firstFrameOnly || sound.frame == 1) out.sounds.insert(sound.sound);
}

// What the root shows and plays at `frame`.
Reach atRootFrame(const Symbol& root, int frame, bool firstFrameOnly) {
    Reach out;
    for (const Item& item : root.items) {
        if (!item.frames().covers(frame)) continue;
        if (const Placement* p = item.placement()) {
            std::set<const Symbol*> seen;
            if (p->symbol) reach(*p->symbol, firstFrameOnly, out, seen);
        } else if (const Shape* s = item.shape(); s && s->image) {
            out.images.insert(s->image);
        }
    }
    for (const FrameSound& sound : root.sounds)
        if (sound.frame == frame) out.sounds.insert(sound.sound);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: huruf_pack_facts BLOB OUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    const std::string blob = read.str();
    const auto files = readPackBlob(blob);
    if (!in || !files) {
        std::cerr << "huruf_pack_facts: " << argv[1] << " is no pack blob\n";
        return 1;
    }
    std::unique_ptr<ContentPack> pack;
    try {
        // The pictures' files kept (not their pixels), so each asset names its file's bytes.
        pack = loadContentPackFromMemory(
            findInPackBlob(*files, "content.json").value_or(""), "content.json",
            [&](const std::string& path) { return findInPackBlob(*files, path); }, {}, PackKeeping{.picturePixels = false});
    } catch (const ContentError& e) {
        std::cerr << "huruf_pack_facts: " << e.what() << "\n";
        return 1;
    }
    std::map<const char*, std::string> pathAt;  // a file's first byte -> its path
    for (const PackBlobEntry& e : *files) pathAt[e.bytes.data()] = std::string(e.path);

    std::map<std::string, int> rank;  // path -> rank
    int next = 1;
    auto note = [&](const Reach& r, int as) {
        for (const ImageAsset* image : r.images)
            if (auto it = pathAt.find(image->file.data()); it != pathAt.end()) rank.emplace(it->second, as);
        for (const std::string& id : r.sounds) {
            auto sound = pack->sounds.find(id);
            if (sound == pack->sounds.end() || sound->second.file.empty()) continue;
            if (auto it = pathAt.find(sound->second.file.data()); it != pathAt.end()) rank.emplace(it->second, as);
        }
    };
    const Symbol& root = pack->rootSymbol();
    // The intro, and the menu's first frame: its pictures at every frame of what it places
    // (they are few and small), its sounds as it first shows.
    const int menu = root.scenes.size() > 1 ? root.scenes[1].first : 1;
    for (int frame = 1; frame <= menu; ++frame) {
        note(atRootFrame(root, frame, true), 0);
        Reach pictures = atRootFrame(root, frame, false);
        pictures.sounds.clear();
        note(pictures, 0);
    }
    for (const auto& [id, sound] : pack->sounds)
        if (id.rfind("host_", 0) == 0) {
            Reach r;
            r.sounds.insert(id);
            note(r, 0);
        }
    for (int frame = menu; frame <= root.frames; ++frame) note(atRootFrame(root, frame, false), next++);

    std::ofstream out(argv[2]);
    auto rankOf = [&](const std::string& path) {
        auto it = rank.find(path);
        return it == rank.end() ? next : it->second;
    };
    std::set<std::string> written;
    for (const auto& [id, image] : pack->images) {
        auto it = pathAt.find(image.file.data());
        if (it == pathAt.end() || !written.insert(it->second).second) continue;
        out << "image\t" << rankOf(it->second) << '\t' << it->second << '\t' << image.width << '\t' << image.height << '\n';
    }
    for (const auto& [id, sound] : pack->sounds) {
        if (sound.file.empty()) continue;
        auto it = pathAt.find(sound.file.data());
        if (it == pathAt.end() || !written.insert(it->second).second) continue;
        char seconds[64];
        std::snprintf(seconds, sizeof seconds, "%.17g", sound.seconds);
        out << "sound\t" << rankOf(it->second) << '\t' << it->second << '\t' << int(sound.encoding) << '\t'
            << sound.sampleRate << '\t' << sound.channels << '\t' << sound.frames << '\t' << seconds << '\n';
    }
    return out ? 0 : 1;
}
