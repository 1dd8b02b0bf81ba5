#pragma once
// What the toolbar needs of the container that owns it: the side it lies on and how it is shown, the
// tools and the current view with their icons, the host listener, and the component it lies in, over
// which it shows its tooltip. The editor container implements it beside its other owner interfaces;
// the operations it shares with them keep their names and signatures, so one member answers all.
#include "framework/VopaTypes.h"

#include <juce_gui_basics/juce_gui_basics.h>

class EditorContainerListener;
class VopaEditor;
class VopaEditorListener;

class EditorToolbarOwner
{
public:
    virtual ~EditorToolbarOwner() = default;

    virtual bool isVertical() = 0;
    virtual VopaTypes::position_type getToolbarPosition() = 0;
    virtual VopaTypes::toolbar_visibility getToolbarVisibility() = 0;
    /** A retractable toolbar is folded to a thin strip while the pointer is elsewhere. */
    virtual bool isToolbarRetracted() = 0;
    virtual void setToolbarRetracted (bool retracted) = 0;
    /** Lays everything out again, so that the toolbar gets its new thickness. */
    virtual void resized() = 0;

    virtual VopaTypes::tool_name getCurrentToolName() = 0;
    virtual void setTool (VopaTypes::tool_name tool) = 0;
    /** The view whose interfaces the toolbar offers, or null. */
    virtual VopaEditor* getCurrentEditor() = 0;
    virtual juce::Image getToolImage (VopaTypes::tool_name name) = 0;
    virtual juce::Image getInterfaceImage (VopaTypes::interface_name name) = 0;

    virtual VopaEditorListener* getVopaListener() = 0;
    virtual void addEditorContainerListener (EditorContainerListener* listener) = 0;
    /** The component the toolbar is a child of; the tooltip is its child too. */
    virtual juce::Component& getToolbarParent() = 0;
};
