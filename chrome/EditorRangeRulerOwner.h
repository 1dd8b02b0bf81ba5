#pragma once
// What the range ruler needs of the container that owns it: the views and how they are laid out,
// the tabs and the index chooser around them, and the operations on a view's value bounds. The
// editor container implements it beside its other owner interfaces; the operations it shares with
// VopaContainer keep their names and signatures, so one member answers both.
#include "framework/VopaTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

class EditorContainerListener;
class VopaEditor;
class VopaEditorListener;

class EditorRangeRulerOwner
{
public:
    virtual ~EditorRangeRulerOwner() = default;

    virtual bool isVertical() = 0;
    virtual juce::Colour getBackgroundColor() = 0;
    virtual bool isLayoutSuperposed() = 0;
    virtual bool isLayoutJuxtaposed() = 0;
    virtual int getForemost() = 0;
    virtual int getIndexOfView (juce::Component* view) = 0;
    virtual void containerRefresh (int view, bool dirty, bool rulers) = 0;
    virtual void refresh() = 0;
    virtual VopaEditorListener* getVopaListener() = 0;
    virtual void addEditorContainerListener (EditorContainerListener* listener) = 0;

    /** The views in container order. */
    virtual int getNumViews() = 0;
    virtual VopaEditor* getView (int index) = 0;
    /** The component that holds the superposed views (the tabbed container), or null. */
    virtual juce::Component* getTabbedContainer() = 0;
    virtual bool isTabBarShown() = 0;
    virtual int getTabBarSize() = 0;
    virtual bool isIndexChooserShown() = 0;
    virtual VopaTypes::position_type getIndexChooserPosition() = 0;
    virtual int getIndexChooserSize() = 0;

    virtual void setForemost (VopaEditor* view) = 0;
    virtual void setViewBounds (int view, double min, double max) = 0;
    virtual void setViewBoundsToContent (int view) = 0;
};
