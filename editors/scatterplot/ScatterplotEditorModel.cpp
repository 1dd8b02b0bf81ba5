// ScatterplotEditor: the parameters' columns resolved through the record, and the model of nodes and
// connections built from it for the object and for each shown buffer.
#include "editors/scatterplot/ScatterplotEditor.h"

#include "framework/PixelConversion.h"

#include <cmath>
#include <algorithm>
#include <iterator>
#include <string>
#include <unordered_set>

using P = ScatterplotParameters;

namespace
{
/** A mapped value truncated toward zero into an int; NaN gives 0. */
int truncated (double v)
{
    return PixelConversion::toPixel (v);
}

} // namespace

//==================================================================================================
// Columns.

void ScatterplotEditor::init_column_indexes (bool lock)
{
    int codes[P::count];
    std::string names[P::count];
    for (int p = 0; p < P::count; ++p)
    {
        codes[p] = -1;
        names[p] = parameters.columnNames[p].toStdString();
    }
    auto name = [&] (int p) { return names[p].c_str(); };

    {
        const ScopedRecordLock held (lock, *this, object);
        auto* r = scatterplotInterface;
        hasConnections = r->hasConnections (object, client) > 0;
        r->findPointColumns (object, client, name (0), name (1), name (2), name (3), name (4), name (5), name (6),
                             name (7), name (8), name (9), name (10), name (11), name (12), name (13), name (14),
                             name (15), name (16), name (17), name (18), name (19), &codes[0], &codes[1], &codes[2],
                             &codes[3], &codes[4], &codes[5], &codes[6], &codes[7], &codes[8], &codes[9], &codes[10],
                             &codes[11], &codes[12], &codes[13], &codes[14], &codes[15], &codes[16], &codes[17],
                             &codes[18], &codes[19]);
        if (hasConnections && linkedViewIndex >= 0)
            r->findConnectionColumns (object, client, linkedViewIndex, name (20), name (21), name (22), name (23),
                                      name (24), name (25), &codes[20], &codes[21], &codes[22], &codes[23], &codes[24],
                                      &codes[25]);
    }

    for (int p = 0; p < P::count; ++p)
        if (parameters.columnNames[p] != "-")
            parameters.columnCodes[p] = codes[p];
    usesFixedWidth = ! parameters.hasColumn (P::width) && parameters.hasColumn (P::fixedwidth);
    usesFixedHeight = ! parameters.hasColumn (P::height) && parameters.hasColumn (P::fixedheight);

    initParametersBounds (lock);
}

std::vector<double> ScatterplotEditor::modelInputs()
{
    std::vector<double> inputs;
    {
        // The rows the model holds against those there are: any other count reads the model again.
        const ScopedRecordLock lock (*this, object);
        inputs.push_back (scatterplotInterface->getSize (object, client) - own.nodes.size());
    }
    inputs.push_back (linkedViewIndex);
    for (const int code : parameters.columnCodes)
        inputs.push_back (code);
    for (int b = 0; b < P::rangedCount; ++b)
    {
        const auto& range = parameters.ranges[b];
        inputs.insert (inputs.end(), { parameters.bounds[b].min, parameters.bounds[b].max, range.dataMin, range.dataMax,
                                       range.displayMin, range.displayMax });
    }
    return inputs;
}

//==================================================================================================
// The model.

std::vector<std::pair<void*, int>> ScatterplotEditor::getShownBuffers()
{
    std::vector<std::pair<void*, int>> shown;
    for (const int index : getShownBufferIndices())
        if (auto* buffer = getRecordBuffer (index))
            shown.emplace_back (buffer, index);
    return shown;
}

ScatterplotEditor::PointList& ScatterplotEditor::bufferList (void* buffer)
{
    auto& list = bufferModels[buffer];
    if (list == nullptr)
        list = std::make_unique<PointList>();
    return *list;
}

void ScatterplotEditor::buildScatterplotModel()
{
    modelRead.cancel();
    sampledPoints.reset();
    // Taken before any node goes: the selection is found again in the new model.
    const auto links = selectedConnectionKeys();
    juce::Array<int> distinct;
    std::unordered_set<int> seen;
    for (auto* node : selectedNodes.items())
        if (seen.insert (node->index()).second)
            distinct.add (node->index());
    selectedNodes.clear();
    selectedConnections.clear();

    if (allBuffersVisible)
    {
        shownBuffers.clear();
        for (const auto& [buffer, index] : getShownBuffers())
        {
            buildBufferModel (buffer, bufferList (buffer), index);
            shownBuffers.add (buffer);
        }
    }

    buildBufferModel (object, own, currentBufferIndex());
    updateNodeSelection (distinct);
    reselectConnections (links);
}

bool ScatterplotEditor::readsModelInBackground (int rows) const
{
    // Nothing may hold a node or read the rows' connections while the model is away: a selection,
    // a highlight, a gesture, the drawing timer, another buffer shown or a linked view reads at once.
    return rows >= rowsReadAtOnce && rows > 1 && ! allBuffersVisible && linkedViewIndex < 0
           && selectedNodes.isEmpty() && selectedConnections.isEmpty() && highlightedIndexes.isEmpty()
           && draggedNode.list == nullptr && connectionSource.list == nullptr && ! isDrawingTimerRunning();
}

void ScatterplotEditor::rebuildModel()
{
    int n = 0;
    {
        const ScopedRecordLock lock (*this, object);
        n = scatterplotInterface->getSize (object, client);
    }
    if (! readsModelInBackground (n))
    {
        buildScatterplotModel();
        return;
    }

    // The sample: rows spread evenly, in their order, so that later rows lie over earlier ones as in
    // the whole picture.
    modelRead.cancel();
    own.clear();
    kept.valid = false;
    struct Read
    {
        RowReading reading;
        PointList list;
        bool rowsMoved = false;
    };
    auto read = std::make_shared<Read>();
    read->reading = prepareRowReading (currentBufferIndex());
    read->reading.labelsRead = read->reading.labelsFromDefaults;
    startReading (read->list, read->reading, 0);
    sampledPoints = std::make_unique<PointList>();
    {
        auto reading = read->reading;
        const int step = std::max (2, (n + sampledRows - 1) / sampledRows);
        const ScopedRecordLock lock (*this, object);
        startReading (*sampledPoints, reading, 0);
        int slot = 0;
        for (int row = 0; row < n; row += step)
            readPoint (object, *sampledPoints, reading, row, slot++, false);
        if (reading.labelsFromDefaults)
            sampledPoints->labels.reset (slot, reading.look);
        sampledPoints->nodes.forgetMoved();
    }

    // The thread's label font shares nothing with those the message thread draws with (JUCE lays a
    // font's typeface into the shared part as it draws): a label's look changes it on the thread.
    if (! read->reading.labelsFromDefaults)
        read->reading.look.font = juce::Font (labelFont.getTypefaceName(), labelFont.getHeight(),
                                              labelFont.getStyleFlags());
    modelRead.startAfterThisMessage (
        n, rowsAPiece,
        [read, o = object, n] (int from, int to)
        {
            auto& reading = read->reading;
            auto* r = reading.record;
            if (r->header.lock != nullptr)
                r->header.lock (o, reading.client, 0);
            // Rows removed meanwhile: the change that removed them is heard at the next poll, which
            // reads the model again; until then the read holds no node for a row that is not there.
            if (! read->rowsMoved && r->getSize (o, reading.client) == n)
                for (int row = from; row <= to; ++row)
                    readPoint (o, read->list, reading, row, row, false);
            else
                read->rowsMoved = true;
            if (r->header.unlock != nullptr)
                r->header.unlock (o, reading.client);
        },
        [this, read, n]
        {
            if (read->rowsMoved)
            {
                buildScatterplotModel();
                showLandedRead();
                return;
            }
            if (read->reading.labelsFromDefaults)
                read->list.labels.reset (n, read->reading.look);
            read->list.nodes.forgetMoved();
            read->list.fit();
            own.swapWith (read->list);
            sampledPoints.reset();
            kept.valid = false;
            showLandedRead();
        });
}

void ScatterplotEditor::finishModel()
{
    if (sampledPoints == nullptr)
        return;
    buildScatterplotModel();
    pictures.backgroundDirty = true;
}

int ScatterplotEditor::currentBufferIndex()
{
    auto* word = scatterplotInterface->header.getCurrentBufferIndex;
    return word != nullptr ? word (object, client) : 0;
}

void ScatterplotEditor::buildBufferModel (void* buffer, PointList& list, int bufferIndex)
{
    const ScopedRecordLock lock (*this, buffer);
    const int n = scatterplotInterface->getSize (buffer, client);
    // Rows read again where they were, when there are as many and no connections: no node is made
    // or freed, and a label that stays is not copied again.
    const bool inPlace = n > 0 && n == list.nodes.size() && list.connections.isEmpty() && linkedViewIndex < 0;
    if (! inPlace)
        list.clear();
    if (n <= 0)
        return;

    auto reading = prepareRowReading (bufferIndex);
    if (inPlace)
        list.labels.resetLooks (reading.look);
    else
        list.labels.reset (0, reading.look);
    reading.labelsRead = reading.labelsFromDefaults;
    startReading (list, reading, list.nodes.size());
    for (int i = 0; i < n; ++i)
        readRow (buffer, list, reading, i, inPlace);
    // Labels of the defaults alone are every row's at once: no row has a text, all the one look.
    if (reading.labelsFromDefaults)
        list.labels.reset (n, reading.look);
    nodesMoved (list);
    list.fit();
}

void ScatterplotEditor::nodesMoved (PointList& list)
{
    if (! list.nodes.moved())
        return;
    selectedNodes.replaceEach ([&] (Node* node)
    {
        auto* now = list.nodes.movedTo (node);
        return now != nullptr ? now : node;
    });
    list.nodes.forgetMoved();
}

ScatterplotEditor::RowReading ScatterplotEditor::prepareRowReading (int bufferIndex)
{
    // A fixed size's default presets the read when its column stands in for the size's.
    RowReading reading;
    reading.record = scatterplotInterface;
    reading.client = client;
    reading.linkedView = linkedViewIndex;
    reading.parameters = parameters;
    const auto& codes = parameters.columnCodes;
    const auto& defaults = parameters.defaults;
    reading.widthCode = P::isSet (codes[P::width]) ? codes[P::width] : codes[P::fixedwidth];
    reading.widthPreset = reading.widthCode != codes[P::width] ? defaults[P::fixedwidth] : defaults[P::width];
    reading.heightCode = P::isSet (codes[P::height]) ? codes[P::height] : codes[P::fixedheight];
    reading.heightPreset = reading.heightCode != codes[P::height] ? defaults[P::fixedheight] : defaults[P::height];
    reading.typePreset = truncated (defaults[P::type]);
    reading.positionPreset = truncated (defaults[P::labelposition]);
    reading.look.font = labelFont;
    reading.look.colour = parameters.defaultLabelColour;
    reading.look.position = reading.positionPreset;
    reading.bufferIndex = bufferIndex;

    auto has = [&] (int p) { return parameters.hasColumn (p); };
    reading.edgeByRow = has (P::edgecolor) || has (P::edgeopacity);
    reading.fillByRow = has (P::fillcolor) || has (P::fillopacity);
    reading.coloursFromDefaults = ! reading.edgeByRow && ! reading.fillByRow;
    reading.edgeColour = parameters.defaultEdgeColour.withAlpha (P::alphaOf (defaults[P::edgeopacity]));
    reading.fillColour = parameters.defaultFillColour.withAlpha (P::alphaOf (defaults[P::fillopacity]));
    reading.labelsFromDefaults = true;
    for (const int p : { P::labeltext, P::labelxoffset, P::labelyoffset, P::labelposition, P::labelcolor,
                         P::labelopacity, P::labelfontsize, P::labelfontstyle })
        reading.labelsFromDefaults = reading.labelsFromDefaults && ! has (p);
    // What a row reads where the record is asked for no label column: the look every row then has.
    if (reading.labelsFromDefaults)
        lookFromLabelValues (parameters, reading.look,
                             { 0.0, 0.0, defaults[P::labelfontsize], defaults[P::labelfontstyle],
                               defaults[P::labelposition], defaults[P::labelxoffset], defaults[P::labelyoffset] });
    return reading;
}

void ScatterplotEditor::readRow (void* buffer, PointList& list, RowReading& reading, int i, bool inPlace)
{
    auto& node = readPoint (buffer, list, reading, i, i, inPlace);
    if (reading.linkedView >= 0)
        readConnections (buffer, list, node);
}

ScatterplotEditor::Node& ScatterplotEditor::readPoint (void* buffer, PointList& list, RowReading& reading, int i,
                                                       int slot, bool inPlace)
{
    auto* r = reading.record;
    const auto& parameters = reading.parameters;
    const auto& codes = parameters.columnCodes;
    const auto& defaults = parameters.defaults;
    auto has = [&] (int p) { return parameters.hasColumn (p); };

    // Geometry. x, y and the type are preset too, so that a record that writes nothing leaves no
    // value unread.
    double x = 0.0, y = 0.0, w = reading.widthPreset, h = reading.heightPreset, angle = defaults[P::angle], type = 0.0;
    r->getPointGeometry (buffer, reading.client, i, &x, &y, &w, &h, &angle, &type, codes[P::x], codes[P::y],
                         reading.widthCode, reading.heightCode, codes[P::angle], codes[P::type]);
    if (w < 0.0 && h < 0.0)
    {
        w = reading.widthPreset;
        h = reading.heightPreset;
    }
    else if (w < 0.0)
        w = h;
    else if (h < 0.0)
        h = w;

    const ScatterplotNodeValues values { x, y, w, h, has (P::angle) ? parameters.map (P::angle, angle) : angle,
                                         has (P::type) ? truncated (parameters.map (P::type, type)) : reading.typePreset };
    auto& node = inPlace ? list.nodes.set (slot, values) : list.add (values);
    list.bufferIndex = reading.bufferIndex;
    if (! reading.coloursFromDefaults)
        readColours (reading, buffer, i, list, slot);
    readLabel (buffer, list, i, slot, reading);
    return node;
}

void ScatterplotEditor::startReading (PointList& list, const RowReading& reading, int rowsBefore)
{
    list.colours.vary (rowsBefore, reading.edgeByRow, reading.fillByRow);
    list.colours.setShared (reading.edgeColour, reading.fillColour);
}

void ScatterplotEditor::readColours (const RowReading& reading, void* buffer, int i, PointList& list, int slot)
{
    const auto& parameters = reading.parameters;
    const auto& codes = parameters.columnCodes;
    if (reading.coloursFromDefaults)
        return;
    double ec = 0.0, eo = 0.0, fc = 0.0, fo = 0.0;
    reading.record->getPointColors (buffer, reading.client, i, &ec, &eo, &fc, &fo, codes[P::edgecolor],
                                    codes[P::edgeopacity], codes[P::fillcolor], codes[P::fillopacity]);
    // A colour no column drives is the defaults', set once for every row.
    if (reading.edgeByRow)
        list.colours.setEdge (slot, parameters.pairColour (P::edgecolor, ec, P::edgeopacity, eo, parameters.defaultEdgeColour));
    if (reading.fillByRow)
        list.colours.setFill (slot, parameters.pairColour (P::fillcolor, fc, P::fillopacity, fo, parameters.defaultFillColour));
}

void ScatterplotEditor::readLabel (void* buffer, PointList& list, int i, int slot, RowReading& reading)
{
    if (reading.labelsRead)
        return;
    if (reading.labelsFromDefaults)
    {
        list.labels.setText (slot, nullptr);
        list.labels.setLook (slot, reading.look);
        return;
    }
    const auto& parameters = reading.parameters;
    const auto& codes = parameters.columnCodes;
    const auto& defaults = parameters.defaults;
    const char* text = nullptr;
    LabelValues read { 0.0, 0.0, defaults[P::labelfontsize], defaults[P::labelfontstyle], defaults[P::labelposition],
                       defaults[P::labelxoffset], defaults[P::labelyoffset] };
    reading.record->getPointLabel (buffer, reading.client, reading.linkedView, i, &text, &read.xOffset, &read.yOffset,
                                   &read.position, &read.colour, &read.alpha, &read.size, &read.style,
                                   codes[P::labeltext], codes[P::labelxoffset], codes[P::labelyoffset],
                                   codes[P::labelposition], codes[P::labelcolor], codes[P::labelopacity],
                                   codes[P::labelfontsize], codes[P::labelfontstyle]);
    list.labels.setText (slot, text);
    lookFromLabelValues (parameters, reading.look, read);
    list.labels.setLook (slot, reading.look);
}

void ScatterplotEditor::lookFromLabelValues (const ScatterplotParameters& parameters, ScatterplotLabelLook& look,
                                             const LabelValues& read)
{
    auto has = [&] (int p) { return parameters.hasColumn (p); };
    look.colour = parameters.pairColour (P::labelcolor, read.colour, P::labelopacity, read.alpha,
                                         parameters.defaultLabelColour);
    // The font is shared with the rows before while it stays the same: only a change makes another.
    if (has (P::labelfontstyle))
    {
        const int flags = P::fontStyleOf (parameters.map (P::labelfontstyle, read.style));
        if (look.font.getStyleFlags() != flags)
            look.font.setStyleFlags (flags);
    }
    const double height = has (P::labelfontsize) ? parameters.map (P::labelfontsize, read.size) : read.size;
    if (std::isfinite (height) && look.font.getHeight() != (float) height) // a font of no height could not be laid out
        look.font.setHeight ((float) height);
    look.position = has (P::labelposition) ? truncated (parameters.map (P::labelposition, read.position))
                                           : truncated (parameters.defaults[P::labelposition]);
    look.xOffset = has (P::labelxoffset) ? parameters.map (P::labelxoffset, read.xOffset) : read.xOffset;
    look.yOffset = has (P::labelyoffset) ? parameters.map (P::labelyoffset, read.yOffset) : read.yOffset;
}

void ScatterplotEditor::readConnections (void* buffer, PointList& list, Node& node)
{
    const auto& codes = parameters.columnCodes;
    const auto& defaults = parameters.defaults;
    auto has = [&] (int p) { return parameters.hasColumn (p); };
    auto* r = scatterplotInterface;
    const int i = node.index();
    const int m = r->getConnectionCount (buffer, client, linkedViewIndex, i);
    for (int j = 0; j < m; ++j)
    {
        int target = -1;
        double lineStyle = defaults[P::connectionstyle], thickness = defaults[P::connectionthickness];
        double lineColour = 0.0, lineAlpha = 0.0, headSize = 0.0, weight = 0.0;
        r->getConnection (buffer, client, linkedViewIndex, i, j, &target, &lineStyle, &thickness, &lineColour,
                          &lineAlpha, &headSize, &weight, codes[P::connectionstyle], codes[P::connectionthickness],
                          codes[P::connectioncolor], codes[P::connectionopacity], codes[P::connectionheadsize],
                          codes[P::connectionweight]);
        auto* link = new Connection();
        link->from = i;
        link->to = target;
        link->bufferIndex = list.bufferIndex;
        if (has (P::connectionstyle))
            link->style = truncated (parameters.map (P::connectionstyle, lineStyle));
        if (has (P::connectionthickness))
            link->thickness = truncated (parameters.map (P::connectionthickness, thickness));
        link->color = parameters.pairColour (P::connectioncolor, lineColour, P::connectionopacity, lineAlpha,
                                             parameters.defaultConnectionColour);
        if (has (P::connectionheadsize))
            link->headSize = headSize;
        if (has (P::connectionweight))
            link->weight = weight;
        list.addConnection (node, link);
    }
}

bool ScatterplotEditor::readRowsAgain (int first, int last)
{
    // The rows' own points are all that changes while the object alone is shown, no row is connected
    // (connections index other rows), its row count stays and no display range follows the bounds.
    if (allBuffersVisible || linkedViewIndex >= 0 || ! own.connections.isEmpty() || first < 0 || last < first)
        return false;
    for (const int p : P::rangedList())
        if (parameters.range (p).autoDisplayRangeMode != 0)
            return false;
    {
        const ScopedRecordLock lock (*this, object);
        const int n = scatterplotInterface->getSize (object, client);
        if (n != own.nodes.size() || last >= n)
            return false;
    }
    // A written value may have moved the bounds that map every point's colours and sizes.
    ScatterplotParameters::Bounds before[ScatterplotParameters::rangedCount];
    std::copy (std::begin (parameters.bounds), std::end (parameters.bounds), before);
    initParametersBounds (true);
    for (int b = 0; b < ScatterplotParameters::rangedCount; ++b)
        if (! (parameters.bounds[b].min == before[b].min && parameters.bounds[b].max == before[b].max))
            return false;

    auto reading = prepareRowReading (currentBufferIndex());
    {
        const ScopedRecordLock lock (*this, object);
        // A row whose label size is no number keeps the font of the row before, as a build reads it;
        // a font changed for the rows after the last written is left to the full path.
        if (first > 0)
            reading.look.font = own.labels.look (first - 1).font;
        const auto fontAfter = own.labels.look (last).font;
        startReading (own, reading, own.nodes.size());
        for (int i = first; i <= last; ++i)
            readRow (object, own, reading, i, true);
        nodesMoved (own);
        if (last + 1 < own.nodes.size() && ! (own.labels.look (last).font == fontAfter))
            return false;
    }

    pictures.backgroundDirty = true;
    init_v_range (true, autoBoundsMode);
    if (! noRepaint)
        repaint();
    return true;
}

void ScatterplotEditor::appendPointToModel()
{
    forgetExtents();
    const ScopedRecordLock lock (*this, object);
    const int n = scatterplotInterface->getSize (object, client);
    if (n <= 0)
        return;

    // Read as a pass over one row: the same codes, presets and font as a build. A node is row i at
    // index i: a model that lacks more than the last row is read whole.
    if (n - 1 != own.nodes.size())
    {
        buildScatterplotModel();
        return;
    }
    auto reading = prepareRowReading (currentBufferIndex());
    startReading (own, reading, own.nodes.size());
    readRow (object, own, reading, n - 1);
    nodesMoved (own);
}
