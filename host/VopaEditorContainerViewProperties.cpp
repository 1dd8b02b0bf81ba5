// The view properties of the "view" message and of the view attributes: a keyword and its arguments
// find their row in the table of view properties, whose setter drives the container. Forms that fit
// no row change nothing and report nothing.
#include "host/VopaEditorContainer.h"
#include "host/ZylEditorAtoms.h"

#include "container/EditorContainer.h"
#include "host/ViewValueAtoms.h"

void VopaEditorContainer::setViewProperty (int view, t_symbol* keyword, int argc, t_atom* argv)
{
    if (keyword == nullptr || argc < 0 || (argc > 0 && argv == nullptr))
        return;
    const ViewValue arguments = viewValueOf (argc, argv);
    bool subArgument = false;
    const auto* row = ViewProperties::findForm (zylatoms::text (keyword), arguments, subArgument);
    if (row != nullptr)
        setViewProperty (view, *row, row->set, subArgument ? ViewValues::from (arguments, 1) : arguments);
}

bool VopaEditorContainer::setViewProperty (int view, const ViewProperty& row, ViewProperty::Setter setter,
                                           const ViewValue& arguments)
{
    if (container == nullptr || setter == nullptr)
        return false;
    const juce::MessageManagerLock lock;
    if (! container->hasEditors() || ! setter (*container, view, arguments))
        return false;
    if (row.renamesView)
        qelem_set (owner->inspector_qelem);
    return true;
}
