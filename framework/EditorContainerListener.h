#pragma once
// Told by the container after its views, domain or layout changed; the rulers, the toolbar and the
// index chooser register once and stay registered for the container's life.

class EditorContainerListener
{
public:
    virtual ~EditorContainerListener() = default;

    virtual void containerChanged() = 0;
    /** The container switched its repainting off (true) or back on (false). */
    virtual void containerNoRepaint (bool noRepaint) = 0;
};
