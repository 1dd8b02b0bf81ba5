#pragma once
// How the split bars move the boundary between two views, set the mouse cursor and end a resize.
#include <juce_gui_basics/juce_gui_basics.h>

class EditorResizerBar;

class EditorResizerListener
{
public:
    virtual ~EditorResizerListener() = default;

    virtual int getBarCurrentPosition (EditorResizerBar* bar) = 0;
    virtual void setBarPosition (EditorResizerBar* bar, int position) = 0;
    virtual void endResizing (EditorResizerBar* bar) = 0;
    virtual void cursorChanged (juce::MouseCursor::StandardCursorType cursor) = 0;
    virtual void resizerDoubleClicked (EditorResizerBar* bar) = 0;
};
