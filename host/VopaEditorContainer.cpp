/*
 * Joins an EditorContainer to its host box: the box's size, picture, output messages and host
 * actions pass through here. The container fills this component and is painted into a BoxPicture,
 * which renderPicture brings up to date and returns. Reports from the editors are turned into host
 * atoms, gathered in a fixed-size OutletAtoms where their number varies, and sent through the
 * owner record's outlet. Other state, such as the domain bounds and the cursor's visibility, is
 * written straight into the owner record.
 */
#include "host/VopaEditorContainer.h"

#include "container/EditorContainer.h"
#include "host/BoxPicture.h"

#include "max_keydefs.h"

#include <algorithm>
#include <vector>

namespace
{
/** One outgoing message holds at most this many atoms after its selector. */
constexpr int outletCapacity = 1024;

/** Host atoms of one outgoing message. Unset editor atoms are left out, so none reaches the outlet. */
class OutletAtoms
{
public:
    OutletAtoms() = default;

    int size() const { return count; }
    t_atom* data() { return atoms; }

    // Once the array is full, this and the other adders drop what comes, so a long message is cut
    // at its end and never written past the array.
    void addLong (t_atom_long value)
    {
        if (count < outletCapacity)
            atom_setlong (&atoms[count++], value);
    }

    void addFloat (double value)
    {
        if (count < outletCapacity)
            atom_setfloat (&atoms[count++], value);
    }

    void addSymbol (t_symbol* s)
    {
        if (count < outletCapacity)
            atom_setsym (&atoms[count++], s);
    }

    /** Converts at most limit of the editor atoms. */
    void addEditorAtoms (const EditorAtom* in, int n, int limit)
    {
        // The limit counts the atoms read, not those stored: of a number, an unset atom and a
        // number, with a limit of 3, two are stored side by side, as count moves only for an atom
        // that is kept.
        for (int i = 0; i < std::min (n, limit) && count < outletCapacity; ++i)
            if (in[i].type >= EditorAtom::type_float && in[i].type < EditorAtom::type_unset)
                VopaEditorContainer::setQorAtomFromEditorAtom (&atoms[count++], &in[i]);
    }

private:
    t_atom atoms[outletCapacity] {};
    int count = 0;
};

t_symbol* viewSymbol()
{
    return gensym ("view");
}

const char* mouseKindWord (VopaTypes::mouse_interaction kind)
{
    switch (kind)
    {
        case VopaTypes::mouse_down:        return "down";
        case VopaTypes::mouse_up:          return "up";
        case VopaTypes::mouse_drag:        return "drag";
        case VopaTypes::mouse_enter:       return "enter";
        case VopaTypes::mouse_exit:        return "exit";
        case VopaTypes::mouse_doubleclick: return "doubleclick";
        // A kind without a word of its own is reported as a move.
        case VopaTypes::mouse_move:
        default:                           return "move";
    }
}

/** The process's help opener, made on first use and kept for the process's life. */
t_object* helpOpener()
{
    // The static is initialised once, so a null result is kept as well, and callers must check for
    // it.
    static t_object* opener = static_cast<t_object*> (newinstance (gensym ("pcontrol"), 0, nullptr));
    return opener;
}
} // namespace

//==================================================================================================
// Life.

VopaEditorContainer::VopaEditorContainer (zyleditor* ownerRecord)
    : owner (ownerRecord)
{
    container = std::make_unique<EditorContainer> (this);
    // The component owns its cached image and deletes it, so the raw new needs no matching delete
    // here. From then on JUCE reports invalidated areas to the BoxPicture, which paints only those
    // again.
    container->setCachedComponentImage (new BoxPicture (*container));
    addAndMakeVisible (*container);
    container->setBounds (getLocalBounds());
    publishViewObjects();
}

VopaEditorContainer::~VopaEditorContainer()
{
    interfaceSymbols.clear();
    // The pointer is already null while the container is being destroyed, so a report its editors
    // make on the way out meets the null checks in the output methods below. The inner objects are
    // let go after that, when no view is left.
    container.reset();
    listenToInnerObjects ({});
}

void VopaEditorContainer::resized()
{
    if (container != nullptr)
        container->setBounds (0, 0, getWidth(), getHeight());
}

// Relies on the cached image still being the one the constructor set; with another kind the cast
// fails and a null image is returned. The size must already have been passed on by resized, since
// the picture takes the container's own bounds.
juce::Image VopaEditorContainer::renderPicture()
{
    auto* picture = dynamic_cast<BoxPicture*> (container->getCachedComponentImage());
    jassert (picture != nullptr && container->getBounds() == getLocalBounds());
    return picture != nullptr ? picture->render() : juce::Image();
}

//==================================================================================================
// Conversions.

t_symbol* VopaEditorContainer::getSymbolFromString (const juce::String& text)
{
    // The host keeps one symbol per text, so equal strings give the same pointer and symbols can
    // be compared by address, as outputProperty does.
    return gensym (text.toRawUTF8());
}

void VopaEditorContainer::setQorAtomFromEditorAtom (t_atom* out, const EditorAtom* in)
{
    switch (in->type)
    {
        case EditorAtom::type_float:   atom_setfloat (out, in->value); break;
        case EditorAtom::type_integer: atom_setlong (out, (t_atom_long) in->integer); break;
        case EditorAtom::type_text:    atom_setsym (out, getSymbolFromString (in->text)); break;
        case EditorAtom::type_pointer: qor_atom_setpointer (out, in->pointer); break;
        default: break;
    }
}

// The host's codes for these keys run downwards from the space bar, so the distance below it is
// the index into the table: JKEY_SPACEBAR gives entry 0, the space key, and the code one lower
// gives entry 1, escape.
long VopaEditorContainer::getJuceKeyCodeFromMaxKeyCode (long code)
{
    using K = juce::KeyPress;
    static const int named[] = {
        K::spaceKey,        K::escapeKey,         K::returnKey,           K::tabKey,
        K::deleteKey,       K::backspaceKey,      K::insertKey,           K::upKey,
        K::downKey,         K::leftKey,           K::rightKey,            K::pageUpKey,
        K::pageDownKey,     K::homeKey,           K::endKey,              K::F1Key,
        K::F2Key,           K::F3Key,             K::F4Key,               K::F5Key,
        K::F6Key,           K::F7Key,             K::F8Key,               K::F9Key,
        K::F10Key,          K::F11Key,            K::F12Key,              K::F13Key,
        K::F14Key,          K::F15Key,            K::F16Key,              K::numberPad0,
        K::numberPad1,      K::numberPad2,        K::numberPad3,          K::numberPad4,
        K::numberPad5,      K::numberPad6,        K::numberPad7,          K::numberPad8,
        K::numberPad9,      K::numberPadAdd,      K::numberPadSubtract,   K::numberPadMultiply,
        K::numberPadDivide, K::numberPadSeparator, K::numberPadDecimalPoint, K::numberPadEquals,
        K::numberPadDelete, K::playKey,           K::stopKey,             K::fastForwardKey,
        K::rewindKey,
    };
    // Checks the number of entries only; their order has to be kept by hand, as a swapped pair
    // would still compile.
    static_assert (std::size (named) == JKEY_SPACEBAR - JKEY_PREVTRACK + 1, "one entry per key, in code order");
    const long entry = JKEY_SPACEBAR - code;
    // Codes outside the table, such as those of ordinary characters, are passed on unchanged.
    return entry >= 0 && entry < (long) std::size (named) ? named[entry] : code;
}

juce::ModifierKeys VopaEditorContainer::getJuceModifiersFromMaxModifiers (long modifiers)
{
    // JUCE's flag values, written out: on this platform JUCE's command flag is its control flag.
    enum { shift = 1, control = 2, alt = 4, command = 8, buttons = 0x10 | 0x20 | 0x40, popup = 0x22 };
    int flags = 0;
    if (modifiers & eCommandKey) flags |= command;
    if (modifiers & eShiftKey) flags |= shift;
    if (modifiers & eControlKey) flags |= control;
    if (modifiers & eAltKey) flags |= alt;
    // The three button bits have the same values on both sides and are copied as they are.
    flags |= (int) (modifiers & buttons);
    // A popup click sets two JUCE flags, control (2) and the right button (0x20), which make 0x22.
    if (modifiers & ePopupMenu) flags |= popup;
    return juce::ModifierKeys (flags);
}

//==================================================================================================
// Outputs.

void VopaEditorContainer::outputObject (void* object)
{
    if (object == nullptr)
        return;
    auto* o = static_cast<qor_object*> (object);
    // Held for the send, so that a receiver that lets the object go cannot destroy it under us.
    OSAtomicAdd32Barrier (1, &o->refcount);
    t_atom a;
    qor_atom_setobject (&a, o);
    zylext_outlet_any (owner, 0, &a);
    // The atomic add returns the new count. An object that came with one reference goes to 2 for
    // the send; if a receiver released that one, the count here falls from 1 to 0 and the object
    // is destroyed, otherwise it lives on with its remaining holders.
    if (OSAtomicAdd32Barrier (-1, &o->refcount) < 1)
        qor_object_destroy (o);
}

void VopaEditorContainer::outputCursor (double x, double y, VopaTypes::mouse_interaction)
{
    t_atom a[2];
    atom_setfloat (&a[0], x);
    atom_setfloat (&a[1], y);
    zylext_outlet_message (owner, 0, gensym ("cursor"), 2, a);
}

void VopaEditorContainer::outputProperty (int view, const juce::String& name)
{
    // A negative view stands for the container itself: the property is queried here and its answer
    // sent at once. A view's own property goes through the overload that takes a selector, with
    // the view's number and the property's name as arguments.
    if (view < 0)
    {
        t_symbol* s = getSymbolFromString (name);
        // A view query needs a view number, and there is none in this branch.
        if (container == nullptr || s == viewSymbol())
            return;
        if (name == "foremost")
            ++foremostReports;
        t_atom answer[queryAnswerSize] {};
        int count = 0;
        getProperty (s, gensym (""), &count, answer);
        sendAnswer (s, count, answer);
        return;
    }
    t_atom a[2];
    atom_setlong (&a[0], view);
    atom_setsym (&a[1], getSymbolFromString (name));
    outputProperty (viewSymbol(), 2, a);
}

void VopaEditorContainer::outputEditorSelection (juce::Component* view, juce::Rectangle<double>,
                                                 const juce::String& kind)
{
    // Selections are reported only while the owner's outputselection attribute is above 0.
    if (owner->outputselection <= 0 || container == nullptr)
        return;
    auto* editor = dynamic_cast<VopaEditor*> (view);
    if (editor == nullptr)
        return;
    // Without a kind the editor's default selection is read; with one, the kind's word also
    // follows "selection" in the message.
    const juce::Array<int> selection = kind.isNotEmpty() ? editor->getSelection (kind) : editor->getSelection();
    const bool asRange = editor->selectionAsRange();

    OutletAtoms out;
    // An editor shown inside a view (an inspector's table, a nested editor) reports as that view.
    out.addLong (container->getIndexOfView (editor->getOutermostEditor()));
    out.addSymbol (gensym ("selection"));
    if (kind.isNotEmpty())
        out.addSymbol (getSymbolFromString (kind));
    // An empty selection is sent as -1, so the receiver still hears that it was cleared.
    if (selection.isEmpty())
        out.addLong (-1);
    else if (selection.size() > 1 && asRange)
    {
        // A range is told by its first two entries alone: view 2 with 4 and 9 sends "view 2
        // selection 4 9". A selection of one entry takes the loop below, range or not.
        out.addLong (selection[0]);
        out.addLong (selection[1]);
    }
    else
        for (int entry : selection)
            out.addLong (entry);
    zylext_outlet_message (owner, 0, viewSymbol(), out.size(), out.data());
}

void VopaEditorContainer::outputChangedValues (int view, int count, EditorAtom* values)
{
    // A count of 0 still sends the view's number alone, unlike outputViewAtoms, which sends
    // nothing for it.
    if (count < 0)
        return;
    OutletAtoms out;
    out.addLong (view);
    // One place is already taken by the view's number.
    out.addEditorAtoms (values, count, outletCapacity - 1);
    zylext_outlet_message (owner, 0, viewSymbol(), out.size(), out.data());
}

void VopaEditorContainer::outputAtoms (int count, EditorAtom* atoms)
{
    if (count < 1)
        return;
    OutletAtoms out;
    out.addEditorAtoms (atoms, count, outletCapacity);
    // The selector is not passed apart here: the first atom stands in its place, as "mouse" does
    // for outputMouse.
    zylext_outlet_varargs (owner, 0, out.size(), out.data());
}

void VopaEditorContainer::outputViewAtoms (int view, int count, EditorAtom* atoms)
{
    if (count < 1)
        return;
    OutletAtoms out;
    out.addSymbol (viewSymbol());
    out.addLong (view);
    // The word "view" and the number take two places.
    out.addEditorAtoms (atoms, count, outletCapacity - 2);
    zylext_outlet_varargs (owner, 0, out.size(), out.data());
}

void VopaEditorContainer::outputMouse (VopaTypes::mouse_interaction kind, double x, double y)
{
    if (owner->outputmouse <= 0)
        return;
    EditorAtom atoms[] = { EditorAtom::fromText ("mouse"), EditorAtom::fromText (mouseKindWord (kind)),
                           EditorAtom::fromFloat (x), EditorAtom::fromFloat (y) };
    outputAtoms (4, atoms);
}

void VopaEditorContainer::outputRange()
{
    // With no editors there is no visible range to report.
    if (container == nullptr || ! container->hasEditors())
        return;
    EditorAtom atoms[] = { EditorAtom::fromText ("domain"), EditorAtom::fromText ("bounds"),
                           EditorAtom::fromFloat (container->getVisibleMin()),
                           EditorAtom::fromFloat (container->getVisibleMax()) };
    outputAtoms (4, atoms);
}

void VopaEditorContainer::postError (const juce::String& text)
{
    // The text goes in as an argument of "%s", so a percent sign in it is printed and not read as
    // a format.
    object_post (nullptr, "%s", getSymbolFromString (text)->s_name);
}

//==================================================================================================
// Host actions.

void VopaEditorContainer::doAction (const juce::String& action)
{
    if (action == "help")
    {
        if (t_object* opener = helpOpener())
        {
            t_atom a;
            atom_setsym (&a, zyleditor_class_name);
            typedmess (opener, gensym ("help"), 1, &a);
        }
    }
    else if (action == "refresh")
        qelem_set (owner->repaint_qelem);
    else if (action == "unboundMouseDrag")
        jbox_set_mousedragdelta (&owner->header.box.b_ob, 1);
    else if (action == "infiniteMouseDrag")
        jbox_set_mousedragdelta (&owner->header.box.b_ob, 0);
}

void VopaEditorContainer::cursorChanged (juce::MouseCursor::StandardCursorType shape)
{
    const int type = (int) shape;
    // The host's cursor numbers lie one below JUCE's: NormalCursor, 2, becomes 1, the host's
    // arrow. Shapes outside 1 to 19, such as the parent's cursor at 0, fall back to the arrow.
    const auto hostCursor = (t_jmouse_cursortype) (type >= 1 && type <= 19 ? type - 1 : JMOUSE_CURSOR_ARROW);
    // The box may be shown in several patcher views at once, and the cursor is set in each of
    // them.
    const t_atom_long views = linklist_getsize (owner->patcher_views);
    for (long i = 0; i < views; ++i)
        jmouse_setcursor (static_cast<t_object*> (linklist_getindex (owner->patcher_views, i)),
                          &owner->header.box.b_ob, hostCursor);
}

void VopaEditorContainer::setCursorVisible (bool visible)
{
    owner->cursor_visible = visible ? 1 : 0;
}

void VopaEditorContainer::domainChanged (double min, double max)
{
    // A copy in the owner record, which the host side can read without asking the container.
    owner->domain_bounds[0] = min;
    owner->domain_bounds[1] = max;
}
