// The life of one box: its record with its defaults, its container, clocks, queue elements and
// critical region; the box arguments; and the fixed order in which the box is taken down.
#include "host/VopaEditorContainer.h"

#include "container/EditorContainer.h"
#include "framework/PixelConversion.h"
#include "host/PendingChange.h"

#include <cmath>
#include <new>

namespace
{
// Drags arrive as plain "mousedrag": the rulers switch drag deltas on for their own drags.
constexpr long boxFlags = JBOX_DRAWFIRSTIN | JBOX_DRAWINLAST | JBOX_TRANSPARENT | JBOX_GROWBOTH | JBOX_HILITE
                          | JBOX_DRAWBACKGROUND;

// The channel order, red, green, blue, alpha, is the one zyleditor_colour reads back, so the field
// must have room for four doubles.
void setColour (double* field, double red, double green, double blue, double alpha)
{
    field[0] = red;
    field[1] = green;
    field[2] = blue;
    field[3] = alpha;
}

// Writes the record only and leaves the container alone; pushDefaultsToContainer passes the values
// on afterwards. The order inside matters where one default is taken from another: bgcolor has to
// be set before the tabs and split colours that copy it.
void setAttributeDefaults (zyleditor* x)
{
    x->opacity = 0.0f;
    x->layout = zyleditor_layout_superposed;
    x->orientation = 0;
    setColour (x->bgcolor, 1, 1, 1, 1);
    x->domainscrollbar_visible = 1;
    x->domainscrollbar_size = 10;
    setColour (x->domainscrollbar_color, 1, 1, 1, 1);
    // The region's default is kept as single-precision values.
    setColour (x->region_color, 0.8f, 0.7f, 0.7f, 1);
    x->region_begin = 0.0f;
    x->region_end = 0.0f;
    x->domainruler_visible = 0;
    x->domainruler_size = 15;
    x->domainruler_position = 0;
    x->domainruler_grid = 0;
    x->domainruler_unit = VopaTypes::time_unit_ms;
    setColour (x->domainruler_bgcolor, 1, 1, 1, 1);
    setColour (x->domainruler_fgcolor, 0, 0, 0, 1);
    x->toolbar_visible = VopaTypes::toolbar_visible;
    x->toolbar_size = 30;
    x->toolbar_position = VopaTypes::position_bottom;
    setColour (x->toolbar_bgcolor, 1, 1, 1, 1);
    x->tabs_visible = 1;
    x->tabs_size = 20;
    x->tabs_position = 0;
    // Copies the three colour channels of bgcolor as they are now and fixes the alpha at 1. It is
    // a copy, so a later change of bgcolor does not reach it through this record.
    setColour (x->tabs_bgcolor, x->bgcolor[0], x->bgcolor[1], x->bgcolor[2], 1);
    x->rangeruler_visible = 0;
    x->rangeruler_size = 30;
    x->rangeruler_grid = 0;
    // Equal bounds mean that no domain is stored: zyleditor_take_changes puts the domain back
    // after an append only when the two values differ.
    x->domain_bounds[0] = x->domain_bounds[1] = 0.0;
    setColour (x->cursor_color, 1, 0, 0, 1);
    x->cursor_position = -1.0f;
    x->cursor_visible = 1;
    x->cursor_followmouse = 0;
    x->cursor_size = 3;
    setColour (x->split_color, x->bgcolor[0], x->bgcolor[1], x->bgcolor[2], x->bgcolor[3]);
    x->split_visible = 1;
    x->split_size = 2;
}

/** The container starts with its own settings; the box's defaults replace them, so that a new box
    looks as the inspector says and as the same box saved and loaded again looks. */
void pushDefaultsToContainer (zyleditor* x)
{
    // The property calls below pass a keyword and no value, so the record must already hold its
    // defaults when this runs.
    VopaEditorContainer& vc = *x->container;
    for (const char* keyword : { "visible", "position", "unit", "size", "grid", "fgcolor", "bgcolor" })
        vc.setDomainRulerProperty (gensym (keyword));
    for (const char* keyword : { "visible", "position", "size", "bgcolor" })
        vc.setToolbarProperty (gensym (keyword));
    for (const char* keyword : { "visible", "size" })
        vc.setDomainScrollbarProperty (gensym (keyword), 0, nullptr);
    for (const char* keyword : { "visible", "position", "size" })
        vc.setTabsProperty (gensym (keyword));
    for (const char* keyword : { "visible", "size", "grid" })
        vc.setRangeRulerProperty (gensym (keyword));
    EditorContainer& container = *vc.getContainer();
    // The two colours go straight to the inner container instead of through a property keyword, so
    // JUCE's message lock is taken here and held until the function returns.
    const juce::MessageManagerLock lock;
    container.setRegionSelectionColor (false, zyleditor_colour (x->region_color));
    container.setSplitColor (false, zyleditor_colour (x->split_color));
}

/** Every host field is set up only for a box made with its box dictionary. */
void setUpBox (zyleditor* x, long argc, t_atom* argv, t_dictionary* d)
{
    jbox_new (&x->header.box, boxFlags, argc, argv);
    x->header.box.b_firstin = (t_object*) x;
    x->header.persistence = 0;
    x->header.interfaces_mode = 0;
    x->header.interfaces_start = 0;
    // The list refers to views that the box does not own; that is why it is later disposed of with
    // linklist_chuck, which frees the list and leaves its items alone.
    x->patcher_views = linklist_new();
    x->box_registered = 0;
    // The record's memory comes from object_alloc, which runs no C++ constructors, so the image is
    // constructed in place here and has to be destroyed by hand in zyleditor_module_delete.
    new (&x->image) juce::Image();
    x->surface = nullptr;
    x->picture_outdated = 0;
    x->windresize = 0;
    for (int& margin : x->window_margins)
        margin = 0;
    x->outputvalues = x->outputmouse = x->outputkeys = x->outputselection = 0;
    critical_new (&x->critical);
    // Clocks and queue elements are made before the container, whose views may set them; the
    // takedown keeps to the same rule by removing the container before the queue elements.
    x->polling_clock = clock_new (x, (method) zyleditor_polling);
    x->rebounds_clock = clock_new (x, (method) reboundsClockCallback);
    x->repaint_qelem = qelem_new (x, (method) zyleditor_repaint);
    x->inspector_qelem = qelem_new (x, (method) zyleditor_init_inspector);
    x->mouse_qelem = qelem_new (x, (method) zyleditor_repaint_after_mouse);
    x->refresh_qelem = qelem_new (x, (method) zyleditor_refresh);
    x->container = new VopaEditorContainer (x);
    setAttributeDefaults (x);
    x->content_count = 0;
    x->autoupdate = 120.0f;
    x->alignviewbounds = 0;
    x->view_track = 0;
    x->refresh_pending = 0;
    x->data_changed = 0;
    for (auto& kind : x->change_kind)
        kind = 0;
    for (auto& rows : x->change_rows)
        rows = PendingChange::noRows;
    x->size_changed = 0;
    for (auto& kind : x->others_change_kind)
        kind = 0;
    for (auto& kind : x->nested_others_change_kind)
        kind = 0;
    x->handling_event = 0;
    pushDefaultsToContainer (x);
    // Saved attributes come after the defaults have reached the container. In the opposite order
    // the defaults would overwrite what the box was saved with.
    attr_dictionary_process (x, d);
    x->set_pending = 0;
    x->awaiting_data = 1;
    // The first tick is armed only when the record is complete. With a period of 120 the refresh
    // element is set about every 120 ms; with 0 the clock fires once and zyleditor_polling does
    // not arm it again.
    clock_fdelay (x->polling_clock, x->autoupdate);
    qelem_set (x->inspector_qelem);
}

// Unsetting first withdraws a call that is still queued, which would otherwise run with a freed
// element. The pointer is taken by reference so that the record's own field becomes null.
void freeQelem (void*& qelem)
{
    qelem_unset (qelem);
    qelem_free (qelem);
    qelem = nullptr;
}

// The same steps as for a queue element: a pending tick is cancelled before the clock is freed,
// here as an ordinary Max object.
void freeClock (void*& clock)
{
    clock_unset (clock);
    freeobject (static_cast<t_object*> (clock));
    clock = nullptr;
}
} // namespace

// Colour channels are scaled from 0..1 to 0..255, so 1.0 gives 255. Alpha is limited to 0..1, so
// 1.7 becomes 1.0. NaN is caught before that and counts as opaque, because jlimit's comparisons
// are false for NaN and would let it through.
juce::Colour zyleditor_colour (const double rgba[4])
{
    auto component = [] (double v) { return (juce::uint8) PixelConversion::toPixel (v * 255.0); };
    const double alpha = std::isnan (rgba[3]) ? 1.0 : juce::jlimit (0.0, 1.0, rgba[3]);
    return juce::Colour (component (rgba[0]), component (rgba[1]), component (rgba[2])).withAlpha ((float) alpha);
}

zyleditor* zyleditor_module_init (t_symbol*, long argc, t_atom* argv)
{
    zylext_class* cls = zylext_class_get_by_name (zyleditor_class_name);
    // Allocation is tried only when the class was found; a missing class and a failed allocation
    // both end in the error below and a null return.
    auto* x = cls != nullptr ? static_cast<zyleditor*> (object_alloc (maxext_class_get_maxclass (cls))) : nullptr;
    if (x == nullptr)
    {
        object_error (nullptr, "cannot find %s ZYL external", zyleditor_class_name->s_name);
        return nullptr;
    }
    t_dictionary* d = object_dictionaryarg (argc, argv);
    maxext_init_raw (x, cls, maxext_sym_hash_P->s_thing, d);
    if (d != nullptr)
        setUpBox (x, argc, argv, d);
    maxext_init_finalize (x, argc, argv);
    jbox_ready (&x->header.box);
    return x;
}

void zyleditor_module_delete (zyleditor* x)
{
    if (x == nullptr)
        return;
    maxext_delete (x);
    if (x->container == nullptr)
        return;  // made without its box dictionary: none of the host's fields was set up

    // Detaching stops the views from notifying a box that is going. It does not shorten the list,
    // so the index can simply count up.
    for (long i = 0; i < (long) linklist_getsize (x->patcher_views); ++i)
        object_detach_byptr (x, linklist_getindex (x->patcher_views, i));

    zyleditor_unbind_state (x);
    // The data listeners come off and the views go while the queue elements they may set still exist.
    x->container->clear();
    delete x->container;
    // From here the null pointer tells zyleditor_notify, zyleditor_refresh and editor_callback
    // that there is no container left to work on.
    x->container = nullptr;

    freeQelem (x->inspector_qelem);
    freeQelem (x->mouse_qelem);
    freeQelem (x->repaint_qelem);
    freeQelem (x->refresh_qelem);

    if (x->surface != nullptr)
    {
        jgraphics_surface_destroy (x->surface);
        x->surface = nullptr;
    }
    // Ends the lifetime begun by the placement new in setUpBox; the bytes themselves belong to the
    // box record.
    x->image.~Image();

    linklist_chuck (x->patcher_views);
    x->patcher_views = nullptr;
    critical_free (x->critical);
    x->critical = nullptr;

    freeClock (x->polling_clock);
    freeClock (x->rebounds_clock);

    zyleditor_release_content (x);
    jbox_free (&x->header.box);
}

// Turns typed box arguments into dictionary entries. "20 30 400 200 1" gives a patching_rect of 20
// 30 400 200 and a persistence of 1, while "20 30 400" adds nothing. The result is 0 in both
// cases.
long zyleditor_stdargs (t_dictionary* d, t_symbol*, long argc, t_atom* argv)
{
    auto isNumber = [] (const t_atom& a) { return a.a_type == A_LONG || a.a_type == A_FLOAT; };
    if (d == nullptr || argc < 4 || argv == nullptr)
        return 0;
    // All four are checked before anything is written, so a bad atom cannot leave half a rectangle
    // in the dictionary.
    for (int i = 0; i < 4; ++i)
        if (! isNumber (argv[i]))
            return 0;
    dictionary_appendatoms (d, gensym ("patching_rect"), 4, argv);
    // The fifth argument is optional and is passed over when it is not a number; a float loses its
    // fraction, so 1.7 is stored as 1.
    if (argc >= 5 && isNumber (argv[4]))
        dictionary_appendlong (d, gensym ("persistence"), atom_getlong (&argv[4]));
    return 0;
}
