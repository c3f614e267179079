#pragma once
// Instances on stage. A display object points at its immutable symbol; its own state is
// position, scale, visibility, colour transform and bindings.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/content_pack.h"
#include "platform/runtime/colour_transform.h"
#include "platform/runtime/html_text.h"
#include "platform/events/events.h"

namespace huruf {

class BehaviourServices;
class Clip;
class Runtime;

enum class ObjectKind { Clip, Button, Text, Bitmap };

const char* objectKindName(ObjectKind kind);

class DisplayObject : public EventSource {
public:
    DisplayObject(ObjectKind kind, Runtime& runtime, const Symbol* symbol);
    ~DisplayObject() override;

    ObjectKind kind() const { return m_kind; }
    const Symbol* symbol() const { return m_symbol; }
    // What the object's behaviours may reach of the runtime.
    BehaviourServices& runtime() const;
    std::uint64_t serial() const { return m_serial; }

    const std::optional<std::string>& name() const { return m_name; }
    void setName(std::optional<std::string> name) { m_name = std::move(name); }

    Clip* parent() const { return m_parent; }
    // On stage: attached, through its ancestors, to the root. Discarded objects never return.
    bool onStage() const { return m_onStage; }
    // Taken off stage because its placement ended; go-tos on it are ignored.
    bool discarded() const { return m_discarded; }
    // Visible, and so is every ancestor: only such an object is drawn and takes input.
    bool visibleOnStage() const;

    double x() const { return m_x; }
    double y() const { return m_y; }
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    void setX(double v) { m_x = v; }
    void setY(double v) { m_y = v; }
    void setScaleX(double v) { m_scaleX = v; }
    void setScaleY(double v) { m_scaleY = v; }

    bool visible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }
    bool handCursor() const { return m_handCursor; }
    void setHandCursor(bool v) { m_handCursor = v; }

    const ColourTransform& colourTransform() const { return m_colour; }
    void setColourTransform(const ColourTransform& t) { m_colour = t; }
    // This object's transform composed with every ancestor's.
    ColourTransform concatenatedColourTransform() const;

    // Converts a point in the parent's coordinates to this object's own.
    bool parentToLocal(double px, double py, double& lx, double& ly) const;
    // Converts a stage point to this object's own coordinates; false when a scale is 0.
    bool stageToLocal(double sx, double sy, double& lx, double& ly) const;

    // Defined with Clip, in clip.h.
    Clip* asClip();
    const Clip* asClip() const;

private:
    friend class Clip;
    friend class Runtime;
    // What every tick and walk reads comes first, the flags packed beside the kind.
    ObjectKind m_kind;
    bool m_onStage = false;
    bool m_discarded = false;
    bool m_visible = true;
    bool m_handCursor = false;
    Runtime& m_runtime;
    const Symbol* m_symbol;
    Clip* m_parent = nullptr;
    std::uint64_t m_serial;
    std::optional<std::string> m_name;
    double m_x = 0, m_y = 0, m_scaleX = 1, m_scaleY = 1;
    ColourTransform m_colour;
};

class Button : public DisplayObject {
public:
    Button(Runtime& runtime, const Symbol* symbol) : DisplayObject(ObjectKind::Button, runtime, symbol) {}
};

class TextField : public DisplayObject {
public:
    TextField(Runtime& runtime, const Symbol* symbol);
    const std::string& text() const { return m_text; }
    const std::optional<std::string>& htmlText() const { return m_html; }
    // The styled runs of the HTML text, for drawing; empty unless HTML text was set.
    const std::vector<TextRun>& htmlRuns() const { return m_runs; }
    void setText(std::string text);
    // Sets the HTML text; the plain text becomes its content without markup.
    void setHtmlText(std::string html);

private:
    std::string m_text;
    std::optional<std::string> m_html;
    std::vector<TextRun> m_runs;
};

// Decoded RGBA pixels drawn into a box of the given size.
class Bitmap : public DisplayObject {
public:
    Bitmap(Runtime& runtime, int pixelWidth, int pixelHeight, std::vector<std::uint8_t> rgba);
    double width() const { return m_width; }
    double height() const { return m_height; }
    void setWidth(double w) { m_width = w; }
    void setHeight(double h) { m_height = h; }
    int pixelWidth() const { return m_pixelWidth; }
    int pixelHeight() const { return m_pixelHeight; }
    const std::vector<std::uint8_t>& rgba() const { return m_rgba; }

private:
    int m_pixelWidth, m_pixelHeight;
    std::vector<std::uint8_t> m_rgba;
    double m_width, m_height;
};

}  // namespace huruf
