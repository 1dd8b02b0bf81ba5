#include "host/VopaEditorContainer.h"

#include <algorithm>
#include <climits>

namespace
{
bool isNumber (const t_atom& a)
{
    return a.a_type == A_LONG || a.a_type == A_FLOAT;
}
} // namespace

void VopaEditorContainer::outputProperty (t_symbol* name, int argc, t_atom* argv)
{
    if (container == nullptr || name == nullptr)
        return;
    t_atom answer[queryAnswerSize] {};
    int count = 0;
    if (name != gensym ("view"))
    {
        t_symbol* sub = argc > 0 && argv[0].a_type == A_SYM ? argv[0].a_w.w_sym : gensym ("");
        getProperty (name, sub, &count, answer);
        if (count > 0)
            zylext_outlet_message (owner, 0, name, std::min (count, queryAnswerSize), answer);
        return;
    }
    if (argc < 2 || ! isNumber (argv[0]) || argv[1].a_type != A_SYM)
        return;
    getViewProperty ((int) juce::jlimit<t_atom_long> (INT_MIN, INT_MAX, atom_getlong (&argv[0])), argv[1].a_w.w_sym,
                     argc - 2, argv + 2, &count, answer);
    if (count > 0)
        zylext_outlet_message (owner, 0, name, std::min (count, queryAnswerSize), answer);
}

// The answers come with the property queries; until then no property is answered.
void VopaEditorContainer::getProperty (t_symbol*, t_symbol*, int* count, t_atom*)
{
    *count = 0;
}

void VopaEditorContainer::getViewProperty (int, t_symbol*, int, t_atom*, int* count, t_atom*)
{
    *count = 0;
}
