/*
 * Passes each property set on a view straight to one editor. The leading int of the setters is
 * unnamed and unread, so whatever number the caller gives, the same editor is changed. Apart from
 * visibility, which is compared with the editor's current state first, values are forwarded as
 * they come, even when nothing has changed.
 */
#include "framework/SingleViewPropertyOwner.h"

#include "framework/VopaEditor.h"

void SingleViewPropertyOwner::setViewVisible (int, int visible)
{
    const bool v = visible != 0;
    // Any nonzero value counts as visible, so 1 followed by 2 is no change and returns before the
    // layout is run again.
    if (v == editor.isViewVisible())
        return;
    editor.setShown (v);
    editor.setPlaceholder (v);
    // Comes last, so that the layout runs with the shown and placeholder states already updated.
    editor.resized();
}

void SingleViewPropertyOwner::setViewAllBuffersVisible (int, int visible) { editor.setAllBuffersVisible (visible != 0); }
void SingleViewPropertyOwner::setViewDomainAlignGroup (int, juce::String group) { editor.setDomainAlignGroup (group); }
void SingleViewPropertyOwner::setViewForegroundColor (int, juce::Colour colour) { editor.setForegroundColor (colour); }
void SingleViewPropertyOwner::setViewBackgroundColor (int, juce::Colour colour) { editor.setBackgroundColor (colour); }
void SingleViewPropertyOwner::setViewColorMode (int, juce::StringArray modes) { editor.setColorMode (modes); }

void SingleViewPropertyOwner::setViewColorGradientBounds (int, juce::Colour low, juce::Colour high)
{
    editor.setColorGradientBounds (low, high);
}

void SingleViewPropertyOwner::setViewOpacity (int, float opacity) { editor.setViewOpacity (opacity); }
void SingleViewPropertyOwner::setViewLayout (int, juce::String layout) { editor.setViewLayout (layout); }
void SingleViewPropertyOwner::setViewShape (int, juce::String shape) { editor.setShape (shape); }

void SingleViewPropertyOwner::setViewParameterColumnNames (int, juce::StringArray names, juce::Array<int> columns)
{
    // Names and columns travel together in one call; their lengths are not compared here.
    editor.setParameterColumnNames (names, columns);
}

// The limits are handed on in the order given, neither sorted nor checked for min above max.
void SingleViewPropertyOwner::setViewBounds (int, double min, double max) { editor.setViewBounds (min, max); }
void SingleViewPropertyOwner::setViewAutoBounds (int, VopaTypes::autobounds_mode mode) { editor.setViewAutoBounds (mode); }
void SingleViewPropertyOwner::setViewDepth (int, juce::Array<double> values) { editor.setDepth (values); }

void SingleViewPropertyOwner::setViewHeaderVisible (int, VopaTypes::header_visibility visibility)
{
    editor.setHeaderVisible (visibility);
}

void SingleViewPropertyOwner::setViewHeaderFontStyle (int, juce::Font::FontStyleFlags style)
{
    editor.setHeaderFontStyle (style);
}

void SingleViewPropertyOwner::setViewHeaderBackgroundColor (int, juce::Colour colour) { editor.setHeaderBackgroundColor (colour); }
void SingleViewPropertyOwner::setViewHeaderForegroundColor (int, juce::Colour colour) { editor.setHeaderForegroundColor (colour); }
void SingleViewPropertyOwner::setViewHeaderBorderColor (int, juce::Colour colour) { editor.setHeaderBorderColor (colour); }
void SingleViewPropertyOwner::setViewGridColor (int, juce::Colour colour) { editor.setGridColor (colour); }
