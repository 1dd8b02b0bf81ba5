#pragma once
// Listener of a view scrollbar's arrow buttons.
#include <juce_gui_basics/juce_gui_basics.h>

class ViewScrollBarButtonListener
{
public:
    virtual ~ViewScrollBarButtonListener() = default;

    virtual void viewScrollbarButtonClicked (juce::Component* button) = 0;
};
