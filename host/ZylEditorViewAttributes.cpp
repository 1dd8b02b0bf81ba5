// The view attributes act on the view that "view_track" chooses: each is a row of the table of view
// properties, whose getter reads the view and whose setter the value drives. The inspector update offers the views' names as the
// "view_track" choices and enables what the chosen view's interface uses.
#include "host/VopaEditorContainer.h"

#include "container/EditorContainer.h"
#include "host/ViewValueAtoms.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

using namespace zylatoms;

namespace
{
/** The choice texts are kept within the host's buffer of this many bytes. */
constexpr size_t choicesCapacity = 2048;

int viewCount (zyleditor* x)
{
    const juce::MessageManagerLock lock;
    EditorContainer* c = zyleditor_container (x);
    return c != nullptr ? c->getNumViews() : 0;
}

/** The view "view_track" chooses, or null; the caller holds the message-manager lock. */
VopaEditor* chosenView (zyleditor* x)
{
    EditorContainer* c = zyleditor_container (x);
    if (c == nullptr || x->view_track < 0 || x->view_track >= c->getNumViews())
        return nullptr;
    return c->getView ((int) x->view_track);
}

/** The attribute's row in the table of view properties, or null. */
const ViewProperty* rowOf (t_object* attr)
{
    auto* name = static_cast<t_symbol*> (object_method (attr, _sym_getname));
    return ViewProperties::findAttribute (name != nullptr ? text (name) : juce::String());
}

/** A choice text: a space, then each name followed by a space, cut before a name that would not fit. */
class Choices
{
public:
    Choices() : text (" ") {}

    void add (const char* name)
    {
        if (name == nullptr || full)
            return;
        const size_t length = std::strlen (name);
        if (text.size() + length + 1 >= choicesCapacity)
        {
            full = true;
            return;
        }
        text.append (name).append (" ");
    }

    const char* c_str() const { return text.c_str(); }

private:
    std::string text;
    bool full = false;
};

void setChoices (zyleditor* x, const char* attribute, const char* choices)
{
    object_attr_addattr_parse (&x->header.box.b_ob, attribute, "enumvals", _sym_atom, 0, choices);
}

//==================================================================================================
// Reading a view.

class Value
{
public:
    void addLong (t_atom_long v) { atom_setlong (next(), v); }
    void addFloat (double v) { atom_setfloat (next(), v); }
    void addSymbol (t_symbol* s) { atom_setsym (next(), s); }
    void addText (const juce::String& s) { addSymbol (VopaEditorContainer::getSymbolFromString (s)); }

    /** A colour as addColour does. */
    void add (const ViewValue& items)
    {
        for (const auto& item : items)
        {
            if (item.kind == ViewItem::Kind::integer)
                addLong ((t_atom_long) item.integerValue);
            else if (item.kind == ViewItem::Kind::real)
                addFloat (item.realValue);
            else if (item.kind == ViewItem::Kind::word)
                addText (item.text);
            else if (item.kind == ViewItem::Kind::colour)
                addColour (item.colour);
        }
    }

    /** Four floats: each 8-bit channel over 255. */
    void addColour (juce::Colour c)
    {
        for (juce::uint8 channel : { c.getRed(), c.getGreen(), c.getBlue(), c.getAlpha() })
            addFloat (channel / 255.0);
    }

    /** Into the caller's atoms when they are enough, else into new ones the caller frees. */
    t_max_err write (long* argc, t_atom** argv) const
    {
        const long n = (long) atoms.size();
        if (*argv == nullptr || *argc < n)
        {
            *argv = (t_atom*) sysmem_newptr ((long) sizeof (t_atom) * std::max (n, 1L));
            if (*argv == nullptr)
            {
                *argc = 0;
                return MAX_ERR_OUT_OF_MEM;
            }
        }
        std::copy (atoms.begin(), atoms.end(), *argv);
        *argc = n;
        return MAX_ERR_NONE;
    }

private:
    t_atom* next()
    {
        atoms.emplace_back();
        return &atoms.back();
    }

    std::vector<t_atom> atoms;
};

//==================================================================================================
// Changing a view.

/** Asks for another interface for the chosen view; false without a chosen view. */
bool askInterface (zyleditor* x, t_symbol* name)
{
    t_atom a[5];
    {
        const juce::MessageManagerLock lock;
        VopaEditor* v = chosenView (x);
        if (v == nullptr)
            return false;
        auto* record = v->getInterface();
        qor_atom_setpointer (&a[0], static_cast<juce::Component*> (v));
        qor_atom_setpointer (&a[1], v->getObject());
        qor_atom_setpointer (&a[2], v->getClient());
        atom_setsym (&a[3], name);
        atom_setsym (&a[4], gensym (record != nullptr && record->name != nullptr ? record->name : ""));
    }
    // Later, on the main thread, where the change finds the view again or drops the request.
    defer_low (x, (method) zyleditor_change_interface_delayed, nullptr, 5, a);
    return true;
}

} // namespace

//==================================================================================================
// "view_track".

t_max_err zyleditor_view_track_get (zyleditor* x, t_object*, long* argc, t_atom** argv)
{
    const int count = viewCount (x);
    if (count == 0 || x->view_track < 0)
        x->view_track = 0;
    else
        x->view_track = std::min<t_atom_long> (x->view_track, count);
    Value value;
    value.addLong (x->view_track);
    return value.write (argc, argv);
}

t_max_err zyleditor_view_track_set (zyleditor* x, t_object*, long argc, t_atom* argv)
{
    if (argc < 1 || argv == nullptr || ! isNumber (argv[0]))
        return MAX_ERR_NONE;
    const int count = viewCount (x);
    const t_atom_long track = atom_getlong (&argv[0]);
    x->view_track = count == 0 || track < 0 ? 0 : std::min<t_atom_long> (track, count);
    zyleditor_init_view_attributes (x);
    return MAX_ERR_NONE;
}

//==================================================================================================
// The shared accessors.

t_max_err zyleditor_get_attribute_view (zyleditor* x, t_object* attr, long* argc, t_atom** argv)
{
    if (argc == nullptr || argv == nullptr)
        return MAX_ERR_INVALID_PTR;
    Value value;
    if (const ViewProperty* row = rowOf (attr))
    {
        const juce::MessageManagerLock lock;
        VopaEditor* v = chosenView (x);
        if (v == nullptr)
            value.add (row->noViewValue());
        else if (row->attributeValue != nullptr)
        {
            ViewValue items;
            row->attributeValue (*zyleditor_container (x), (int) x->view_track, *v, {}, items);
            value.add (items);
        }
    }
    return value.write (argc, argv);
}

t_max_err zyleditor_set_attribute_view (zyleditor* x, t_object* attr, long argc, t_atom* argv)
{
    if (x->container == nullptr || argc < 0 || (argc > 0 && argv == nullptr))
        return MAX_ERR_NONE;
    const ViewProperty* row = rowOf (attr);
    if (row == nullptr)
        return MAX_ERR_NONE;
    const ViewValue value = viewValueOf (argc, argv);
    if (row->intake == ViewProperty::Intake::host)
    {
        if (ViewValues::oneWord (value))
            askInterface (x, argv[0].a_w.w_sym);
        return MAX_ERR_NONE;
    }
    ViewValue arguments;
    if (! ViewProperties::attributeArguments (*row, value, arguments))
        return MAX_ERR_NONE;
    const int view = (int) juce::jlimit<t_atom_long> (INT_MIN, INT_MAX, x->view_track);
    const bool applied = x->container->setViewProperty (view, *row, row->attributeSet != nullptr ? row->attributeSet : row->set,
                                                        arguments);
    // A depth end fits only a chosen view, whose depth it keeps the other end of.
    if (applied || row->intake != ViewProperty::Intake::depthEnd)
        qelem_set (x->repaint_qelem);
    return MAX_ERR_NONE;
}

//==================================================================================================
// The inspector.

void zyleditor_init_inspector (zyleditor* x)
{
    Choices views;
    bool any = false;
    {
        const juce::MessageManagerLock lock;
        if (EditorContainer* c = zyleditor_container (x))
            for (int i = 0; i < c->getNumViews(); ++i)
            {
                VopaEditor* v = c->getView (i);
                t_symbol* name = VopaEditorContainer::getSymbolFromString (v->getViewName());
                views.add (name != gensym ("") ? name->s_name : v->getTypeName().toRawUTF8());
                any = true;
            }
    }
    setChoices (x, "view_track", any ? views.c_str() : "0");
    zyleditor_init_view_attributes (x);
}

void zyleditor_init_view_attributes (zyleditor* x)
{
    Choices interfaces;
    t_symbol* name = gensym ("");
    bool chosen = false;
    {
        const juce::MessageManagerLock lock;
        if (VopaEditor* v = chosenView (x))
        {
            chosen = true;
            auto* record = v->getInterface();
            if (record != nullptr && record->name != nullptr)
                name = gensym (record->name);
            if (record != nullptr && record->listInterfaces != nullptr)
            {
                const char* listed[256] {};
                const char* labels[256] {};
                int count = 0;
                record->listInterfaces (v->getObject(), v->getClient(), &count, listed, labels);
                for (int i = 0; i < juce::jlimit (0, 256, count); ++i)
                    interfaces.add (listed[i]);
            }
        }
    }
    setChoices (x, "view_interface", chosen ? interfaces.c_str() : "-");

    const juce::String interfaceName = text (name);
    for (const auto& row : ViewProperties::all())
    {
        if (! row.hasAttribute())
            continue;
        t_symbol* attribute = gensym (row.attributeName().toRawUTF8());
        if (row.enabledBy != nullptr)
            object_attr_setdisabled (&x->header.box.b_ob, attribute, row.enabledFor (interfaceName) ? 0 : 1);
        if (const char* choices = row.choicesFor (interfaceName))
            setChoices (x, attribute->s_name, choices);
    }
}
