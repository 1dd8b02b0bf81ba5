#pragma once
// Listener of the editable text field; the field delivers these later on the message thread.

class EditorTextField;

class EditorTextFieldListener
{
public:
    virtual ~EditorTextFieldListener() = default;

    virtual void textEditorTextChanged (EditorTextField& field) = 0;
    virtual void textEditorReturnKeyPressed (EditorTextField& field) = 0;
    virtual void textEditorEscapeKeyPressed (EditorTextField& field) = 0;
    virtual void textEditorFocusLost (EditorTextField& field) = 0;
};
