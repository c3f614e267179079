/*
 * Turns a display object into a JSON object: first the fields shared by all kinds, then those of
 * its own kind, then its children if asked. Keys keep the order in which they are set here, so
 * moving a line changes the output.
 */
#include "platform/headless/object_json.h"

#include "platform/runtime/clip.h"

namespace huruf {

nlohmann::ordered_json objectJson(const DisplayObject& object, bool withChildren) {
    nlohmann::ordered_json j;
    // An object without a name gets an explicit null, so the key is present for every object. The
    // symbol, label and html follow the same rule.
    j["name"] = object.name() ? nlohmann::ordered_json(*object.name()) : nlohmann::ordered_json(nullptr);
    j["symbol"] = object.symbol() ? nlohmann::ordered_json(object.symbol()->name) : nlohmann::ordered_json(nullptr);
    j["kind"] = objectKindName(object.kind());
    j["visible"] = object.visible();
    j["x"] = object.x();
    j["y"] = object.y();
    const ColourTransform& t = object.colourTransform();
    // Eight numbers in one flat array: the four multipliers, then the four offsets.
    j["color"] = {t.multiplier[0], t.multiplier[1], t.multiplier[2], t.multiplier[3],
                  t.offset[0],     t.offset[1],     t.offset[2],     t.offset[3]};
    switch (object.kind()) {
        case ObjectKind::Clip: {
            // The dereference relies on objects of kind Clip giving a non-null asClip().
            const Clip& clip = *object.asClip();
            j["frame"] = clip.currentFrame();
            j["frames"] = clip.totalFrames();
            j["playing"] = clip.isPlaying();
            const std::string* label = clip.currentLabel();
            j["label"] = label ? nlohmann::ordered_json(*label) : nlohmann::ordered_json(nullptr);
            break;
        }
        case ObjectKind::Text: {
            const auto& text = static_cast<const TextField&>(object);
            j["text"] = text.text();
            j["html"] = text.htmlText() ? nlohmann::ordered_json(*text.htmlText()) : nlohmann::ordered_json(nullptr);
            break;
        }
        case ObjectKind::Bitmap: {
            const auto& bitmap = static_cast<const Bitmap&>(object);
            j["width"] = bitmap.width();
            j["height"] = bitmap.height();
            break;
        }
        case ObjectKind::Button: break;
    }
    if (withChildren) {
        // Made before the test for a clip, so a text, bitmap or button gets an empty array rather
        // than no key.
        nlohmann::ordered_json children = nlohmann::ordered_json::array();
        if (const Clip* clip = object.asClip())
            for (const Clip::Child& c : clip->children()) children.push_back(objectJson(*c.object, true));
        j["children"] = std::move(children);
    }
    return j;
}

}  // namespace huruf
