/*
 * Paints a thin title bar with a cross and turns a press on that cross into a request to the
 * parent editor. The press test and the drawn cross are each worked out from the bar's width and
 * height, so a change to one has to be matched in the other.
 */
#include "chrome/EditorInnerBar.h"

#include "framework/VopaEditor.h"

EditorInnerBar* createEditorInnerBar (VopaEditor* parentEditor, VopaEditor* innerEditor)
{
    return new EditorInnerBar (parentEditor, innerEditor);
}

EditorInnerBar::EditorInnerBar (VopaEditor* parent, VopaEditor* inner)
    : parentEditor (parent), innerEditor (inner)
{
}

void EditorInnerBar::mouseDown (const juce::MouseEvent& e)
{
    const int w = getWidth(), h = getHeight();
    // A square of side h - 8, four pixels in from the right: with w = 200 and h = 16 it takes x
    // from 188 to 196 and y from 4 to 12, ends included.
    const bool onCross = e.x >= w - (h - 4) && e.x <= w - 4 && e.y >= 4 && e.y <= h - 4;

    // Closing deletes this bar: nothing may follow the call.
    if (onCross && parentEditor != nullptr)
        parentEditor->closeInnerEditor();
}

void paintRaisedBar (juce::Graphics& g, int w, int h)
{
    const auto base = juce::Colours::lightgrey;
    g.fillAll (base);
    g.setColour (juce::Colours::darkgrey);
    g.drawRect (1, 1, w - 2, h - 2, 1);

    g.setColour (base.brighter (0.3f));
    g.drawVerticalLine (2, 2.0f, (float) (h - 2));
    g.drawHorizontalLine (2, 2.0f, (float) (w - 2));
    // Drawn after the light edges, so the dark ones win at the two corners they share.
    g.setColour (base.darker (0.3f));
    g.drawHorizontalLine (h - 3, 2.0f, (float) (w - 2));
    g.drawVerticalLine (w - 3, 2.0f, (float) (h - 2));
}

void EditorInnerBar::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    paintRaisedBar (g, w, h);

    g.setColour (juce::Colours::darkgrey);
    g.drawLine ((float) (w - h + 4), 4.0f, (float) (w - 5), (float) (h - 5), 2.0f);
    g.drawLine ((float) (w - h + 4), (float) (h - 5), (float) (w - 5), 4.0f, 2.0f);

    if (innerEditor != nullptr)
    {
        g.setColour (juce::Colours::black);
        g.setFont (font);
        g.drawSingleLineText (innerEditor->getTypeName(), 3, h - 5);
    }
}
