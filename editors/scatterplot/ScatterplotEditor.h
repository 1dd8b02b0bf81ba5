#pragma once
// The scatterplot view: the rows of a data object as points whose position, size, angle, marker,
// colours and label come from chosen columns (ScatterplotParameters), with directed connections
// between them, drawn over the domain and the value axis in either orientation. Everything is read
// and written through the object's scatterplot record; the view keeps a model of nodes and
// connections that painting and hit tests read, rebuilt whole after a change of the data, but for
// values written into rows a library names, which are read again alone while nothing else moved.
//
// ScatterplotEditor.cpp: the life cycle, changes, configuration text and linked view.
// ScatterplotEditorModel.cpp: the column resolution and the model.
// ScatterplotEditorRanges.cpp: the parameter columns, defaults and ranges, the measured bounds and
// the partial refreshes. ScatterplotEditorPainting.cpp: the drawing. ScatterplotEditorStrip.cpp: the
// value strip, the grid, the highlight and the extents. ScatterplotEditorHits.cpp: the hit tests and
// the rubber band. ScatterplotEditorEditing.cpp: the selection, the edits, their reports and the keys.
// ScatterplotEditorInput.cpp: the mouse gestures. ScatterplotEditorFeedback.cpp: the drawing timer's
// tick and what a gesture draws over the view. ScatterplotEditorKeptPoints.cpp: the points' layer kept
// from one picture to the next, where written rows are drawn again.
#include "editors/scatterplot/ScatterplotCoverage.h"
#include "editors/scatterplot/ScatterplotGuiInterface.h"
#include "editors/scatterplot/ScatterplotHighlightMask.h"
#include "editors/scatterplot/ScatterplotParameters.h"
#include "editors/scatterplot/ScatterplotPointSprites.h"
#include "editors/scatterplot/ScatterplotPoints.h"
#include "framework/BackgroundRange.h"
#include "framework/VopaEditor.h"

#include <atomic>
#include <map>
#include <memory>
#include <vector>

class ScatterplotDrawingTimer;

class ScatterplotEditor : public VopaEditor
{
public:
    using Node = ScatterplotNode;
    using Connection = ScatterplotConnection;
    using PointList = ScatterplotPointList;

    enum scatterplot_marker_type : int
    {
        marker_none = 0,
        marker_plus = 1,
        marker_circle = 2,
        marker_star = 3,
        marker_dot = 4,
        marker_cross = 5,
        marker_square = 6,
        marker_diamond = 7,
        marker_chevron_up = 8,
        marker_chevron_down = 9,
        marker_chevron_right = 10,
        marker_chevron_left = 11,
        marker_star_five = 12,
        marker_star_six = 13
    };

    ScatterplotEditor (void* object, void* client, _vopa_guiInterfaceScatterplot* record, VopaContainer* container,
                       VopaEditorListener* listener);
    ~ScatterplotEditor() override;

    using VopaEditor::drawHighlight;
    using VopaEditor::getSelection;
    using VopaEditor::initOriginalLength;
    using VopaEditor::init_v_range;
    using VopaEditor::objectChanged;
    using VopaEditor::setSelection;

    //==============================================================================================
    // Life cycle, changes, configuration text (ScatterplotEditor.cpp).

    _vopa_guiInterface* getInterface() override;
    void replaceObject (void* newObject, _vopa_guiInterface* record) override;
    /** Every kind alike: the columns resolved again, the ranges and extents measured again and the
        model rebuilt whole. */
    void objectChanged (VopaTypes::change_type change) override;
    void objectChanged (VopaTypes::change_type change, int first, int second) override;
    /** Only those rows read again into their points, while nothing else they depend on can have
        moved; otherwise as any change. */
    void rowsWritten (int first, int last) override;
    /** The extents measured again and the picture drawn again; the model stays. */
    void sizeChanged() override;
    /** As any change, but the model is read again only where a buffer besides the object is shown or
        what it was read with moved: the columns, their bounds and display ranges, the row count. */
    void redrawUnchanged() override;
    /** The selected points and connections, and the move, resize, connection or drawing under way. */
    bool dropHeldElements (VopaTypes::change_type change) override;
    void setDataOnset (int onset) override { dataOnset = onset; }
    int getDataOnset() override { return dataOnset; }
    juce::String getConfigAsString() override;
    void setLinkedViewName (juce::String name) override;
    void setLinkedViewIndex (int index) override;

    //==============================================================================================
    // Parameter columns, defaults and ranges (ScatterplotEditorRanges.cpp).

    void setParameterColumnNames (juce::StringArray names, juce::Array<int> columns) override;
    bool columnsPlaceDomain() override { return true; }
    void setParameterColumn (juce::String keyword, int column, juce::String columnName) override;
    void setParameterDefault (juce::String name, double value) override;
    juce::Array<int> getParameterColumnIndexes() override;
    juce::StringArray getParameterColumnNames() override;
    void setParameterDataRange (int column, juce::String name, double min, double max) override;
    void setParameterDisplayRange (int column, juce::String name, double min, double max) override;
    void getParameterDisplayRange (int column, juce::String name, double* min, double* max) override;
    bool hasParameterDisplayRange (int column, juce::String name) override;
    int getNumParametersWithDisplayRange() override;
    void setParameterAutoDisplayRange (int column, juce::String name, VopaTypes::param_autorange_mode mode) override;
    int getNumParametersWithAutoDisplayRange() override;
    bool hasParameterAutoDisplayRange (int column, juce::String name) override;

    //==============================================================================================
    // Drawing (ScatterplotEditorPainting.cpp).

    void paint (juce::Graphics& g) override;
    void resized() override;
    /** The whole picture, or after rows were written, the kept points' layer with the rest drawn over
        it (ScatterplotEditorKeptPoints.cpp). */
    void paintEditor (juce::Graphics& g) override;
    void paintEditorBackground (juce::Graphics& g) override;
    void paintEditorForeground (juce::Graphics& g, void* objectToPaint) override;
    void backgroundColorChanged() override;
    void foregroundColorChanged() override;

    //==============================================================================================
    // Value strip, highlight and extents (ScatterplotEditorStrip.cpp).

    void drawInfoBackground (juce::Graphics& g) override;
    void drawHighlight (juce::Graphics& g) override;
    void drawHighlight (juce::Graphics& g, float scale) override;
    void setHighlightedIndexes (juce::Array<int> indexes, int buffer) override;
    bool isHighlighted() override { return ! highlightedIndexes.isEmpty(); }
    void initOriginalLength (bool lock, void* objectToMeasure, double* length, double* hMin) override;
    void init_v_range (bool lock, void* objectToMeasure, double* min, double* max) override;
    void init_v_range (bool lock, VopaTypes::autobounds_mode mode) override;
    void setViewAutoBounds (VopaTypes::autobounds_mode mode) override;
    void setViewBoundsToContent() override;
    /** Bounds set from outside (the patch, the ruler, an alignment) stay when the object is replaced. */
    void setViewBounds (double min, double max) override;
    void setViewMin (double min) override;
    void setViewMax (double max) override;

    //==============================================================================================
    // Selection, edits and keys (ScatterplotEditorEditing.cpp).

    juce::Array<int> getSelection() override;
    void setSelection (juce::Array<int> indexes, bool asRanges) override;
    bool drawsSelectionOverPictures() const override { return true; }
    juce::Rectangle<double> getSelectionBounds() override;
    void deleteViewSelection() override;
    void editorDeselectAll() override;
    void editorSelectAll() override;
    void setAllBuffersVisible (bool allVisible) override;
    bool keyPressed (const juce::KeyPress& key) override;
    bool keyStateChanged (bool) override { return false; }

    //==============================================================================================
    // Mouse gestures (ScatterplotEditorInput.cpp).

    void addToLocation (int x, int y, bool shift) override;
    void commandAltInteraction (int x, int y, bool shift) override;
    bool clickOnData (int x, int y) override;
    void startDragging (int x, int y, int dx, int dy, bool shift, bool alt) override;
    bool isMovingSelection() override;
    void setSelectionRect (int x, int y, int dx, int dy) override;
    void dragSelection (int x, int y, int dx, int dy, bool shift, bool alt) override;
    void dragWithCommand (int x, int y, int dx, int dy) override;
    void endSelecting() override;
    void endSelectingRegion() override;
    void endMovingSelection() override;
    void endDrawing() override;
    bool isChangingPosition() override { return changingPosition; }
    bool changePosition (int x, int y, bool on) override;

    //==============================================================================================
    // What tests and benchmarks read.

    /** The object's model, read whole first where it is being read in the background. */
    const PointList& getOwnPoints()
    {
        finishModel();
        return own;
    }
    /** The model of a buffer read by a build that showed the buffers, or null. */
    const PointList* getBufferPoints (void* buffer) const;
    const juce::Array<Node*>& getSelectedNodes() const { return selectedNodes.items(); }
    const juce::Array<Connection*>& getSelectedConnections() const { return selectedConnections.items(); }
    const ScatterplotParameters& getParameters() const { return parameters; }
    bool isUsingFixedWidth() const { return usesFixedWidth; }
    bool isUsingFixedHeight() const { return usesFixedHeight; }
    bool objectHasConnections() const { return hasConnections; }
    juce::Rectangle<int> getSelectionRectangle() const { return selectionRect; }
    juce::Point<int> getDragDistance() const { return dragDistance; }
    const juce::Array<int>& getHighlightedIndexes() const { return highlightedIndexes; }
    bool isDrawingTimerRunning() const;
    /** The pictures made from the kept points' layer, written rows drawn again in it. */
    int getPicturesFromKeptPoints() const { return kept.pictures; }
    /** Whether the last list's points were drawn by how much of each pixel they cover. */
    bool pointsDrawnByCoverage() const { return pointsByCoverage; }
    /** The drawing timer's ticks that have begun, whether or not they went on to draw. */
    int getDrawingTicksBegun() const { return drawingTicksBegun.load(); }
    /** The read-outs drawn during a move and while the pointer is tracked. */
    juce::String getDraggingCoordinatesString();
    juce::String getMovingCoordinatesString();
    /** The topmost point and the first connection at a view position, or null. */
    Node* scatterplotGetNodeAt (int x, int y);
    Connection* scatterplotGetConnectionAt (int x, int y);
    /** The model of the whole view: the own points and, while they are shown, the buffers'. */
    void buildScatterplotModel();
    /** Whether the object's rows are being read into the model on another thread, a first picture
        drawn from a sample of them meanwhile. */
    bool isReadingModel() const { return modelRead.isMeasuring(); }
    /** The read in the background dropped and the model read whole now, where one is under way:
        what reads or edits the model (a hit, a selection, an edit, a highlight) waits for it. */
    void finishModel();
    /** How many rows a change reads on the message thread before it shows a sample and reads the rest
        in the background (rowsReadAtOnceByDefault unless set). */
    void setRowsReadAtOnce (int rows) { rowsReadAtOnce = rows; }
    /** One tick of the drawing timer; runs on the timer's thread. */
    void drawingTimerCallback();
    /** Whether a drawing in order stops once the points left could change nothing of the layer (as it
        does unless told otherwise); gives the setting before. */
    static bool stopOverSettledLayer (bool stop);

private:
    /** A node named by its list (which lives as long as the editor) and its row, so that it survives
        a rebuild of the model; null list for none. */
    struct NodeRef
    {
        PointList* list = nullptr;
        int index = -1;
        Node* get() const { return list != nullptr ? list->find (index) : nullptr; }
    };
    /** The pixel size of a point before the zero rule: a across the screen, b down it. */
    struct PixelSize
    {
        double a = 0.0, b = 0.0;
    };

    // Life cycle (ScatterplotEditor.cpp).
    void repaintChain();
    /** After the selection alone changed: it is drawn over the pictures, which stay as they are. */
    void repaintSelection();

    // Model (ScatterplotEditorModel.cpp).
    void init_column_indexes (bool lock);
    /** After a change of the data: the model read again, in the background from a sample where the
        object alone is shown, is large and nothing holds its nodes. */
    void rebuildModel();
    bool readsModelInBackground (int rows) const;
    /** The rows read on the message thread at most before a first picture from a sample. */
    static constexpr int rowsReadAtOnceByDefault = 1 << 18;
    /** The rows of that sample at most, spread evenly; and the rows a piece of the read in the
        background reads under the record's lock, so that a paint or a write waiting for it waits little. */
    static constexpr int sampledRows = 1 << 13, rowsAPiece = 1 << 12;
    /** What the model was read with besides the rows' values, to tell whether it still stands: first
        the rows there are less the model's nodes. */
    std::vector<double> modelInputs();
    void buildBufferModel (void* buffer, PointList& list, int bufferIndex);
    /** What every row of one pass reads with: the codes and presets, prepared once, and what the rows
        are read through, copied, so that a pass on another thread reads nothing the message thread
        changes. */
    struct RowReading
    {
        _vopa_guiInterfaceScatterplot* record = nullptr;
        void* client = nullptr;
        int linkedView = -1;
        ScatterplotParameters parameters;
        int widthCode = -1, heightCode = -1;
        double widthPreset = 0.0, heightPreset = 0.0;
        int typePreset = 0, positionPreset = 0;
        /** The label look of the row read before: a row whose font size is no number keeps its font. */
        ScatterplotLabelLook look;
        /** No label parameter has a column: every row has no text and the look of the defaults, set once. */
        bool labelsFromDefaults = false;
        /** Those labels are set for every row once the rows are read. */
        bool labelsRead = false;
        /** No colour parameter has a column: every point has the default colours, worked out once. */
        bool coloursFromDefaults = false;
        /** Each colour read a row, where its columns drive it; otherwise one for every row. */
        bool edgeByRow = false, fillByRow = false;
        juce::Colour edgeColour, fillColour;
        int bufferIndex = 0;
    };
    /** Reads row i of an object or buffer into a new node of the list, with its connections, or into
        its node, which the list holds already. */
    RowReading prepareRowReading (int bufferIndex);
    void readRow (void* buffer, PointList& list, RowReading& reading, int row, bool inPlace = false);
    /** Row i's point and label into the node at `slot` of the list, held already or added (a sample's
        nodes are not their rows), through nothing but the reading, so that it may run on another
        thread. */
    static Node& readPoint (void* buffer, PointList& list, RowReading& reading, int row, int slot, bool inPlace);
    /** Before a pass over rows of the list, rowsBefore of them read already: the colours kept a row
        where the reading's columns drive them, and those of every row set once where none does. */
    static void startReading (PointList& list, const RowReading& reading, int rowsBefore);
    static void readColours (const RowReading& reading, void* buffer, int row, PointList& list, int slot);
    /** After rows were read into a list: the selection pointed at the nodes that moved, if they did. */
    void nodesMoved (PointList& list);
    static void readLabel (void* buffer, PointList& list, int row, int slot, RowReading& reading);
    /** A row's label values as the record gives them, before mapping. */
    struct LabelValues
    {
        double colour, alpha, size, style, position, xOffset, yOffset;
    };
    /** The look of a label with these values, the font of the row before kept where it stays. */
    static void lookFromLabelValues (const ScatterplotParameters& parameters, ScatterplotLabelLook& look,
                                     const LabelValues& read);
    void readConnections (void* buffer, PointList& list, Node& node);
    /** Rows first .. last of the object read again into their nodes; false, having changed nothing
        the full path would not redo, where more than those rows could have changed. */
    bool readRowsAgain (int first, int last);
    void appendPointToModel();
    /** The index the object's own content has among its buffers. */
    int currentBufferIndex();
    PointList& bufferList (void* buffer);
    /** The buffers the view shows besides the object, in order, with their indexes; null ones left out. */
    std::vector<std::pair<void*, int>> getShownBuffers();

    // Ranges (ScatterplotEditorRanges.cpp).
    void setParameterColumnsTail();
    int chooseRanged (int column, const juce::String& name, bool dataRangeOrder);
    void refreshGroup (ScatterplotParameters::Group group);
    void applyAutoDisplayRange (int p);
    void initParametersBounds (bool lock);
    void measureBuffer (bool lock, void* buffer, bool first, const std::vector<int>& params);
    /** Sets the parameters' bounds to (0, 0), then measures them over the shown buffers. */
    void measureGroup (bool lock, const std::vector<int>& params);
    void measureSingle (int p);
    void updateParametersDisplayRange();
    void updateColorsInScatterplotModel();
    void updateFontsInScatterplotModel();
    void updateColorsInList (void* buffer, PointList& list);
    void updateFontsInList (void* buffer, PointList& list);
    void updateDefaultColors();
    template <typename Visit>
    void forEachShownList (Visit&& visit);

    // Drawing (ScatterplotEditorPainting.cpp).
    /** The view's mappings for one pass over many points. */
    struct Geometry
    {
        AxisPixels axes;
        bool vertical = false;
        /** A point's screen position: the domain along x (down y when vertical), the value across. */
        juce::Point<int> position (const Node& node) const { return position (node.place()); }
        juce::Point<int> position (const Node::Place& place) const
        {
            return delta (axes.domain (place.x), axes.value (place.y));
        }
        /** A screen displacement from its parts along the domain and the value axis. */
        juce::Point<int> delta (int alongDomain, int alongValue) const
        {
            return vertical ? juce::Point<int> (alongValue, alongDomain) : juce::Point<int> (alongDomain, alongValue);
        }
    };
    Geometry geometry();
    /** A point in sight as it is drawn into the layer: its centre and its box's corner there, its size
        and its colours. */
    struct PointDraw
    {
        const Node* node;
        juce::Point<int> centre, corner;
        juce::Point<double> size;
        juce::Colour fill, edge;
        /** Its angle is not 0; its marker type. */
        bool turned;
        int marker;
        /** Its place among the list's nodes. */
        int position;
    };
    /** Visits the points of a list that are in sight, in order or from the last, with what each draws
        into a layer at layerOrigin; false as soon as a visit is. */
    template <typename Visit>
    bool forEachPointInSight (PointList& list, const Geometry& at, juce::Point<int> origin, juce::Point<int> layerOrigin,
                              bool fromTop, Visit&& visit);
    /** The points drawn from the topmost down, what others hide passed by; false, having drawn nothing,
        where they must be drawn in order. Either way inSight is set to the points in sight. */
    bool drawPointsFromTop (ScatterplotPointSprites& sprites, PointList& list, const Geometry& at,
                            juce::Point<int> origin, juce::Point<int> layerOrigin, int& inSight);
    /** The points drawn in order; with mayGiveUp, false once the points drawn directly have covered the
        layer a few times over (crowded large points), which the drawing from the top serves better. */
    bool drawPointsInOrder (ScatterplotPointSprites& sprites, PointList& list, const Geometry& at,
                            juce::Point<int> origin, juce::Point<int> layerOrigin, int& inSight, bool mayGiveUp);
    /** Crowded translucent points of one colour drawn by how much of each pixel they cover, from the
        topmost down until the layer is opaque; false, having drawn nothing, for any other points. */
    bool drawPointsByCoverage (PointList& list, const Geometry& at, juce::Point<int> origin,
                               juce::Point<int> layerOrigin);
    void drawScatterplotView (juce::Graphics& g, PointList& list);
    void drawPoints (juce::Graphics& g, PointList& list, const Geometry& at, juce::Point<int> origin);
    void drawRotatedPoint (juce::Graphics& g, const Node& node, juce::Point<int> corner, juce::Point<double> size,
                           juce::Point<int> centre, juce::Colour fill, juce::Colour edge);
    void drawMarkerType (juce::Graphics& g, double cx, double cy, int type);
    void drawScatterplotPointLine (juce::Graphics& g, PointList& list, const Connection& link, const Geometry& at,
                                   juce::Point<int> origin);
    /** amongMany: one of more labels than juce::Graphics keeps laid out from one drawing to the next. */
    void drawScatterplotPointLabel (juce::Graphics& g, const Geometry& at, int x, int y, const PointList& list, int row,
                                    bool amongMany);
    void drawLabels (juce::Graphics& g, PointList& list, const Geometry& at, juce::Point<int> origin);
    void drawFeedback (juce::Graphics& g);

    // Geometry shared by drawing, hit tests and feedback.
    PixelSize pixelSize (const Geometry& at, const Node& node) const;
    /** The pixel size with the zero rule: both 0 give the fixed-size defaults, one 0 takes the other. */
    juce::Point<double> drawnSize (const Geometry& at, const Node& node) const;
    /** The corner of a point's box as it is drawn, on whole pixels: its centre less half its size. */
    static juce::Point<int> drawnCorner (juce::Point<int> centre, juce::Point<double> size)
    {
        return { PixelConversion::toPixel (centre.x - 0.5 * size.x), PixelConversion::toPixel (centre.y - 0.5 * size.y) };
    }
    /** A point's ellipse as it is drawn: its box (corner on whole pixels) and its turn about its centre. */
    struct PointOutline
    {
        juce::Point<int> centre;
        juce::Rectangle<float> box;
        juce::AffineTransform turn;
    };
    PointOutline drawnOutline (const Geometry& at, const Node& node);
    /** Whether a point's box, its corner and size in whole pixels, reaches into a view of vw x vh: the
        one test of a point in sight, for a drawing and for the kept points' layer alike. */
    static bool boxInSight (int left, int top, int w, int h, int vw, int vh)
    {
        return top < vh && left < vw && left + w > 0 && top + h > 0 && w > 0 && h > 0 && vw > 0 && vh > 0;
    }
    /** The screen extents of a loop: the width and height columns in pixels, no fixed sizes. */
    juce::Point<double> loopSize (const Geometry& at, const Node& node) const;
    /** The data position of a view position. */
    juce::Point<double> dataPosition (double px, double py);
    /** -(angle) about the centre, -(angle + 0.5) in the vertical orientation. */
    juce::AffineTransform rotationAbout (double angle, float cx, float cy);
    /** A loop's arc: from the bottom through the left and the top to the right of the ellipse in the
        box (cx - 0.75 w, cy - 0.75 h, 0.5 w, 0.5 h). */
    static juce::Path loopArc (double cx, double cy, double w, double h);
    /** A line whose ends lie beyond a wide margin around the view is cut there, so that what reaches
        the rasteriser stays within what it handles; false when nothing of it comes near the view. */

    // Hit tests (ScatterplotEditorHits.cpp).
    Node* scatterplotGetNodeAtInBuffer (int x, int y, PointList& list);
    Connection* scatterplotGetConnectionAtInBuffer (int x, int y, PointList& list);
    bool connectionHit (const Geometry& at, int x, int y, PointList& list, const Connection& link);
    void scatterplotSelectInRect (juce::Rectangle<int> r);
    void scatterplotSelectInRectByBuffer (juce::Rectangle<int> r, PointList& list);
    bool pointInRect (const Geometry& at, juce::Rectangle<int> r, const Node& node);
    bool connectionInRect (const Geometry& at, juce::Rectangle<int> r, PointList& list, const Connection& link);
    /** The own list, then the shown buffers' while all buffers are visible (not the object itself). */
    template <typename Visit>
    bool forEachHitList (Visit&& visit);

    // Selection and edits (ScatterplotEditorEditing.cpp).
    void updateNodeSelection (const juce::Array<int>& rows);
    /** A selected connection as a rebuild finds it again. */
    struct ConnectionKey
    {
        PointList* list;
        int from, to;
    };
    std::vector<ConnectionKey> selectedConnectionKeys();
    void reselectConnections (const std::vector<ConnectionKey>& keys);
    /** The move, resize or connection drag written through the record; false when it wrote nothing. */
    bool scatterplotMoveSelection (int dx, int dy);
    /** The move, resize or connection drag, ended or dropped. */
    void forgetMove();
    bool dropConnection (int dx, int dy);
    bool resizeSelection (int dx, int dy);
    bool moveSelection (int dx, int dy);
    void deleteSelectedPoints();
    /** Sends a report on the outlet with this view's index. */
    void report (std::vector<EditorAtom> atoms);
    /** A row's x and y as the object stores them, read back as the model reads them (a position
        without a column of its own is not stored: the row's index, say, stays what it was); under
        the caller's lock. */
    juce::Point<double> storedPosition (void* buffer, int row);
    /** The list that holds a connection, null for none. */
    PointList* listOf (const Connection* link);
    NodeRef refOf (Node* node);
    /** The buffer index of the list a node is in. */
    int bufferOf (Node* node);

    // Feedback (ScatterplotEditorFeedback.cpp).
    void drawSelection (juce::Graphics& g);
    void drawSelectedConnection (juce::Graphics& g, const Connection& link);
    void drawScatterplotSelectedDiametreChange (juce::Graphics& g);
    void drawScatterplotMovingSelection (juce::Graphics& g);
    void drawScatterplotMovingConnection (juce::Graphics& g);
    void drawCoordinatesText (juce::Graphics& g, const juce::String& text);
    void runDrawingTimer();
    ScatterplotDrawingTimer& getDrawingTimer();

    // The kept points' layer (ScatterplotEditorKeptPoints.cpp).
    /** What the layer's pixels were placed by: the view's size and orientation, the domain and the
        value bounds. */
    struct Frame
    {
        int width = 0, height = 0;
        bool vertical = false;
        double domainMin = 0.0, domainRange = 0.0, valueMin = 0.0, valueRange = 0.0;
        bool operator== (const Frame& o) const
        {
            return width == o.width && height == o.height && vertical == o.vertical && domainMin == o.domainMin
                   && domainRange == o.domainRange && valueMin == o.valueMin && valueRange == o.valueRange;
        }
    };
    Frame currentFrame();
    /** After a full drawing over the drawn area: its points' layer kept, where written rows can be
        drawn again. */
    void keepPoints (juce::Rectangle<int> drawn);
    /** Whether the kept layer shows every row as the model holds it, nothing else having changed
        since; then the places and looks of rows first .. last are noted. */
    bool keptPointsShowRows (int first, int last);
    /** After rows first .. last were read again: what lies where they were and where they are drawn
        again into the kept layer; false, the layer dropped, where that cannot be done. */
    bool redrawRowsInKeptPoints (int first, int last);
    /** The pixels of the points' layer a node at p of its drawn size may change. */
    juce::Rectangle<int> pointReach (juce::Point<double> p, juce::Point<double> size, const Node& node);
    /** The points reaching the area drawn again into a layer over bounds of the view, in order or from
        the topmost down; false where they must be drawn in order over the whole view. */
    bool drawKeptInto (juce::Image& layer, juce::Rectangle<int> bounds, const Geometry& at, bool fromTop);
    /** The next paint makes the picture from the kept layer, unless something else changes first. */
    void showKeptPoints();
    void drawPictureOverKeptPoints (juce::Graphics& g);

    // Value strip (ScatterplotEditorStrip.cpp).
    void drawRangeRulerGrid (juce::Graphics& g);
    void measureExtent (bool lock, void* objectToMeasure, bool domainAxis, double* low, double* high);
    /** What the record last measured along an axis: the extent of the positions and of the sizes, and
        what it was measured over. Read again once a change of the data is heard or the view writes, so
        that the measures a first show or a resize asks for again read the rows once. */
    struct KeptExtent
    {
        void* object = nullptr;
        int rows = 0, positionCode = 0, sizeCode = 0;
        bool fixed = false, known = false;
        double lo = 0.0, hi = 0.0, sizeLo = 0.0, sizeHi = 0.0;
    };
    KeptExtent keptExtents[2];
    /** The data may have changed: the next measures read it. */
    void forgetExtents();

    juce::Colour brighterBackgroundColor, darkerBackgroundColor;
    juce::Font textFont { 10.0f, juce::Font::plain };
    juce::Font labelFont { 10.0f, juce::Font::plain };
    _vopa_guiInterfaceScatterplot* scatterplotInterface = nullptr;
    bool hasConnections = false;
    int dataOnset = 0;
    ScatterplotParameters parameters;
    bool usesFixedWidth = false, usesFixedHeight = false;
    /** Whether the value bounds were set from outside since the view was made. */
    bool valueBoundsGiven = false;
    /** The value bounds fitted to the values, unless they were given or follow the data already. */
    void showValuesWhole();

    juce::Rectangle<int> selectionRect;
    juce::Point<int> dragDistance;
    bool changingPosition = false;
    juce::Point<int> pointerPosition { -1, -1 };
    bool constrainDrag = false, constrainAxisChosen = false;
    int constrainHorizontal = -1;
    bool resizingSelection = false;
    std::unique_ptr<ScatterplotDrawingTimer> drawingTimer;
    std::atomic<int> drawingTicksBegun { 0 };
    juce::Point<int> drawPosition;

    PointList own;
    /** While the own rows are read in the background: the sample the picture shows meanwhile (its
        nodes' indexes are their places in it, not their rows), null otherwise. */
    std::unique_ptr<PointList> sampledPoints;
    BackgroundRange modelRead;
    int rowsReadAtOnce = rowsReadAtOnceByDefault;
    /** Per buffer ever shown, its model; kept for the editor's life and reused. */
    std::map<void*, std::unique_ptr<PointList>> bufferModels;
    /** The buffers read by the last build that showed them, in order. */
    juce::Array<void*> shownBuffers;

    OrderedSelection<Node> selectedNodes;
    OrderedSelection<Connection> selectedConnections;
    juce::Array<int> highlightedIndexes;
    int highlightBufferIndex = -1;

    NodeRef draggedNode, connectionSource;
    /** Where the points of one list are drawn before the picture takes them, and the room its drawing
        uses; kept between paints. */
    juce::Image pointLayer;
    ScatterplotPointSprites::Scratch pointScratch;
    ScatterplotCoverage pointCoverage;
    /** Whether the last list's points were drawn by their coverage, which no row drawn again matches. */
    bool pointsByCoverage = false;
    /** The mask a large selection's highlights are drawn through, kept between paints. */
    ScatterplotHighlightMask::Scratch highlightScratch;
    /** The rows a band comes near, kept between bands. */
    std::vector<int> bandRows;
    /** Whether the last drawing of points had more looks than sprites: the first guess of the next. */
    bool pointsHadManyLooks = false;
    /** Whether most points in sight were hidden by later ones the last time: the next drawing goes
        from the topmost down. */
    bool pointsMostlyHidden = false;
    bool drawingConnection = false;
    juce::Point<double> connectionGrabOffset;

    /** The points' layer of the last full drawing and the room where rows are drawn again. */
    struct KeptPoints
    {
        /** The layer, and where points are drawn again: over the area, or the whole view. */
        juce::Image layer, redrawnArea, redrawn;
        ScatterplotPointSprites::Scratch scratch;
        /** The written rows' places, noted before they are read again, and where they are then. */
        juce::RectangleList<int> area;
        /** A point as the layer holds it: its box's corner and size, its colours and the pixels it
            may change; one turned or with a marker is drawn from its node. */
        struct Placed
        {
            juce::Rectangle<int> reach;
            int left = 0, top = 0;
            float w = 0.0f, h = 0.0f;
            uint32_t fill = 0, edge = 0;
            bool inSight = false, direct = false;
            /** What chooses how a drawing draws the points: whether it is in sight, and its look. */
            bool looksAlike (const Placed& o) const
            {
                return inSight == o.inSight && w == o.w && h == o.h && fill == o.fill && edge == o.edge
                       && direct == o.direct;
            }
        };
        /** The written rows as they were, before they are read again. */
        std::vector<Placed> written;
        /** Each row's point, placed on first use after the layer was kept. */
        std::vector<Placed> placed;
        /** The rows whose points reach the area drawn again, in order. */
        std::vector<int> chosen;
        Frame frame;
        /** How the full drawing drew the points: through masks, or sprites of each look. */
        bool manyLooks = false;
        bool valid = false;
        /** The layer holds written rows the picture does not show yet. */
        bool pending = false;
        int pictures = 0;
    };
    KeptPoints kept;
    /** What the last picture was placed by. */
    Frame pictureFrame;
    KeptPoints::Placed placeOf (const Geometry& at, const Node& node);
    /** Every own row's point placed again. */
    void placeKeptPoints();
    /** Each own row's point as the kept layer holds it, placed on first use; null while the model may
        differ from what the layer shows. */
    const std::vector<KeptPoints::Placed>* keptPlaces();
    /** The band over the own points, through their kept places. */
    void selectPlacedInRect (const Geometry& at, juce::Rectangle<int> r, PointList& list,
                             const std::vector<KeptPoints::Placed>& placed);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScatterplotEditor)
};

/** The factory the container calls for the interface name "scatterplot". */
ScatterplotEditor* createScatterplotEditor (void* object, void* client, _vopa_guiInterfaceScatterplot* record,
                                            VopaContainer* container, VopaEditorListener* listener);
