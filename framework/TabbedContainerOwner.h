#pragma once
// How the tab bar and the tabbed container show, hide, solo, select and remove the container's views,
// set their opacity, ask for a new view and report through the container's listener.
#include "framework/EditorAtom.h"

#include <juce_graphics/juce_graphics.h>

class VopaEditorListener;

class TabbedContainerOwner
{
public:
    virtual ~TabbedContainerOwner() = default;

    virtual bool isViewVisible (int view) = 0;
    virtual void setViewVisible (int view, int visible) = 0;
    virtual void setSoloView (int view) = 0;
    virtual bool isVertical() = 0;
    virtual juce::Colour getBackgroundColor() = 0;
    virtual juce::Colour getViewForegroundColor (int view) = 0;
    virtual float getOpacity() = 0;
    virtual void setOpacity (int tab, float opacity) = 0;
    virtual void currentTabChanged (int tab) = 0;
    virtual void outputViewAtoms (int view, int count, EditorAtom* atoms) = 0;
    virtual void removeTab (int tab) = 0;
    virtual void appendNewTab() = 0;
    virtual VopaEditorListener* getVopaListener() = 0;
};
