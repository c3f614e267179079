#include "platform/render/font_warm_up.h"

#include <string>

#include "platform/render/cairo_handles.h"
#include "platform/render/text_layout.h"

namespace huruf {

namespace {

// A line in each family the texts use (Arabic, Latin and digits, and an arrow from the
// fallback family), regular and bold, laid out and drawn once.
void warmUpOnThisThread() {
    const std::string sample = "\u0628\u0633\u0645 \u0627\u0644\u062D\u0631\u0648\u0641 Huruf 123 \u2192";
    std::vector<TextRunStyle> regular, bold(1);
    bold[0].end = sample.size();
    bold[0].bold = true;
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 16));
    ContextPtr cr(cairo_create(surface.get()));
    TextLayouts layouts;
    for (const std::vector<TextRunStyle>* runs : {&regular, &bold}) {
        const TextBlock block{&sample, 400, 40, 24, Align::Left, runs};
        TextLayouts::draw(cr.get(), layouts.layout(runs, 0, block, {}), 0, 0, block);
    }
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
