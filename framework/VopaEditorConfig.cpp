// VopaEditor's configuration text: one line of comma-separated items, each a keyword, one space and
// a value. The base writes and reads the items every view has, through the table of view properties;
// each editor family appends its own items when it writes, and all of them are read here.
#include "framework/VopaEditor.h"

#include "framework/SingleViewPropertyOwner.h"
#include "framework/ViewProperty.h"

juce::String VopaEditor::getBasicConfigAsString()
{
    return ViewProperties::writeConfig (*this);
}

void VopaEditor::setConfigByString (juce::String text)
{
    text = text.trim();
    if (text.isEmpty())
        return;

    // A text that starts with a comma is one (unknown) item: nothing of it is split.
    const int firstComma = text.indexOfChar (',');
    if (firstComma <= 0)
    {
        setPropertyByString (text);
        return;
    }

    // Every comma splits, so two in a row give an empty item, which is skipped.
    int from = 0;
    for (int comma = firstComma; comma >= 0; comma = text.indexOfChar (from, ','))
    {
        setPropertyByString (text.substring (from, comma).trim());
        from = comma + 1;
    }
    setPropertyByString (text.substring (from).trim());
}

void VopaEditor::setPropertyByString (juce::String item)
{
    SingleViewPropertyOwner owner (*this);
    ViewProperties::readConfigItem (owner, item);
}
