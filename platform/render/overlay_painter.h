#pragma once
// Draws a host's overlay (test cards, the grown-up check) in stage coordinates.

#include <cairo.h>

#include "platform/host/overlay.h"

namespace huruf {

class TextLayouts;

void paintOverlay(cairo_t* cr, TextLayouts& text, const Overlay& overlay);

}  // namespace huruf
