/*
 * Lays out one line of text with Pango, then either measures it or paints it on a Cairo context.
 * Both ways go through the same unhinted context settings and the same layout builder, so a
 * measured line and a drawn one agree. No layout is kept between calls. Pango counts from the
 * layout's top left with y down, while callers work from the left end of the baseline with y up,
 * so each path converts around the baseline.
 */
#include "Platform/TextLayout.hpp"

#include "Platform/TextLayoutCairo.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tavras::platform {

namespace {

    struct ObjectUnref {
        void operator()(void* object) const { g_object_unref(object); }
    };
    using ContextHandle = std::unique_ptr<PangoContext, ObjectUnref>;
    using LayoutHandle = std::unique_ptr<PangoLayout, ObjectUnref>;

    // Unhinted outlines and metrics, so a line measures the same at any
    // scale and in any context.
    void setUnhinted(PangoContext* context)
    {
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
#if PANGO_VERSION_CHECK(1, 44, 0)
        // From 1.44 on, Pango rounds glyph positions to whole units by default, which would make
        // advances depend on the scale.
        pango_context_set_round_glyph_positions(context, FALSE);
#endif
    }

    PangoEllipsizeMode ellipsizeMode(Ellipsis ellipsis)
    {
        switch (ellipsis) {
        case Ellipsis::start:
            return PANGO_ELLIPSIZE_START;
        case Ellipsis::middle:
            return PANGO_ELLIPSIZE_MIDDLE;
        case Ellipsis::end:
            return PANGO_ELLIPSIZE_END;
        case Ellipsis::none:
            break;
        }
        return PANGO_ELLIPSIZE_NONE;
    }

    int pangoUnits(double value) { return static_cast<int>(std::lround(value * PANGO_SCALE)); }

    LayoutHandle makeLayout(PangoContext* context, std::string_view text, TextStyle const& style)
    {
        LayoutHandle layout(pango_layout_new(context));
        PangoFontDescription* font = pango_font_description_new();
        pango_font_description_set_family(font, style.font.families.c_str());
        pango_font_description_set_weight(font, static_cast<PangoWeight>(style.font.weight));
        // An absolute size is in user units; an ordinary Pango size is in points and would be
        // scaled by the font map's resolution.
        pango_font_description_set_absolute_size(font, style.font.size * PANGO_SCALE);
        pango_layout_set_font_description(layout.get(), font);
        pango_font_description_free(font);
        // Line breaks in the text do not start a new line here, so the metrics cover a single
        // line.
        pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
        if (style.letterSpacing != 0) {
            PangoAttrList* attributes = pango_attr_list_new();
            pango_attr_list_insert(attributes, pango_attr_letter_spacing_new(pangoUnits(style.letterSpacing)));
            pango_layout_set_attributes(layout.get(), attributes);
            pango_attr_list_unref(attributes);
        }
        // Width and ellipsizing are set together because a width alone would make Pango wrap the
        // text. With `Ellipsis::none` the limit is therefore ignored and the line keeps its full
        // length. Negative limits become 0, since -1 means "no width" to Pango.
        if (style.maxWidth && style.ellipsis != Ellipsis::none) {
            pango_layout_set_width(layout.get(), std::max(0, pangoUnits(*style.maxWidth)));
            pango_layout_set_ellipsize(layout.get(), ellipsizeMode(style.ellipsis));
        }
        pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
        return layout;
    }

    // Pango's default font map is per thread; measuring contexts are made
    // from it on the thread that measures.
    ContextHandle measuringContext()
    {
        ContextHandle context(pango_font_map_create_context(pango_cairo_font_map_get_default()));
        setUnhinted(context.get());
        return context;
    }

    double fromPango(int units) { return static_cast<double>(units) / PANGO_SCALE; }

    TextMetrics metricsOf(PangoLayout* layout)
    {
        PangoRectangle ink {}, logical {};
        pango_layout_get_extents(layout, &ink, &logical);
        double const baseline = fromPango(pango_layout_get_baseline(layout));
        TextMetrics metrics;
        // Pango measures from the layout's top left, y down.
        metrics.advance = fromPango(logical.width);
        metrics.ascent = baseline - fromPango(logical.y);
        metrics.descent = fromPango(logical.y + logical.height) - baseline;
        // With a baseline at 12 and ink from 3 to 14 below the top, the box starts at y = 12 - 14
        // = -2 and is 11 high. Without ink the box stays at its default.
        if (ink.width > 0 && ink.height > 0)
            metrics.inkBounds = { fromPango(ink.x), baseline - fromPango(ink.y + ink.height), fromPango(ink.width), fromPango(ink.height) };
        metrics.isEllipsized = pango_layout_is_ellipsized(layout);
        return metrics;
    }

}

FontSpec FontSpec::heavySans(double size)
{
    return { "Inter, sans-serif", size, FontWeight::heavy };
}

TextMetrics measureText(std::string_view text, TextStyle const& style)
{
    auto const context = measuringContext();
    auto const layout = makeLayout(context.get(), text, style);
    return metricsOf(layout.get());
}

// Centres the visible glyphs, not the advance. Ink at (1, -2) sized 10 by 11 around (50, 50) gives
// the origin (44, 46.5), which puts the ink between 44.5 and 55.5 vertically.
Point originCenteringInk(TextMetrics const& metrics, Point centre)
{
    auto const& ink = metrics.inkBounds;
    return { centre.x - (ink.width / 2) - ink.x, centre.y - (ink.height / 2) - ink.y };
}

namespace textlayer {

    void show(cairo_t* cr, std::string_view text, TextStyle const& style, Point origin)
    {
        ContextHandle context(pango_cairo_create_context(cr));
        setUnhinted(context.get());
        auto const layout = makeLayout(context.get(), text, style);
        double const baseline = fromPango(pango_layout_get_baseline(layout.get()));
        cairo_save(cr);
        // Pango lays out y down from the layout's top left.
        cairo_translate(cr, origin.x, origin.y);
        // The flip turns Pango's y down into the y-up user space. The shift after it acts in
        // layout coordinates, so a layout point y lands at origin.y - (y - baseline), and the
        // baseline itself at origin.y.
        cairo_scale(cr, 1, -1);
        cairo_translate(cr, 0, -baseline);
        // The context was created under the earlier matrix, so it has to take over the new one,
        // and the layout must be told before it is shown.
        pango_cairo_update_context(cr, context.get());
        pango_layout_context_changed(layout.get());
        pango_cairo_show_layout(cr, layout.get());
        cairo_restore(cr);
    }

}

}
