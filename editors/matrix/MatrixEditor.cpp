#include "editors/matrix/MatrixEditor.h"

#include "chrome/ViewScrollBar.h"
#include "editors/matrix/MatrixDisplay.h"
#include "editors/matrix/MatrixRowsToolbar.h"
#include "framework/ValueRulerStrip.h"
#include "framework/TextBytes.h"

namespace
{
// The thickness of the view scrollbars and the side of the corner where they meet.
constexpr int barThickness = 10;
constexpr int cornerSide = 6;
// A column is never narrower than this text in the cell font.
const char* const widestColumnText = "ABCDEFGHILMNO";
} // namespace

//==================================================================================================
// Factories: each takes its own record kind, all with the matrix layout.

MatrixEditor* createMatrixEditor (void* object, void* client, _vopaGuiInterfaceMatrix* record, VopaContainer* container,
                                  VopaEditorListener* listener)
{
    return new MatrixEditor (object, client, record, container, listener);
}

MatrixEditor* createSummaryEditor (void* object, void* client, _vopaGuiInterfaceSummary* record,
                                   VopaContainer* container, VopaEditorListener* listener)
{
    return new MatrixEditor (object, client, record, container, listener);
}

MatrixEditor* createInfoEditor (void* object, void* client, _vopaGuiInterfaceInfo* record, VopaContainer* container,
                                VopaEditorListener* listener)
{
    return new MatrixEditor (object, client, record, container, listener);
}

MatrixEditor* createBuffersSummaryEditor (void* object, void* client, _vopaGuiInterfaceBuffersSummary* record,
                                          VopaContainer* container, VopaEditorListener* listener)
{
    return new MatrixEditor (object, client, record, container, listener);
}

MatrixEditor* createBuffersInfoEditor (void* object, void* client, _vopaGuiInterfaceBuffersInfo* record,
                                       VopaContainer* container, VopaEditorListener* listener)
{
    return new MatrixEditor (object, client, record, container, listener);
}

//==================================================================================================
// Life.

MatrixEditor::MatrixEditor (void* o, void* c, _vopaGuiInterfaceMatrix* record, VopaContainer* cont,
                            VopaEditorListener* l)
    : VopaEditor (o, c, l, cont), matrixInterface (record)
{
    const auto containerBackground = container->getBackgroundColor();
    brighterBackgroundColor = containerBackground.brighter (0.2f);
    darkerBackgroundColor = containerBackground.darker (0.2f);
    updateSelectionColour();
    opacity = container->getOpacity();
    contentLength = 0.0; // a table adds no extent to the container's domain
    depthChannelCount = 1;
    const char* name = record != nullptr ? record->header.name : nullptr;
    typeName = viewName = TextBytes::text (name != nullptr ? name : "");
    initHeaderWidth();

    verticalScrollBar = std::make_unique<ViewScrollBar> (this, true, true);
    horizontalScrollBar = std::make_unique<ViewScrollBar> (this, false, true);
    scrollbarsCorner = std::make_unique<ScrollbarsCorner> (this);
    addAndMakeVisible (verticalScrollBar.get());
    addAndMakeVisible (horizontalScrollBar.get());
    addAndMakeVisible (scrollbarsCorner.get());

    const auto model = getModel();
    model.getProperties (allFloat, firstRowNumber);
    display = std::make_unique<MatrixDisplay> (this);
    addAndMakeVisible (display.get());

    model.getRowEditing (rowsEditable, rowsAppendOnly);
    if (rowsEditable != 0)
    {
        toolbarVisible = VopaTypes::toolbar_retractable;
        rowsToolbarShown = true;
        rowsToolbar = std::make_unique<MatrixRowsToolbar> (this);
        rowsToolbar->setBounds (0, 0, getWidth(), MatrixRowsToolbar::retractedHeight);
        addAndMakeVisible (rowsToolbar.get());
    }
    initColumnsWidth();

    // The record's own settings, applied once; the colours they leave are fixed from then on.
    auto* header = record != nullptr ? &record->header : nullptr;
    if (header != nullptr && header->getConfigString != nullptr)
    {
        const char* text = header->getConfigString (object, client);
        if (text != nullptr && *text != '\0')
        {
            text = header->getConfigString (object, client);
            setConfigByString (TextBytes::text (text != nullptr ? text : ""));
            useDefaultColours = true;
            defaultBackgroundColour = backgroundColour;
            defaultForegroundColour = foregroundColour;
        }
    }
    updateSelectionColour();
}

MatrixEditor::~MatrixEditor()
{
    removeInnerEditor();
    columnWidths.clear();
    rowsToolbar.reset();
    scrollbarsCorner.reset();
    horizontalScrollBar.reset();
    verticalScrollBar.reset();
    selectedRows.clear();
    display.reset();
}

void MatrixEditor::ScrollbarsCorner::paint (juce::Graphics& g)
{
    g.fillAll (editor->container->getBackgroundColor());
}

_vopa_guiInterface* MatrixEditor::getInterface()
{
    return matrixInterface != nullptr ? &matrixInterface->header : nullptr;
}

void MatrixEditor::replaceObject (void* newObject, _vopa_guiInterface* record)
{
    // A nested editor shows an object of the old table's cell: it closes, and that object goes back
    // to the old table, before the switch (the old table may go once the view lets it go).
    if (inner.get() != nullptr)
        closeInnerEditor();
    // An open field's cell belongs to the old object: its text is not written into the new one.
    display->dropEditCell();
    object = newObject;
    matrixInterface = reinterpret_cast<_vopaGuiInterfaceMatrix*> (record);
    objectChanged (VopaTypes::change_other);
}

//==================================================================================================
// Layout.

int MatrixEditor::getRowHeight() const
{
    return juce::jmax (20, (int) (cellFont.getHeight() + 4.0f));
}

int MatrixEditor::getHeaderBandHeight() const
{
    const bool shown = headerVisible == VopaTypes::header_all || headerVisible == VopaTypes::header_columns;
    return shown ? getRowHeight() : 0;
}

int MatrixEditor::getShownRowHeaderWidth() const
{
    const bool shown = headerVisible == VopaTypes::header_all || headerVisible == VopaTypes::header_rows;
    return shown ? rowHeaderWidth : 0;
}

int MatrixEditor::getVisibleRowCount() const
{
    const int rh = getRowHeight();
    const double fit = (double) (display->getHeight() - getHeaderBandHeight()) / rh;
    return (int) juce::jmax (0.0, juce::jmin ((double) getModel().getRowCount(), fit));
}

void MatrixEditor::initHeaderWidth()
{
    rowHeaderWidth = 30;
    const int rows = getModel().getRowCount();
    if (rows < 1)
        return;
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    rowHeaderWidth = juce::jmax (rowHeaderWidth, headerFont.getStringWidth (juce::String (rows)) + 8);
}

namespace
{
/** The width every column gets: the room right of the row headers shared by the columns, but never
    less than the widest text nor than 50 pixels. Without columns there is nothing to share. */
int defaultWidthFor (int room, int columns, const juce::Font& font)
{
    if (columns <= 0)
        return MatrixEditor::narrowestColumn;
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    const int textWidth = font.getStringWidth (widestColumnText);
    const double share = juce::jmax ((double) room / columns, (double) textWidth);
    return share >= MatrixEditor::narrowestColumn ? (int) juce::jmin (share, (double) PixelConversion::pixelLimit)
                                                  : MatrixEditor::narrowestColumn;
}
} // namespace

void MatrixEditor::initColumnsWidth()
{
    if (getWidth() < 1)
        return;
    const int columns = getModel().getColumnCount();
    defaultColumnWidth = defaultWidthFor (getWidth() - getShownRowHeaderWidth(), columns, cellFont);
    columnWidths.clearQuick();
    columnWidths.insertMultiple (0, defaultColumnWidth, columns);
}

void MatrixEditor::updateColumnsWidth()
{
    if (getWidth() < 1)
        return;
    const int columns = getModel().getColumnCount();
    const int newDefault = defaultWidthFor (getWidth() - getShownRowHeaderWidth(), columns, cellFont);
    for (int c = 0; c < columns; ++c)
    {
        const int current = c < columnWidths.size() ? columnWidths.getUnchecked (c) : 0;
        if (current != defaultColumnWidth)
            continue;
        if (c < columnWidths.size())
            columnWidths.set (c, newDefault);
        else
            columnWidths.add (newDefault);
    }
    defaultColumnWidth = newDefault;
}

void MatrixEditor::resized()
{
    const int w = getWidth(), h = getHeight();
    inner.layOut();
    if (w < 1 || h < 1)
        return;

    // A font size capped by a smaller view grows back towards the size asked for once the view is larger.
    const float drawnHeight = getDrawnFontHeight (fontSize);
    if (cellFont.getHeight() < (float) fontSize && cellFont.getHeight() < drawnHeight)
    {
        cellFont.setHeight (drawnHeight);
        headerFont.setHeight (drawnHeight);
        initHeaderWidth();
    }

    if (! columnsResizedByUser)
        initColumnsWidth();
    else if (display->getWidth() != w)
        updateColumnsWidth();

    int top = 0;
    if (rowsToolbarShown && rowsToolbar != nullptr)
    {
        top = rowsToolbar->getHeight();
        rowsToolbar->setBounds (0, 0, w, top);
    }
    display->setBounds (0, top, w, h - top);
    setPlaceholder (visible);

    if (scrollbarsVisible)
    {
        initScrollbars (true, true);
        const bool both = verticalScrollBar->isVisible() && horizontalScrollBar->isVisible();
        const int overlap = both ? cornerSide : 0;
        if (verticalScrollBar->isVisible())
            verticalScrollBar->setBounds (w - barThickness, top, barThickness, h - top - overlap);
        if (horizontalScrollBar->isVisible())
            horizontalScrollBar->setBounds (0, h - barThickness, w - overlap, barThickness);
        if (both)
            scrollbarsCorner->setBounds (w - cornerSide, h - cornerSide, cornerSide, cornerSide);
    }

    display->setBounds (0, top, verticalScrollBar->isVisible() ? w - barThickness : w,
                        horizontalScrollBar->isVisible() ? h - top - barThickness : h - top);
    display->placeTextField();
    repaint();
}

void MatrixEditor::visibilityChanged()
{
    endEditWhenAway();
}

void MatrixEditor::parentHierarchyChanged()
{
    endEditWhenAway();
}

void MatrixEditor::endEditWhenAway()
{
    if (display != nullptr && display->isEditing() && (! isVisible() || getParentComponent() == nullptr))
        display->closeEditCell();
}

namespace
{
/** Shows or hides a bar; answers whether that changed it. */
bool showBar (juce::Component& bar, bool shown)
{
    if (bar.isVisible() == shown)
        return false;
    bar.setVisible (shown);
    return true;
}
} // namespace

bool MatrixEditor::initScrollbars (bool horizontal, bool vertical)
{
    const juce::ScopedValueSetter<bool> newLayout (layingOut, true);
    const auto model = getModel();
    const int columns = model.getColumnCount(), rows = model.getRowCount();
    double total = 0.0;
    for (int c = 0; c < columns && c < columnWidths.size(); ++c)
        total += columnWidths.getUnchecked (c);
    const double tableHeight = (double) getRowHeight() * rows;

    // The horizontal bar is decided on the whole width, the vertical one on the rows' room under the
    // header band and above that bar: the rows never count the header band as theirs, so the last
    // one can always be scrolled into view. Each range is what the display shows once the other bar
    // has taken its thickness, and the same table gives the same bars however the layout was reached.
    const int top = rowsToolbarShown && rowsToolbar != nullptr ? rowsToolbar->getHeight() : 0;
    const int W = getWidth(), H = getHeight() - top;
    const bool horizontalShown = horizontal ? total > W && scrollbarsVisible : horizontalScrollBar->isVisible();
    const int rowsRoom = H - getHeaderBandHeight() - (horizontalShown ? barThickness : 0);
    const bool verticalShown = vertical ? tableHeight > rowsRoom && scrollbarsVisible : verticalScrollBar->isVisible();

    bool changed = false;
    if (horizontal)
        changed = rangeHorizontalBar (horizontalShown, total, W - (verticalShown ? barThickness : 0)) || changed;
    if (vertical)
        changed = rangeVerticalBar (verticalShown, rows, H - (horizontalShown ? barThickness : 0)) || changed;

    scrollbarsCorner->setVisible (verticalScrollBar->isVisible() && horizontalScrollBar->isVisible());
    lastColumnCount = columns;
    lastRowCount = rows;
    return changed;
}

bool MatrixEditor::rangeHorizontalBar (bool shown, double total, int shownWidth)
{
    auto& bar = *horizontalScrollBar;
    const bool changed = showBar (bar, shown);
    if (! shown)
    {
        // Everything fits: nothing is scrolled off any more.
        display->scrollX = 0.0;
        firstVisibleColumn = 0.0;
        return changed;
    }

    const int room = shownWidth - getShownRowHeaderWidth();
    double start = keepHorizontalScroll ? bar.getCurrentRangeStart() : 0.0;
    if (total < start + room)
        start = 0.0;
    bar.setRangeLimits (0.0, total);
    bar.setCurrentRange (start, room);
    bar.setSingleStepSize ((columnWidths.isEmpty() ? 0 : columnWidths.getFirst()) / 3);
    // The bar hides itself when its range is empty; the table decides here.
    bar.setVisible (true);
    return changed;
}

bool MatrixEditor::rangeVerticalBar (bool shown, int rows, int shownHeight)
{
    auto& bar = *verticalScrollBar;
    const bool changed = showBar (bar, shown);
    if (! shown)
    {
        firstVisibleRow = 0.0;
        return changed;
    }

    const int rh = getRowHeight();
    const double tableHeight = (double) rh * rows;
    const double room = shownHeight - getHeaderBandHeight();
    const double first = firstVisibleRow;
    double start = keepVerticalScroll ? bar.getCurrentRangeStart() : 0.0;
    if (tableHeight < start + room)
        start = 0.0;
    bar.setRangeLimits (0.0, tableHeight);
    bar.setCurrentRange (start, room);
    bar.setSingleStepSize (rh / 3);
    if (first > 0.0)
    {
        // The bar's listener may have moved the first row meanwhile; past the last rows that fill the
        // view it comes back to them, otherwise it stays where it was.
        const double n = juce::jmin ((double) rows, room / rh);
        firstVisibleRow = firstVisibleRow > rows - n ? rows - n : first;
        bar.setCurrentRangeStart (rh * firstVisibleRow);
    }
    bar.setVisible (true);
    return changed;
}

void MatrixEditor::relayoutKeepingScroll()
{
    keepVerticalScroll = keepHorizontalScroll = true;
    resized();
    keepVerticalScroll = keepHorizontalScroll = false;
}

//==================================================================================================
// Changes of the object.

void MatrixEditor::objectChanged (VopaTypes::change_type change)
{
    pictures.backgroundDirty = true;
    if (auto* nested = inner.get())
    {
        nested->objectChanged (change);
        return;
    }

    display->tableChanged (change);
    const auto model = getModel();
    const int columns = model.getColumnCount(), rows = model.getRowCount();
    if (columns != lastColumnCount || rows != lastRowCount)
    {
        keepVerticalScroll = true;
        const bool columnsChanged = columns != lastColumnCount;
        if (columnsChanged)
            initColumnsWidth();
        if (initScrollbars (columnsChanged, rows != lastRowCount))
            resized();
    }
    keepVerticalScroll = false;
    repaint();
}

void MatrixEditor::objectChanged (VopaTypes::change_type change, int, int)
{
    objectChanged (change);
}

void MatrixEditor::initOriginalLength (bool lock)
{
    if (auto* nested = inner.get())
        nested->initOriginalLength (lock);
}

void MatrixEditor::init_v_range (bool lock)
{
    if (auto* nested = inner.get())
        nested->init_v_range (lock);
}

void MatrixEditor::init_v_range (bool lock, VopaTypes::autobounds_mode)
{
    init_v_range (lock);
}

//==================================================================================================
// Colours.

void MatrixEditor::updateSelectionColour()
{
    const auto lightBlue = juce::Colours::lightblue;
    const auto base = backgroundColour == juce::Colours::white ? lightBlue
                                                               : juce::Colour::contrasting (lightBlue, backgroundColour);
    selectionColour = base.withAlpha (0.2f);
}

void MatrixEditor::backgroundColorChanged()
{
    darkerBackgroundColor = backgroundColour.darker (0.2f);
    updateSelectionColour();
    brighterBackgroundColor = backgroundColour.brighter (0.2f);
}

// While the colours are fixed a new colour is only stored; otherwise as for every view.
void MatrixEditor::setBackgroundColor (juce::Colour colour)
{
    if (useDefaultColours)
        backgroundColour = colour;
    else
        VopaEditor::setBackgroundColor (colour);
}

void MatrixEditor::setForegroundColor (juce::Colour colour)
{
    if (useDefaultColours)
        foregroundColour = colour;
    else
        VopaEditor::setForegroundColor (colour);
}

juce::Colour MatrixEditor::getTableBackground()
{
    auto* innermost = getInnermostEditor();
    return innermost->getDrawnBackgroundColour();
}

juce::Colour MatrixEditor::getTableForeground()
{
    auto* innermost = getInnermostEditor();
    return innermost->getDrawnForegroundColour();
}

//==================================================================================================
// Painting: the table is the display's, into the background picture.

void MatrixEditor::paint (juce::Graphics&) {}

void MatrixEditor::paintEditor (juce::Graphics& g)
{
    display->paintMatrix (g);
}

void MatrixEditor::paintEditorForeground (juce::Graphics& g, void*)
{
    paintEditor (g);
}

void MatrixEditor::paintEditorBackground (juce::Graphics& g)
{
    paintEditor (g);
}

void MatrixEditor::exportAsPostScript (juce::Graphics& g)
{
    paint (g);
}

void MatrixEditor::drawInfoBackground (juce::Graphics& g)
{
    paintOpacityBackground (g);

    // The strip shows no values: only its edge.
    ValueRulerStrip::paintInnerEdge (g, *this, darkerBackgroundColor, brighterBackgroundColor);
}
