// Data changes, polling and refreshes. The data listener only records what changed; the polling
// clock turns the records into at most one refresh per period, and a mouse or key action forces one
// at once. The flags are cleared before the work they ask for, so a change recorded while a refresh
// runs asks for the next one.
#include "host/VopaEditorContainer.h"

#include "container/EditorContainer.h"
#include "ext_systhread.h"

#include <algorithm>

namespace
{
/** Values written in place into known rows: the change word, then the first and the last row. */
bool toldRows (long argc, const t_atom* argv, long& first, long& last)
{
    static const t_symbol* const other = gensym ("other");
    if (argc != 3 || argv[0].a_type != A_SYM || argv[0].a_w.w_sym != other || argv[1].a_type != A_LONG
        || argv[2].a_type != A_LONG)
        return false;
    first = (long) argv[1].a_w.w_long;
    last = (long) argv[2].a_w.w_long;
    return true;
}

// Rows told after the word leave the change one of values written (`other`), as a word with any
// other atoms after it is.
int changeKindOf (long argc, const t_atom* argv)
{
    if (argc != 1 || argv[0].a_type != A_SYM)
        return VopaTypes::change_other;
    const t_symbol* change = argv[0].a_w.w_sym;
    if (change == qor_s_append)
        return VopaTypes::change_append;
    if (change == qor_s_add)
        return VopaTypes::change_add;
    if (change == qor_s_remove)
        return VopaTypes::change_remove;
    if (change == qor_s_replace)
        return VopaTypes::change_replace;
    // Not a word every library sends: elements reordered with their count kept.
    static const t_symbol* const moved = gensym ("move");
    if (change == moved)
        return VopaTypes::change_move;
    return VopaTypes::change_other;
}
} // namespace

void editor_callback (qor_object* object, void* client, t_symbol*, long argc, t_atom* argv)
{
    auto* x = static_cast<zyleditor*> (client);
    // The listener comes off before the container goes, and waits for a call running here.
    if (x->container != nullptr)
    {
        // A change heard on the main thread while one of this box's events runs is the own edit of
        // the editor that wrote it under its record lock (whichever view was pressed: a wheel, a
        // field's text or an inspector writes too); the event holds the message lock there. A
        // message to the box is a change made elsewhere for every view, though the editor holding its
        // record lock on the main thread wrote it all the same (and may have followed it as it wrote).
        const VopaEditor* holder = systhread_ismainthread() ? VopaEditor::getWritingEditor() : nullptr;
        const bool event = holder != nullptr && x->handling_event != 0;
        long first = -1, last = -1;
        toldRows (argc, argv, first, last);
        x->container->recordChange (object, changeKindOf (argc, argv), event ? holder : nullptr, first, last, holder);
    }
    x->data_changed = 1;
    x->refresh_pending = 1;
}

void zyleditor_polling (zyleditor* x)
{
    qelem_set (x->refresh_qelem);
    if (x->autoupdate > 0)
        clock_fdelay (x->polling_clock, x->autoupdate);
}

void zyleditor_take_changes (zyleditor* x)
{
    if (x->container == nullptr || x->data_changed.exchange (0) == 0)
        return;
    if (x->container->objectChanged() && x->domain_bounds[0] != x->domain_bounds[1])
    {
        // An append refits the domain to the content; the box's stored domain is put back.
        const double lower = std::min (x->domain_bounds[0], x->domain_bounds[1]);
        const double upper = std::max (x->domain_bounds[0], x->domain_bounds[1]);
        const juce::MessageManagerLock lock;
        x->container->getContainer()->setDomainBounds (lower, upper);
    }
}

void zyleditor_refresh (zyleditor* x)
{
    if (x->container == nullptr)
        return;
    if (x->container->followObjectNames())
        x->refresh_pending = 1;
    if (x->refresh_pending.exchange (0) == 0)
        return;
    x->container->publishViewObjects();
    zyleditor_take_changes (x);
    zyleditor_update_offscreen (x);
    jbox_redraw (&x->header.box);
}

void zyleditor_repaint (zyleditor* x)
{
    zyleditor_update_offscreen (x);
    jbox_redraw (&x->header.box);
}

void zyleditor_repaint_after_mouse (zyleditor* x)
{
    clock_unset (x->polling_clock);
    x->refresh_pending = 1;
    {
        const juce::MessageManagerLock lock;
        zyleditor_refresh (x);
    }
    if (x->autoupdate > 0)
        clock_fdelay (x->polling_clock, x->autoupdate);
}
