#pragma once
// Told after automatic bounds have set a view's value bounds.

class VopaEditor;

class VopaEditorAutoBoundsListener
{
public:
    virtual ~VopaEditorAutoBoundsListener() = default;

    virtual void autoBoundsChanged (VopaEditor* editor, float min, float max) = 0;
};
