#pragma once
// The table view of every record with the matrix layout: "matrix" and the names that contain it,
// "summary", "info", and the summaries and information tables of an object's buffers. Typed cells
// under a column-header band and beside a row-header column, scrolled with two view scrollbars,
// edited in place by the table component (MatrixEditor::MatrixDisplay), made longer and shorter by
// a rows toolbar, and opened into a nested editor where a cell holds an object.
//
// Unlike the other views it is not driven by the current tool: the container hands the table, the
// rows toolbar and the scrollbars their mouse events directly, and the tool's operations do nothing.
//
// MatrixEditor.cpp holds the record, construction, layout, column widths, scrollbars, changes,
// colours and painting entry points; MatrixEditorSelection.cpp the selection, row edits and nested
// editor; MatrixEditorProperties.cpp the table properties and the configuration text.
#include "chrome/InnerEditorHolder.h"
#include "editors/matrix/MatrixGuiInterface.h"
#include "editors/matrix/MatrixTableModel.h"
#include "framework/VopaEditor.h"

#include <memory>

class ViewScrollBar;

class MatrixEditor : public VopaEditor
{
public:
    class MatrixDisplay;
    class MatrixRowsToolbar;

    /** Fills the corner where the two scrollbars meet with the container's background. */
    class ScrollbarsCorner : public juce::Component
    {
    public:
        explicit ScrollbarsCorner (MatrixEditor* owner) : editor (owner) {}
        void paint (juce::Graphics& g) override;

    private:
        MatrixEditor* editor;
    };

    /** No column is narrower: not as laid out, nor once its border is dragged. */
    static constexpr int narrowestColumn = 50;

    MatrixEditor (void* object, void* client, _vopaGuiInterfaceMatrix* record, VopaContainer* container,
                  VopaEditorListener* listener);
    ~MatrixEditor() override;

    using VopaEditor::getSelection;
    using VopaEditor::setHeaderFontStyle;
    using VopaEditor::setSelection;
    using VopaEditor::setToolbarVisible;

    //==============================================================================================
    // VopaEditor: record, changes, painting (MatrixEditor.cpp).

    void paint (juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    _vopa_guiInterface* getInterface() override;
    void replaceObject (void* newObject, _vopa_guiInterface* record) override;
    void objectChanged (VopaTypes::change_type change) override;
    void objectChanged (VopaTypes::change_type change, int first, int second) override;
    void drawInfoBackground (juce::Graphics& g) override;
    void paintEditor (juce::Graphics& g) override;
    void paintEditorForeground (juce::Graphics& g, void* objectToPaint) override;
    void paintEditorBackground (juce::Graphics& g) override;
    void setBackgroundColor (juce::Colour colour) override;
    void backgroundColorChanged() override;
    void setForegroundColor (juce::Colour colour) override;
    bool isOpaque() override { return true; }
    void initOriginalLength (bool, void*, double*, double*) override {}
    void initOriginalLength (bool lock) override;
    void init_v_range (bool, void*, double*, double*) override {}
    void init_v_range (bool lock) override;
    void init_v_range (bool lock, VopaTypes::autobounds_mode mode) override;
    void exportAsPostScript (juce::Graphics& g) override;

    //==============================================================================================
    // Selection, row edits, the nested editor and the tool's operations (MatrixEditorSelection.cpp).

    juce::Array<int> getSelection() override;
    juce::Array<int> getSelection (juce::String kind) override;
    void setSelection (juce::Array<int> indexes, bool asRanges) override;
    void setSelection (juce::Array<int> indexes, bool asRanges, juce::String kind) override;
    void deleteViewSelection() override;
    void editorDeselectAll() override;
    void editorSelectAll() override;

    void setSelectingRegion (bool) override {}

    void closeInnerEditor() override;
    VopaEditor* getInnerEditor() override { return inner.get(); }
    void replaceInnerEditor (juce::Component* oldEditor, juce::Component* newEditor) override;

    /** Inserts a row before the first selected row (after the last when none is selected, the
        selection lies outside the rows, or rows are only appended) and selects it. */
    void addRowBeforeSelection();
    bool allSelectedRowsAreVisible();
    /** Opens a nested editor on the object a cell holds. */
    void openEditorForObject (int row, int column);

    //==============================================================================================
    // Table properties and the configuration text (MatrixEditorProperties.cpp).

    void setHeaderVisible (VopaTypes::header_visibility visibility) override;
    VopaTypes::header_visibility getHeaderVisible() override { return headerVisible; }
    void setHeaderFontStyle (juce::Font::FontStyleFlags style) override;
    juce::Font::FontStyleFlags getHeaderFontStyle() override { return (juce::Font::FontStyleFlags) headerFontStyle; }
    void setHeaderBackgroundColor (juce::Colour colour) override;
    juce::Colour getHeaderBackgroundColor() override { return headerBackgroundColor; }
    void setHeaderForegroundColor (juce::Colour colour) override;
    juce::Colour getHeaderForegroundColor() override { return headerForegroundColor; }
    void setHeaderBorderColor (juce::Colour colour) override;
    juce::Colour getHeaderBorderColor() override { return headerBorderColor; }
    void setGridVisible (bool visible) override;
    bool getGridVisible() override { return gridVisible; }
    void setGridColor (juce::Colour colour) override;
    juce::Colour getGridColor() override { return gridColor; }
    void setScrollbarsVisible (bool visible) override;
    bool getScrollbarsVisible() override { return scrollbarsVisible; }
    void setToolbarVisible (VopaTypes::toolbar_visibility visibility) override;
    VopaTypes::toolbar_visibility getToolbarVisible() override { return toolbarVisible; }
    int getColumnHeaderHeight() override;
    void setColumnHeaderHeigh (int height) override { columnHeaderHeight = height; }
    void setFontSize (int size) override;
    void setFontStyle (juce::Font::FontStyleFlags style) override;
    juce::String getConfigAsString() override;

    juce::String getHeaderVisibleAsString() const;
    juce::String getHeaderFontStyleAsString() const;
    juce::String getToolbarVisibleAsString() const;

    //==============================================================================================
    // Layout (MatrixEditor.cpp).

    void initHeaderWidth();
    void initColumnsWidth();
    void updateColumnsWidth();
    /** Sets the two bars' ranges from the table's size; answers whether either was shown or hidden. */
    bool initScrollbars (bool horizontal, bool vertical);

    /** R: max (20, trunc (cell font height + 4)). */
    int getRowHeight() const;
    /** h: the row height while column headers are shown, else 0. */
    int getHeaderBandHeight() const;
    /** w_r: the row-header width while row headers are shown, else 0. */
    int getShownRowHeaderWidth() const;

    MatrixTableModel getModel() const { return { matrixInterface, object, client }; }

    // What tests and the display's neighbours read.
    MatrixDisplay* getDisplay() const { return display.get(); }
    ViewScrollBar* getVerticalScrollBar() const { return verticalScrollBar.get(); }
    ViewScrollBar* getHorizontalScrollBar() const { return horizontalScrollBar.get(); }
    ScrollbarsCorner* getScrollbarsCorner() const { return scrollbarsCorner.get(); }
    MatrixRowsToolbar* getRowsToolbar() const { return rowsToolbar.get(); }
    const juce::Array<int>& getColumnWidths() const { return columnWidths; }
    int getDefaultColumnWidth() const { return defaultColumnWidth; }
    int getRowHeaderWidth() const { return rowHeaderWidth; }
    int getSelectedColumn() const { return selectedColumn; }
    double getFirstVisibleRow() const { return firstVisibleRow; }
    double getFirstVisibleColumn() const { return firstVisibleColumn; }
    bool getColumnsResizedByUser() const { return columnsResizedByUser; }
    bool getAllFloat() const { return allFloat != 0; }
    int getFirstRowNumber() const { return firstRowNumber; }
    const juce::Font& getCellFont() const { return cellFont; }
    const juce::Font& getHeaderFont() const { return headerFont; }
    juce::Colour getSelectionColour() const { return selectionColour; }
    /** The colours the table draws with: the innermost editor's, its reference colours while they
        are fixed. */
    juce::Colour getTableBackground();
    juce::Colour getTableForeground();

private:
    friend class MatrixDisplay;
    friend class MatrixRowsToolbar;

    /** Light blue at alpha 0.2 on white, else the colour contrasting with light blue and the
        background at alpha 0.2. */
    void updateSelectionColour();
    /** The display's number of visible rows: trunc (min (R, (H - ch) / rh)). */
    int getVisibleRowCount() const;
    /** One bar of initScrollbars: shown or hidden, and its range for the width or height the display
        shows; answers whether it was shown or hidden. */
    bool rangeHorizontalBar (bool shown, double total, int shownWidth);
    bool rangeVerticalBar (bool shown, int rows, int shownHeight);
    /** After a font change: the row headers measured again, the layout, the refresh. */
    void fontsChanged();
    /** A table hidden or taken out of the box edits nothing: its open field closes without writing,
        before a change it would not hear could move the cell (and once out of the box it could no
        longer report the write as its view). */
    void endEditWhenAway();
    /** Lays the editor out again with both scroll positions kept. */
    void relayoutKeepingScroll();
    /** Gives back the cell object of a nested editor that has gone. */
    void releaseCellObject();
    /** Closes the nested editor without touching the container. */
    void removeInnerEditor();

    juce::Colour brighterBackgroundColor, darkerBackgroundColor;
    _vopaGuiInterfaceMatrix* matrixInterface = nullptr;
    juce::Font cellFont { 12.0f, juce::Font::plain };
    juce::Font headerFont { 11.0f, juce::Font::italic };
    bool keepVerticalScroll = false, keepHorizontalScroll = false;
    /** Set while the scrollbars take the ranges of a new layout. */
    bool layingOut = false;
    std::unique_ptr<MatrixDisplay> display;
    juce::Array<int> selectedRows;
    int selectedColumn = -1;
    VopaTypes::header_visibility headerVisible = VopaTypes::header_all;
    juce::Colour headerBackgroundColor { 220, 220, 220 };
    juce::Colour headerForegroundColor { juce::Colours::black };
    const juce::Colour defaultHeaderBackgroundColor { 220, 220, 220 };
    juce::Colour headerBorderColor { juce::Colour (220, 220, 220).darker (0.1f) };
    int headerFontStyle = juce::Font::italic;
    int rowHeaderWidth = 30;
    int firstRowNumber = 0;
    int columnHeaderHeight = -1;
    bool gridVisible = true;
    juce::Colour gridColor { 240, 240, 240 };
    const juce::Colour defaultGridColor { 240, 240, 240 };
    bool scrollbarsVisible = true;
    std::unique_ptr<ViewScrollBar> verticalScrollBar, horizontalScrollBar;
    std::unique_ptr<ScrollbarsCorner> scrollbarsCorner;
    std::unique_ptr<MatrixRowsToolbar> rowsToolbar;
    VopaTypes::toolbar_visibility toolbarVisible = VopaTypes::toolbar_invisible;
    bool rowsToolbarShown = false;
    int rowsEditable = 0, rowsAppendOnly = 0;
    double firstVisibleColumn = 0.0, firstVisibleRow = 0.0;
    juce::Array<int> columnWidths;
    int defaultColumnWidth = 0;
    bool columnsResizedByUser = false;
    double lastColumnCount = 0.0, lastRowCount = 0.0;
    int allFloat = 0;
    /** The base's selection colour. */
    juce::Colour selectionColour;

    /** The nested editor on a cell's object, with its bar, and the object taken from the record
        for it, given back exactly once when the editor goes. */
    InnerEditorHolder inner { *this };
    void* cellObject = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixEditor)
};

/** The five factories: each a plain MatrixEditor on the record read as a matrix record, owned by the
    caller. */
MatrixEditor* createMatrixEditor (void* object, void* client, _vopaGuiInterfaceMatrix* record, VopaContainer* container,
                                  VopaEditorListener* listener);
MatrixEditor* createSummaryEditor (void* object, void* client, _vopaGuiInterfaceSummary* record,
                                   VopaContainer* container, VopaEditorListener* listener);
MatrixEditor* createInfoEditor (void* object, void* client, _vopaGuiInterfaceInfo* record, VopaContainer* container,
                                VopaEditorListener* listener);
MatrixEditor* createBuffersSummaryEditor (void* object, void* client, _vopaGuiInterfaceBuffersSummary* record,
                                          VopaContainer* container, VopaEditorListener* listener);
MatrixEditor* createBuffersInfoEditor (void* object, void* client, _vopaGuiInterfaceBuffersInfo* record,
                                       VopaContainer* container, VopaEditorListener* listener);
