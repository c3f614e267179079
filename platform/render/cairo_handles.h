/*
 * Each deleter passes its pointer to the library's own release call, so a handle gives up one
 * reference when it goes, and the object lives on while others hold it.
 */
#pragma once
// Owning handles for Cairo and GLib objects.

#include <cairo.h>
#include <glib-object.h>

#include <memory>

namespace huruf {

struct SurfaceRelease {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextRelease {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct GObjectRelease {
    void operator()(void* o) const { g_object_unref(o); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceRelease>;
using ContextPtr = std::unique_ptr<cairo_t, ContextRelease>;
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectRelease>;

}  // namespace huruf
