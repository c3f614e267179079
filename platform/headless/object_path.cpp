/*
 * Walks from the root one step at a time, cutting the path at each slash and looking the part up
 * among the children of the object reached so far. The first step that finds nothing ends the
 * search with null.
 */
#include "platform/headless/object_path.h"

#include <charconv>

#include "platform/runtime/clip.h"

namespace huruf {

namespace {

DisplayObject* step(const Clip& clip, std::string_view part) {
    if (part.starts_with('@')) {
        const std::string_view symbol = part.substr(1);
        for (const Clip::Child& c : clip.children())
            if (c.object->symbol() && c.object->symbol()->name == symbol) return c.object.get();
        return nullptr;
    }
    if (part.starts_with('#')) {
        std::size_t n = 0;
        const auto digits = part.substr(1);
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // The whole part must be a number in range: "#2" gives children()[1], while "#0", "#2x"
        // and a number too large for size_t give null.
        if (ec != std::errc() || end != digits.data() + digits.size() || n < 1 || n > clip.children().size())
            return nullptr;
        return clip.children()[n - 1].object.get();
    }
    return clip.child(part);
}

}  // namespace

DisplayObject* findByPath(Clip& root, std::string_view path) {
    if (path.empty() || path == ".") return &root;
    DisplayObject* current = &root;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Clip* clip = current->asClip();
        // An empty step (`a//b`, `/a`, `a/`) names nothing.
        if (!clip || part.empty() || (slash != std::string_view::npos && path.empty())) return nullptr;
        current = step(*clip, part);
        if (!current) return nullptr;
    }
    return current;
}

}  // namespace huruf
