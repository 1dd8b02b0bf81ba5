// The box's properties handed to the container. The record holds the value the patch set; each
// operation reads it there and applies it under the message-manager lock.
#include "host/VopaEditorContainer.h"

#include "host/PendingChange.h"
#include "host/ZylEditorAtoms.h"

#include "container/EditorContainer.h"
#include "framework/PixelConversion.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <utility>

using zylatoms::is;
using zylatoms::isNumber;
using zylatoms::single;
using zylatoms::toInt;
using zylatoms::toPixelSize;

// Brings the container in line with the box: domain, layout, split sizes, colours, rulers, bars,
// tabs and tool. Most of the property setters take only a keyword and read the value from the
// owner record, so the record must be written before they are called; the domain, layout, split,
// shade and tool setters get theirs as arguments. Domain messages can be parked while a gesture
// runs: holdDomain queues them and takeHeldDomain hands the queue over. objectChanged empties the
// record's atomic change slots, which other threads may fill, and tells each changed view.
int VopaEditorContainer::setDomain (t_symbol* keyword, int argc, t_atom* argv)
{
    if (container == nullptr)
        return 0;
    const bool isMin = is (keyword, "min"), isMax = is (keyword, "max"), isBounds = is (keyword, "bounds");
    const bool isCenter = is (keyword, "center"), isRange = is (keyword, "range");
    const juce::MessageManagerLock lock;
    if (is (keyword, "reset"))
    {
        owner->domain_bounds[0] = owner->domain_bounds[1] = 0.0;
        // Measured first, so that the default zoom finds what the whole content is now and redraws
        // everything when the visible domain was not all of it.
        container->alignEditors (true);
        container->setDefaultZoom (false);
        container->refreshDomainScrollbar();
        return 1;
    }
    // The result is 0 for an unknown keyword, -1 when the first argument is missing or no number,
    // and 1 once the message is handled, even if the domain stays as it was.
    if (! (isMin || isMax || isBounds || isCenter || isRange))
        return 0;
    if (argc < 1 || ! isNumber (argv[0]))
        return -1;
    const double v = single (argv[0]);
    const bool second = argc >= 2 && isNumber (argv[1]);
    const double w = second ? single (argv[1]) : 0.0;
    if (isCenter)
    {
        // -1.0 fills the place of the value that was not given: "center 500" passes 500 and -1,
        // "center 500 200" passes 500 and 200, and "range 200" below passes -1 and 200.
        container->setDomainCenter (v, second ? w : -1.0);
        return 1;
    }
    if (isRange)
    {
        container->setDomainCenter (-1.0, v);
        return 1;
    }
    // Starting from the current bounds lets a message that names one end keep the other.
    double lower = container->getDomainMin(), upper = container->getDomainMax();
    if (isMin)
    {
        // The second number of "min" is a length, that of "bounds" an end: "min 100 50" gives 100
        // to 150, while "bounds 100 50" gives 50 to 100 after the swap below.
        lower = v;
        if (second)
            upper = v + w;
    }
    else if (isMax)
        upper = v;
    else
    {
        lower = v;
        if (second)
            upper = w;
    }
    // Reversed ends are swapped, not refused: with 0 to 1000 current, "min 1500" gives 1000 to
    // 1500. Equal ends match neither branch, so an empty domain is never set.
    if (lower < upper)
        container->setDomainBounds (lower, upper);
    else if (lower > upper)
        container->setDomainBounds (upper, lower);
    return 1;
}

// True means the message was stored for later instead of being applied. The gesture test and the
// push happen under one lock, the same one takeHeldDomain takes, so the queue is not read halfway
// through a change.
bool VopaEditorContainer::holdDomain (t_symbol* keyword, long argc, const t_atom* argv)
{
    if (container == nullptr)
        return false;
    const juce::MessageManagerLock lock;
    if (! container->isGestureUnderWay())
        return false;
    // The keyword goes first and its arguments after it, so "min 100" is kept as two atoms. They
    // are copied because the queue outlives this call and must not depend on the caller's array.
    std::vector<t_atom> message (1 + (size_t) std::max (argc, 0L));
    atom_setsym (&message[0], keyword);
    std::copy (argv, argv + argc, message.begin() + 1);
    heldDomain.push_back (std::move (message));
    return true;
}

std::vector<std::vector<t_atom>> VopaEditorContainer::takeHeldDomain()
{
    const juce::MessageManagerLock lock;
    // The exchange leaves an empty queue behind, so a held message is handed out once, in order of
    // arrival.
    return std::exchange (heldDomain, {});
}

void VopaEditorContainer::setLayout (ZylEditorLayoutE layout, int argc, t_atom* argv)
{
    // The range is tested before the cast below, so a number outside the four layouts never
    // reaches the container.
    if (container != nullptr && layout >= zyleditor_layout_superposed && layout <= zyleditor_layout_mixedsuperposed)
    {
        juce::Array<float> sizes;
        // Superposed views share no space, so sizes sent with that layout are dropped. Otherwise
        // an argument that is no number still takes its place as 0, which keeps later sizes with
        // their own views.
        if (layout != zyleditor_layout_superposed)
            for (int i = 0; i < argc; ++i)
                sizes.add (isNumber (argv[i]) ? (float) PixelConversion::toPixel (atom_getfloat (&argv[i])) : 0.0f);
        const juce::MessageManagerLock lock;
        container->setLayout ((VopaTypes::layout_type) layout, sizes);
    }
    // Both flags are raised even when the layout was refused or there is no container.
    owner->refresh_pending = 1;
    owner->data_changed = 1;
}

void VopaEditorContainer::setSplit (int argc, t_atom* argv)
{
    if (container == nullptr)
        return;
    // Unlike setLayout, the sizes are passed on without pixel conversion. Here too a non-number
    // becomes 0 and holds its position.
    juce::Array<float> sizes;
    for (int i = 0; i < argc; ++i)
        sizes.add (isNumber (argv[i]) ? (float) single (argv[i]) : 0.0f);
    const juce::MessageManagerLock lock;
    container->setSplit (sizes);
}

void VopaEditorContainer::setColorShades (juce::Colour colour)
{
    if (container == nullptr)
        return;
    const juce::MessageManagerLock lock;
    container->setColorShades (colour);
}

void VopaEditorContainer::setDomainRulerProperty (t_symbol* keyword)
{
    if (container == nullptr)
        return;
    const juce::MessageManagerLock lock;
    EditorContainer& c = *container;
    // On/off fields count as on only when they equal 1; any other number turns the item off. A
    // keyword that fits no branch changes nothing.
    if (is (keyword, "visible"))
        c.setDomainRulerVisible (owner->domainruler_visible == 1);
    else if (is (keyword, "position"))
        c.setDomainRulerPosition (owner->domainruler_position == 0);
    else if (is (keyword, "unit"))
        c.setDomainRulerTimeUnit ((VopaTypes::time_unit_type) toInt (owner->domainruler_unit));
    else if (is (keyword, "size"))
        c.setDomainRulerSize (toPixelSize (owner->domainruler_size));
    else if (is (keyword, "grid"))
        c.setDomainRulerGridVisible (owner->domainruler_grid == 1);
    else if (is (keyword, "fgcolor"))
        c.setDomainRulerForegroundColor (zyleditor_colour (owner->domainruler_fgcolor));
    else if (is (keyword, "bgcolor"))
        c.setDomainRulerBackgroundColor (zyleditor_colour (owner->domainruler_bgcolor));
}

// False means that there is no container or that the keyword is not a toolbar property, so a
// caller can tell an unknown name from an applied one.
bool VopaEditorContainer::setToolbarProperty (t_symbol* keyword)
{
    if (container == nullptr)
        return false;
    const juce::MessageManagerLock lock;
    EditorContainer& c = *container;
    // Visibility has three states (0 invisible, 1 visible, 2 retractable), so the number is passed
    // on instead of being compared with 1.
    if (is (keyword, "visible"))
        c.setToolbarVisible ((VopaTypes::toolbar_visibility) toInt (owner->toolbar_visible));
    else if (is (keyword, "position"))
        c.setToolbarPosition ((VopaTypes::position_type) toInt (owner->toolbar_position));
    else if (is (keyword, "size"))
        c.setToolbarSize (toPixelSize (owner->toolbar_size));
    else if (is (keyword, "bgcolor"))
        c.setToolbarBackgroundColor (zyleditor_colour (owner->toolbar_bgcolor));
    else
        return false;
    return true;
}

// The atoms are ignored: the value is read from the record, which must already hold it.
void VopaEditorContainer::setDomainScrollbarProperty (t_symbol* keyword, int, t_atom*)
{
    if (container == nullptr)
        return;
    const juce::MessageManagerLock lock;
    EditorContainer& c = *container;
    if (is (keyword, "color"))
        c.setDomainScrollbarColor (false, zyleditor_colour (owner->domainscrollbar_color));
    else if (is (keyword, "visible"))
        c.setDomainScrollbarVisible (owner->domainscrollbar_visible == 1);
    else if (is (keyword, "size"))
        c.setDomainScrollbarSize (toPixelSize (owner->domainscrollbar_size));
}

void VopaEditorContainer::setTabsProperty (t_symbol* keyword)
{
    if (container == nullptr)
        return;
    const juce::MessageManagerLock lock;
    EditorContainer& c = *container;
    // The tab bar is made opaque whatever alpha the record holds.
    if (is (keyword, "bgcolor"))
        c.setTabsBarBackgroundColor (zyleditor_colour (owner->tabs_bgcolor).withAlpha (1.0f));
    else if (is (keyword, "visible"))
        c.setTabsVisible (owner->tabs_visible == 1);
    else if (is (keyword, "position"))
        c.setTabsPosition (owner->tabs_position == 0);
    else if (is (keyword, "size"))
        c.setTabsSize (toPixelSize (owner->tabs_size));
}

void VopaEditorContainer::setRangeRulerProperty (t_symbol* keyword)
{
    if (container == nullptr)
        return;
    const juce::MessageManagerLock lock;
    EditorContainer& c = *container;
    if (is (keyword, "visible"))
        c.setRangeRulerVisible (owner->rangeruler_visible == 1);
    else if (is (keyword, "size"))
        c.setRangeRulerSize (toPixelSize (owner->rangeruler_size));
    else if (is (keyword, "grid"))
        c.setRangeRulerGridVisible (owner->rangeruler_grid == 1);
}

void VopaEditorContainer::setTool (t_symbol* name)
{
    // The index is cast to VopaTypes::tool_name, so the order here must follow that enum: "cursor"
    // at index 3 selects the tool numbered 3.
    static const char* const tools[] = { "edit", "draw", "scrollzoom", "cursor", "region", "lock" };
    if (container == nullptr)
        return;
    for (int i = 0; i < (int) std::size (tools); ++i)
        if (is (name, tools[i]))
        {
            const juce::MessageManagerLock lock;
            container->setTool ((VopaTypes::tool_name) i);
            return;
        }
}

bool VopaEditorContainer::objectChanged()
{
    // The change slots are not touched without a container, so what was recorded stays there for a
    // later call.
    if (container == nullptr)
        return false;
    bool appended = false;
    const juce::MessageManagerLock lock;
    // The record's arrays have a fixed number of entries; the smaller count keeps the index inside
    // them.
    const int views = std::min (container->getNumViews(), (int) zyleditor_change_kinds);
    for (int i = 0; i < views; ++i)
    {
        // Exchange reads and clears in one step, so a change recorded by another thread is not
        // wiped between a read and a reset. The raw value is kept because its unwritten bit is
        // needed below.
        const int recorded = owner->change_kind[i].exchange (0);
        const int kind = PendingChange::kindOf (recorded);
        const ChangesElsewhere elsewhere { owner->others_change_kind[i].exchange (0),
                                           owner->nested_others_change_kind[i].exchange (0),
                                           (recorded & PendingChange::unwritten) == 0 };
        // The rows are taken even when the kind turns out to be 0, so that old rows are not joined
        // to a later change.
        const auto rows = owner->change_rows[i].exchange (PendingChange::noRows);
        if (kind > 0)
        {
            int first = -1, last = -1;
            PendingChange::rowSpan (rows, first, last);
            container->objectChanged (i, (VopaTypes::change_type) kind, elsewhere, first, last);
            appended = appended || kind == VopaTypes::change_append;
        }
    }
    // The size flag belongs to the whole box, so it is handled once, after the views have heard
    // their data changes.
    if (owner->size_changed.exchange (0) != 0)
        container->viewsResized();
    return appended;
}
