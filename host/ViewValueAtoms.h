#pragma once
// The host's atoms as the neutral values the table of view properties reads. A number keeps both of
// the host's readings of it; a word its text; an object its pointer; anything else reads as nothing.
#include "framework/ViewPropertyValue.h"
#include "host/ZylEditorAtoms.h"
#include "qor.h"

inline ViewValue viewValueOf (long argc, const t_atom* argv)
{
    ViewValue value;
    for (long i = 0; i < argc && argv != nullptr; ++i)
    {
        const t_atom& a = argv[i];
        if (zylatoms::isNumber (a))
            value.push_back (ViewItem::number (a.a_type == A_LONG, atom_getlong (&a), atom_getfloat (&a)));
        else if (zylatoms::isWord (a))
            value.push_back (ViewItem::word (zylatoms::text (a)));
        else if (a.a_type == QOR_ATOM_POINTER)
            value.push_back (ViewItem::pointerTo (static_cast<void*> (a.a_w.w_obj)));
        else
            value.push_back (ViewItem::none());
    }
    return value;
}
