#pragma once
// The table component of a MatrixEditor: it fills the editor below the rows toolbar and beside the
// view scrollbars. It paints the table into the editor's background picture (grid, cells one per
// call, headers) and the selection bands over it; it takes the mouse and the keys itself to select
// cells, rows and columns, resize columns, scroll, show a column's full name in a tooltip, and edit
// one cell at a time in the chrome's text field laid over it.
//
// MatrixDisplay.cpp: construction, scrolling and the geometry; MatrixDisplayPainting.cpp: the
// drawing; MatrixDisplayInput.cpp: the mouse, keys, tooltip and click timer;
// MatrixDisplayEditing.cpp: the cell editing and the write of an edited text.
#include "editors/matrix/MatrixEditor.h"
#include "editors/matrix/MatrixTableGeometry.h"
#include "framework/CallbackTimer.h"
#include "framework/EditorTextFieldListener.h"
#include "framework/ViewScrollBarListener.h"

class EditorTextField;
class EditorTooltip;

class MatrixEditor::MatrixDisplay : public juce::Component,
                                    public EditorTextFieldListener,
                                    public ViewScrollBarListener
{
public:
    explicit MatrixDisplay (MatrixEditor* editor);
    ~MatrixDisplay() override;

    static constexpr int clickInterval = 300;
    static constexpr int tooltipDelay = 300;

    //==============================================================================================
    // juce::Component.

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    bool keyStateChanged (bool) override { return false; }
    void resized() override;

    void textEditorTextChanged (EditorTextField& field) override;
    void textEditorReturnKeyPressed (EditorTextField& field) override;
    void textEditorEscapeKeyPressed (EditorTextField&) override {}
    void textEditorFocusLost (EditorTextField& field) override;
    void scrollBarMoved (ViewScrollBar* bar, double newStart) override;

    //==============================================================================================
    // Painting (MatrixDisplayPainting.cpp).

    /** The whole table, into the editor's background picture. */
    void paintMatrix (juce::Graphics& g);
    void paintGrid (juce::Graphics& g, const MatrixTableGeometry& geometry);
    void paintCels (juce::Graphics& g, const MatrixTableGeometry& geometry);
    /** One cell: its object box when it holds an object, its text fitted and centred. */
    void paintCell (juce::Graphics& g, int row, int column, int x, int y, int width);
    void paintHeaders (juce::Graphics& g, const MatrixTableGeometry& geometry);
    void paintSelection (juce::Graphics& g);
    /** A cell's text, fitted into width when fit is set, and its type. */
    juce::String getTextForCell (int row, int column, int width, const juce::Font& font, int* type, bool fit);
    juce::String formatString (const juce::String& text, bool isNumber, int width, const juce::Font& font);
    juce::String getShortColName (const juce::String& name, int width);

    //==============================================================================================
    // Geometry and hit tests (MatrixDisplay.cpp).

    /** The positions of this paint or this click. */
    MatrixTableGeometry getGeometry() const;
    int getLineByY (double y) const;
    void getCell (int x, int y, int* row, int* column) const;
    bool clickOnColumnHeader (int x, int y, int* column) const;
    bool clickOnResizeColumn (int x, int* column) const;

    //==============================================================================================
    // Cell editing (MatrixDisplayEditing.cpp).

    /** Opens the field over a cell of the table; a cell outside it opens nothing. */
    void editCell (int row, int column);
    /** Closes the field, writing a changed text into its cell. */
    void disableEditCell();
    /** Closes the field without writing. */
    void closeEditCell();
    /** Closes the field without writing because the object changed under it; the console says so
        when text was typed. */
    void dropEditCell();
    /** After a change of the object: the field closes without writing when its cell may have moved,
        and stays over its cell otherwise. */
    void tableChanged (VopaTypes::change_type change);
    /** Lays the open field over its cell again, wherever the layout has put the cell. */
    void placeTextField();
    void setNewText (const juce::String& text);

    // Tooltip and click timer (MatrixDisplayInput.cpp).
    void tooltipTimerCallback();
    void showTooltip();
    void doubleClickTimerCallback();
    /** Ends a pending click: no second click can follow it, and its timer opens nothing. */
    void cancelPendingClick();

    // What tests read.
    EditorTextField& getTextField() const { return *textField; }
    EditorTooltip& getTooltip() const { return *tooltip; }
    bool isEditing() const { return editing; }
    int getEditedRow() const { return editedRow; }
    int getEditedColumn() const { return editedColumn; }
    double getScrollX() const { return scrollX; }
    bool isResizingColumn() const { return resizingColumn; }

private:
    friend class MatrixEditor;

    // Input steps (MatrixDisplayInput.cpp).
    void pressColumnHeader (int x, int column);
    void pressCell (int row, int column, bool shift);
    void pressElsewhere (int x, int y);
    void reportRows();
    void reportColumn();
    void notifyRows();
    /** The editor marked for redraw, the display repainted, the host asked for a refresh. */
    void redrawTable();
    bool selectColumnLeft();
    bool selectColumnRight();
    bool selectRowUp (bool shift);
    bool selectRowDown (bool shift);
    void scrollToFirstRow (double row);

    // Painting steps (MatrixDisplayPainting.cpp).
    void paintColumnHeaders (juce::Graphics& g, const MatrixTableGeometry& geometry);
    void paintRowHeaders (juce::Graphics& g, const MatrixTableGeometry& geometry);
    juce::Colour getForemostFrameColour();

    MatrixEditor* editor;
    std::unique_ptr<EditorTextField> textField;
    /** The cell's text when its edit began. */
    juce::String originalText;
    int editedRow = -1, editedColumn = -1;
    /** The table's size when the edit began, or after the last change that kept its cells in place. */
    int editedRowCount = 0, editedColumnCount = 0;
    bool editing = false;
    bool textChanged = false;
    bool clickPending = false;
    std::unique_ptr<CallbackTimer> doubleClickTimer;
    /** The cell a click on the selected cell armed the timer for, -1 when none. */
    int clickRow = -1, clickColumn = -1;
    bool resizingColumn = false;
    int resizedColumn = -1;
    int lastDragX = 0;
    double scrollX = 0.0;
    std::unique_ptr<CallbackTimer> tooltipTimer;
    std::unique_ptr<EditorTooltip> tooltip;
    bool mouseOverColumnHeader = false;
    int mouseX = -1, mouseY = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixDisplay)
};
