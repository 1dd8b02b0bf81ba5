#pragma once
// Listener of a view scrollbar, told after every change of its visible range.

class ViewScrollBar;

class ViewScrollBarListener
{
public:
    virtual ~ViewScrollBarListener() = default;

    virtual void scrollBarMoved (ViewScrollBar* bar, double newRangeStart) = 0;
};
