/*
 * Construction, visibility and coordinate mapping for the objects on stage, plus the content of
 * text and pixel objects. Questions about an object's place are answered by climbing its parent
 * links at each call, so an answer holds only while the tree stays as it is.
 */
#include "platform/runtime/display_object.h"

#include "platform/runtime/clip.h"
#include "platform/runtime/runtime.h"

namespace huruf {

const char* objectKindName(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Clip: return "clip";
        case ObjectKind::Button: return "button";
        case ObjectKind::Text: return "text";
        case ObjectKind::Bitmap: return "bitmap";
    }
    return "clip";
}

DisplayObject::DisplayObject(ObjectKind kind, Runtime& runtime, const Symbol* symbol)
    : m_kind(kind), m_runtime(runtime), m_symbol(symbol), m_serial(runtime.nextSerial()) {}

DisplayObject::~DisplayObject() = default;

BehaviourServices& DisplayObject::runtime() const { return m_runtime; }

bool DisplayObject::visibleOnStage() const {
    for (const DisplayObject* o = this; o; o = o->m_parent)
        if (!o->m_visible) return false;
    return m_onStage;
}

ColourTransform DisplayObject::concatenatedColourTransform() const {
    ColourTransform t = m_colour;
    // Nearest parent first, each ancestor wraps the result so far as the outer transform.
    for (const DisplayObject* p = m_parent; p; p = p->m_parent) t = ColourTransform::compose(p->m_colour, t);
    return t;
}

bool DisplayObject::parentToLocal(double px, double py, double& lx, double& ly) const {
    // A zero scale has no inverse; lx and ly are then left unwritten. Otherwise, with m_x 10 and
    // scale 2, a parent x of 30 becomes 10.
    if (m_scaleX == 0 || m_scaleY == 0) return false;
    lx = (px - m_x) / m_scaleX;
    ly = (py - m_y) / m_scaleY;
    return true;
}

bool DisplayObject::stageToLocal(double sx, double sy, double& lx, double& ly) const {
    double px = sx, py = sy;
    // The recursion climbs to the root and maps on the way back, so one zero scale among the
    // ancestors fails the whole conversion.
    if (m_parent && !m_parent->stageToLocal(sx, sy, px, py)) return false;
    return parentToLocal(px, py, lx, ly);
}

TextField::TextField(Runtime& runtime, const Symbol* symbol)
    : DisplayObject(ObjectKind::Text, runtime, symbol), m_text(symbol ? symbol->text : std::string()) {}

void TextField::setText(std::string text) {
    m_text = std::move(text);
    m_html.reset();
    m_runs.clear();
}

void TextField::setHtmlText(std::string html) {
    HtmlText parsed = parseHtmlText(html);
    m_text = std::move(parsed.plain);
    m_runs = std::move(parsed.runs);
    // Moved last, because the parse above reads this string through a view.
    m_html = std::move(html);
}

Bitmap::Bitmap(Runtime& runtime, int pixelWidth, int pixelHeight, std::vector<std::uint8_t> rgba)
    : DisplayObject(ObjectKind::Bitmap, runtime, nullptr),
      m_pixelWidth(pixelWidth),
      m_pixelHeight(pixelHeight),
      m_rgba(std::move(rgba)),
      m_width(pixelWidth),
      m_height(pixelHeight) {}

}  // namespace huruf
