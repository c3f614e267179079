#include "platform/render/font_warm_up.h"

#include <string>

#include "platform/render/cairo_handles.h"
#include "platform/render/text_layout.h"

namespace huruf {

namespace {

// A line in each family the texts use (Arabic, Latin and digits, and an arrow from the
// fallback family), laid out and drawn once. Only the regular faces: a face not drawn
// with stays unmapped.
void warmUpOnThisThread() {
    const std::string sample = "\u0628\u0633\u0645 \u0627\u0644\u062D\u0631\u0648\u0641 Huruf 123 \u2192";
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 16));
    ContextPtr cr(cairo_create(surface.get()));
    TextLayouts layouts;
    const TextBlock block{&sample, 400, 40, 24, Align::Left, nullptr};
    TextLayouts::draw(cr.get(), layouts.layout(nullptr, 0, block, {}), 0, 0, block);
}

}  // namespace

FontWarmUp::FontWarmUp() {
    m_thread = std::thread([this] {
        warmUpOnThisThread();
        m_map = PANGO_CAIRO_FONT_MAP(g_object_ref(pango_cairo_font_map_get_default()));
    });
}

FontWarmUp::~FontWarmUp() {
    join();
    if (m_map) g_object_unref(m_map);
}

void FontWarmUp::join() {
    if (m_thread.joinable()) m_thread.join();
}

void FontWarmUp::adopt() {
    join();
    if (!m_map) return;
    pango_cairo_font_map_set_default(m_map);
    g_object_unref(m_map);
    m_map = nullptr;
}

}  // namespace huruf
