#pragma once
// The strip above a table whose rows can be edited: its left half "-" removes the selected rows, its
// right half "+" inserts a row before the first selected one. Retractable, it is a plain bordered
// strip 5 pixels high until the pointer enters it, then 14 pixels high with its label. Its class name
// holds "MatrixRowsToolbar", by which the container hands it the pointer's enter and exit.
#include "editors/matrix/MatrixEditor.h"

class MatrixEditor::MatrixRowsToolbar : public juce::Component
{
public:
    static constexpr int retractedHeight = 5;
    static constexpr int expandedHeight = 14;

    explicit MatrixRowsToolbar (MatrixEditor* owner);

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    /** 0 while "-" is pressed, 1 while "+" is, 2 otherwise. */
    int getPressedHalf() const { return pressedHalf; }
    /** Half the label's width: "-" lies up to it, "+" up to twice it. */
    int getHalfWidth() const;

private:
    /** The retractable strip follows the pointer: it takes the height and the editor lays out again. */
    void retract (int height);

    MatrixEditor* editor;
    juce::String text { "|  -  |  +  |" };
    int pressedHalf = 2;
    juce::Font font { 10.0f, juce::Font::plain };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixRowsToolbar)
};
