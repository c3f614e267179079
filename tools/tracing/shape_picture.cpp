/*
 * Renders one shape to a PNG with cairo. The page is painted white in pixel units, then the
 * context is scaled, and from there on every coordinate is a stage unit. The glyph goes down first
 * in pale grey so that the strokes, drawn in table order, lie over it.
 */
#include "tools/tracing/shape_picture.h"

#include <cmath>

#include "platform/render/text_layout.h"

namespace huruf::tracing {

namespace {

struct Rgb {
    double r, g, b;
};
constexpr Rgb kStrokeColours[] = {{0.10, 0.35, 0.80}, {0.85, 0.35, 0.05}, {0.10, 0.60, 0.25},
                                  {0.65, 0.15, 0.65}, {0.75, 0.10, 0.15}, {0.35, 0.35, 0.35}};

// Fills a triangle with its tip at `to` and its two back corners `size` away, 0.45 radians either
// side of the line back. Size 34 gives an arrow about 31 long and 30 wide.
void drawArrow(cairo_t* cr, TracePoint from, TracePoint to, double size) {
    const double angle = std::atan2(double(to.y - from.y), double(to.x - from.x));
    cairo_move_to(cr, to.x, to.y);
    cairo_line_to(cr, to.x - size * std::cos(angle - 0.45), to.y - size * std::sin(angle - 0.45));
    cairo_line_to(cr, to.x - size * std::cos(angle + 0.45), to.y - size * std::sin(angle + 0.45));
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The point some way back from the end of the line, for the arrow's direction.
TracePoint before(const std::vector<TracePoint>& line, float back) {
    const TracePoint end = line.back();
    // Counts down to index 0 without the unsigned index wrapping. A line that never gets `back`
    // away from its end falls through to its first point.
    for (std::size_t i = line.size(); i-- > 0;)
        if (std::hypot(line[i].x - end.x, line[i].y - end.y) >= back) return line[i];
    return line.front();
}

}  // namespace

bool writeShapePicture(const TraceShape& shape, MatchTolerance tolerance, double scale, const std::string& file) {
    const int width = int(std::lround(kStageWidth * scale)), height = int(std::lround(kStageHeight * scale));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, scale, scale);

    static TextLayouts layouts;
    const TextBlock block{&shape.text, shape.boxW, shape.boxH, shape.fontSize, Align::Center, nullptr};
    PangoLayout* layout = layouts.layout(&shape, 0, block, ColourTransform::identity());
    cairo_set_source_rgb(cr, 0.84, 0.86, 0.90);
    TextLayouts::draw(cr, layout, shape.boxX, shape.boxY, block);
    layouts.sweep();

    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (std::size_t i = 0; i < shape.strokes.size(); ++i) {
        const Stroke& stroke = shape.strokes[i];
        // Colours repeat after six strokes: the seventh has the first one's.
        const Rgb c = kStrokeColours[i % std::size(kStrokeColours)];
        // Needs every stroke to hold at least one point; a dot may have just that one.
        const TracePoint start = stroke.points.front();
        // The start radius, faint, then the path dotted, the start dot and the arrow.
        cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.12);
        cairo_arc(cr, start.x, start.y, tolerance.startRadius, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        if (stroke.points.size() > 1) {
            // Dashes of 0.1 with round caps 9 wide come out as round dots, one every 18.1 units.
            const double dash[] = {0.1, 18};
            cairo_set_dash(cr, dash, 2, 0);
            cairo_set_line_width(cr, 9);
            cairo_move_to(cr, start.x, start.y);
            for (const TracePoint& p : stroke.points) cairo_line_to(cr, p.x, p.y);
            cairo_stroke(cr);
            cairo_set_dash(cr, nullptr, 0, 0);
            // Aiming from 30 units back keeps a tiny last segment from turning the arrow.
            drawArrow(cr, before(stroke.points, 30), stroke.points.back(), 34);
        }
        cairo_arc(cr, start.x, start.y, 16, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 22);
        const std::string number = std::to_string(i + 1);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, number.c_str(), &extents);
        // Centres the digits' ink, not their origin: with width 10 and bearing 2 the origin goes 7
        // left of the start, so the ink runs from 5 left to 5 right.
        cairo_move_to(cr, start.x - extents.width / 2 - extents.x_bearing, start.y - extents.height / 2 - extents.y_bearing);
        cairo_show_text(cr, number.c_str());
    }
    cairo_destroy(cr);
    // A surface that cairo could not create carries its error into this call, so that failure
    // comes back as false too.
    const bool ok = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace huruf::tracing
