/*
 * Declares the interface through which the property table acts on views: rows ask for the number
 * of views or for one view, and change views through setters that take the view index first. Only
 * getNumViews and getView must be implemented; the other readings have fallback answers and the
 * setters have empty bodies, so an owner overrides just what it supports. The setters return
 * nothing, so a caller cannot tell an ignored call from an applied one.
 */
#pragma once
// What the table of view properties drives: the per-view setters of the editor container, and the
// few readings some rows need. A view index below 0 addresses every view, any other the view
// min(index, count - 1). The editor container implements it; the configuration text drives a single
// editor through the same rows with a one-view owner. Setters an owner lacks do nothing.
#include "framework/EditorAtom.h"
#include "framework/VopaTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

class VopaEditor;

class ViewPropertyOwner
{
public:
    virtual ~ViewPropertyOwner() = default;

    virtual int getNumViews() = 0;
    // Rows call methods on the result without a null test, so each index from 0 to getNumViews() -
    // 1 must give a view.
    virtual VopaEditor* getView (int index) = 0;
    virtual juce::Colour getViewForegroundColor (int) { return juce::Colours::black; }
    virtual juce::String getTabName (int) { return {}; }

    virtual void setViewName (int, juce::String) {}
    virtual void setViewVisible (int, int) {}
    virtual void setSoloView (int) {}
    virtual void setViewAllBuffersVisible (int, int) {}
    virtual void setViewDomainAlignGroup (int, juce::String) {}

    virtual void setViewForegroundColor (int, juce::Colour) {}
    virtual void setViewBackgroundColor (int, juce::Colour) {}
    virtual void setViewStaveColor (int, juce::Colour) {}
    virtual void setViewHighlightColor (int, juce::Colour) {}
    virtual void setViewColorMode (int, juce::StringArray) {}
    // The lists run in parallel: the colour at a position belongs to the name at the same
    // position.
    virtual void setViewColorPattern (int, juce::Array<juce::Colour>, juce::StringArray) {}
    virtual void setViewColorGradientBounds (int, juce::Colour, juce::Colour) {}
    virtual void setViewForegroundColorGradient (int, bool) {}
    virtual void setViewOpacity (int, float) {}
    virtual void setViewForemost (int, int) {}
    virtual void setViewLayout (int, juce::String) {}
    virtual void setViewMixedLayoutGroup (int, juce::String) {}
    virtual void setViewShape (int, juce::String) {}
    virtual void setViewLineThickness (int, int) {}
    // With the flag true the rows pass an empty list, meaning all indexes; with false the list
    // holds the indexes to show.
    virtual void setViewVisibleIndexes (int, bool, juce::Array<int>) {}
    virtual void setViewHighlightedIndexes (int, juce::Array<int>, int) {}
    virtual void setViewParameterColumnNames (int, juce::StringArray, juce::Array<int>) {}
    virtual void setViewSelection (int, juce::Array<int>, bool) {}
    // The string is the kind of selection. A derived class that overrides just one of the two
    // forms hides the other from calls made through its own type.
    virtual void setViewSelection (int, juce::Array<int>, bool, juce::String) {}

    virtual void setViewStep (int, double) {}
    virtual void setViewMin (int, double) {}
    virtual void setViewMax (int, double) {}
    virtual void setViewBounds (int, double, double) {}
    virtual void setViewBoundsToContent (int) {}
    virtual void setViewBoundsDefault (int) {}
    // Centre, then extent. The rows pass -1.0 in the place of the one that is to stay as it is.
    virtual void setViewCenter (int, double, double) {}
    virtual void setViewAutoBounds (int, VopaTypes::autobounds_mode) {}
    virtual void setViewDepth (int, juce::Array<double>) {}

    virtual void setViewDrawMean (int, bool) {}
    virtual void setViewDrawNames (int, bool) {}
    virtual void setViewDrawViewName (int, bool) {}
    virtual void setViewFontSize (int, int) {}
    virtual void setViewFontStyle (int, juce::Font::FontStyleFlags) {}
    virtual void setViewHeaderVisible (int, VopaTypes::header_visibility) {}
    virtual void setViewHeaderFontStyle (int, juce::Font::FontStyleFlags) {}
    virtual void setViewHeaderBackgroundColor (int, juce::Colour) {}
    virtual void setViewHeaderForegroundColor (int, juce::Colour) {}
    virtual void setViewHeaderBorderColor (int, juce::Colour) {}
    virtual void setViewGridVisible (int, int) {}
    virtual void setViewGridColor (int, juce::Colour) {}
    virtual void setViewScrollbarsVisible (int, bool) {}
    virtual void setViewToolbarVisible (int, VopaTypes::toolbar_visibility) {}

    // The atoms are lent for the call: the rows pass the storage of a local vector, so an owner
    // that needs them afterwards must copy them.
    virtual void setViewValues (int, int, EditorAtom*) {}
    virtual void addViewValues (int, int, EditorAtom*) {}
    virtual void deleteViewValues (int, int, EditorAtom*) {}
};
