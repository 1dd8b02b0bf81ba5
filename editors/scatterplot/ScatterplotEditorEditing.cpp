// ScatterplotEditor: the selection of points and connections and how it survives a rebuild, the edits
// written through the record when a gesture ends or a key is pressed, and their reports.
#include "editors/scatterplot/ScatterplotEditor.h"

#include <algorithm>
#include <map>

using P = ScatterplotParameters;

namespace
{
/** A report holds at most this many atoms: the host's message takes 1024, the view index first. */
constexpr size_t maxReportAtoms = 1023;
} // namespace

//==================================================================================================
// The selection.

juce::Array<int> ScatterplotEditor::getSelection()
{
    // The indexes come out ascending, whatever order the points were chosen in. They carry no
    // buffer, so with points of several buffers chosen the same number can appear twice.
    juce::Array<int> indexes;
    indexes.ensureStorageAllocated (selectedNodes.size());
    for (auto* node : selectedNodes.items())
        indexes.add (node->index());
    std::sort (indexes.begin(), indexes.end());
    return indexes;
}

void ScatterplotEditor::setSelection (juce::Array<int> indexes, bool asRanges)
{
    // Comes before the lookup below, which asks the own list for each point. It also runs for a
    // call with ranges, which then leaves the selection as it was.
    finishModel();
    if (asRanges)
        return;
    selectedNodes.clear();
    for (const int i : indexes)
        selectedNodes.add (own.find (i));
}

juce::Rectangle<double> ScatterplotEditor::getSelectionBounds()
{
    // In the vertical orientation the axes trade places: x and width come from the vertical
    // pixels, y and height from the horizontal ones. A size is the difference of two converted
    // edges, so it is negative where values fall as pixels grow: a top at 10 and a bottom at 2
    // give a height of -8.
    const auto r = selectionRect.toDouble();
    if (isVerticalOrientation())
        return { editorGetInvY (r.getY()), editorGetInvX (r.getX()), editorGetInvY (r.getBottom()) - editorGetInvY (r.getY()),
                 editorGetInvX (r.getRight()) - editorGetInvX (r.getX()) };
    return { editorGetInvX (r.getX()), editorGetInvY (r.getY()), editorGetInvX (r.getRight()) - editorGetInvX (r.getX()),
             editorGetInvY (r.getBottom()) - editorGetInvY (r.getY()) };
}

void ScatterplotEditor::editorSelectAll()
{
    finishModel();
    // Room for the worst case, in which none of the own points is chosen yet. Points of other
    // buffers that are already chosen stay chosen.
    selectedNodes.reserve (selectedNodes.size() + own.nodes.size());
    for (auto* node : own.nodes)
        selectedNodes.add (node);
    for (auto* link : own.connections)
        selectedConnections.add (link);
}

void ScatterplotEditor::editorDeselectAll()
{
    selectedNodes.clear();
    selectedConnections.clear();
}

void ScatterplotEditor::updateNodeSelection (const juce::Array<int>& rows)
{
    // A selected point of another buffer becomes the own point of its index.
    selectedNodes.clear();
    // The rows may come from before a rebuild that left fewer points. getUnchecked does not test
    // its index, so the range is tested here and rows outside it are dropped.
    for (const int row : rows)
        if (row >= 0 && row < own.nodes.size())
            selectedNodes.add (own.nodes.getUnchecked (row));
}

ScatterplotEditor::PointList* ScatterplotEditor::listOf (const Connection* link)
{
    // The link is matched by address, not by its ends, so two connections between the same points
    // are told apart. It is read through link->from first and must therefore still exist.
    auto holds = [link] (PointList& list)
    {
        return list.connectionsFrom (link->from).contains (const_cast<Connection*> (link));
    };
    if (holds (own))
        return &own;
    for (auto& [buffer, list] : bufferModels)
        if (holds (*list))
            return list.get();
    return nullptr;
}

ScatterplotEditor::NodeRef ScatterplotEditor::refOf (Node* node)
{
    // An index alone does not name a point, since each list counts its own. The list that returns
    // this very node for the index is the owner: for point 3 of another buffer, own.find (3) gives
    // a different node or none, and the search goes on through the buffer models.
    if (node == nullptr)
        return {};
    if (own.find (node->index()) == node)
        return { &own, node->index() };
    for (auto& [buffer, list] : bufferModels)
        if (list->find (node->index()) == node)
            return { list.get(), node->index() };
    return {};
}

int ScatterplotEditor::bufferOf (Node* node)
{
    // A node that no list holds counts as one of the own buffer, so callers get a buffer number in
    // every case.
    const auto ref = refOf (node);
    return ref.list != nullptr ? ref.list->bufferIndex : own.bufferIndex;
}

std::vector<ScatterplotEditor::ConnectionKey> ScatterplotEditor::selectedConnectionKeys()
{
    // The keys hold ends instead of link pointers, so they outlast the connection objects when a
    // list is filled again. The list itself is kept as a bare pointer and has to live until
    // reselectConnections has run. A link that no list holds gets no key.
    std::vector<ConnectionKey> keys;
    for (auto* link : selectedConnections.items())
        if (auto* list = listOf (link))
            keys.push_back ({ list, link->from, link->to });
    return keys;
}

// Two connections with the same ends give two equal keys. The first key takes the first link; for
// the second key, add refuses that link and the loop goes on to the next. A key whose connection
// is gone selects nothing.
void ScatterplotEditor::reselectConnections (const std::vector<ConnectionKey>& keys)
{
    // Found again by their ends in their own list, each key a connection not yet chosen.
    for (const auto& key : keys)
        for (auto* link : key.list->connectionsFrom (key.from))
            if (link->to == key.to && selectedConnections.add (link))
                break;
}

void ScatterplotEditor::setAllBuffersVisible (bool allVisible)
{
    // The flag also steers deleteSelectedPoints, which removes either in one call for the whole
    // selection or buffer by buffer.
    allBuffersVisible = allVisible;
    forgetExtents();
    initParametersBounds (true);
    VopaEditor::initOriginalLength (true);
    objectChanged (VopaTypes::change_other);
    parentChainRefresh (true);
}

//==================================================================================================
// Edits at the end of a gesture.

bool ScatterplotEditor::scatterplotMoveSelection (int dx, int dy)
{
    if (drawingConnection)
        return dropConnection (dx, dy);
    if (resizingSelection)
        return resizeSelection (dx, dy);
    return moveSelection (dx, dy);
}

bool ScatterplotEditor::dropConnection (int dx, int dy)
{
    const auto* source = connectionSource.get();
    if (source == nullptr)
        return false;
    // The drop point is the source's centre plus the grab offset plus the drag: a centre at (100,
    // 50), an offset of (3, -2) and a drag of (40, 10) give (143, 58).
    // drawScatterplotMovingConnection uses the same sum, and the two must agree for the drop to
    // hit the target that was previewed.
    const auto drop = geometry().position (*source).toDouble() + connectionGrabOffset + juce::Point<double> (dx, dy);
    const auto* target = scatterplotGetNodeAt ((int) drop.x, (int) drop.y);
    if (target == nullptr)
        return false;
    const ScopedRecordLock lock (*this, object);
    scatterplotInterface->addConnection (object, client, source->index(), target->index());
    return true;
}

bool ScatterplotEditor::resizeSelection (int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return false;
    // The far edge (right, and below when horizontal or right when vertical) follows the pointer along
    // each axis by its distance; past the centre the size mirrors. A size along an axis the pointer
    // did not move keeps its value.
    const auto along = axisDelta (dx, dy);
    // The pixel drag in data units, which is what gets written; along merely tells which axes the
    // pointer moved on.
    const auto distance = dataDistance (dx, dy);
    // Pixels grow downwards, so in the horizontal orientation a drag down is a negative distance
    // on an axis that rises upwards. The sign is turned so that dragging down enlarges the height.
    const double heightDistance = isVerticalOrientation() ? distance.y : -distance.y;
    const int widthCode = parameters.columnCodes[P::width], heightCode = parameters.columnCodes[P::height];
    forgetExtents();
    const ScopedRecordLock lock (*this, object);
    for (auto* node : selectedNodes.items())
    {
        if (! node->isFinite())
            continue;
        // A size without a column of its own has nowhere to go.
        if (along.x != 0 && ! usesFixedWidth && P::isSet (widthCode))
            scatterplotInterface->setPointValue (object, client, node->index(), bufferOf (node), widthCode,
                                                 std::abs (std::abs (node->width()) + distance.x));
        // With a height of 3, a distance of 2 gives 5, and a distance of -5 gives |3 - 5| = 2, so
        // no negative size is written.
        if (along.y != 0 && ! usesFixedHeight && P::isSet (heightCode))
            scatterplotInterface->setPointValue (object, client, node->index(), bufferOf (node), heightCode,
                                                 std::abs (std::abs (node->height()) + heightDistance));
    }
    // True means that the pointer moved, even if each point was passed over or had no column to
    // take its size.
    return true;
}

bool ScatterplotEditor::moveSelection (int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return false;
    // Each point moves by the pointer's distance, so a coordinate along which it did not move keeps its
    // value.
    const auto distance = dataDistance (dx, dy);
    const int xCode = parameters.columnCodes[P::x], yCode = parameters.columnCodes[P::y];
    // The report is the word followed by index, x and y for each point, so point 4 moved to (1.5,
    // 2) reads: set 4 1.5 2.
    std::vector<EditorAtom> atoms { EditorAtom::fromText ("set") };
    forgetExtents();
    {
        const ScopedRecordLock lock (*this, object);
        for (auto* node : selectedNodes.items())
        {
            // A point without numbers has nowhere to be moved from: its row stays as it is, on both axes.
            if (! node->isFinite())
                continue;
            const juce::Point<double> d (node->x() + distance.x, node->y() + distance.y);
            const int bufferIndex = bufferOf (node);
            scatterplotInterface->setPointPosition (object, client, node->index(), bufferIndex, xCode, yCode, d.x, d.y);
            // The model reads the own points from the object itself, those of other buffers from theirs.
            auto* buffer = bufferIndex == currentBufferIndex() ? object : getRecordBuffer (bufferIndex);
            // Tested after the write, so a full report does not stop the points that follow from
            // moving. There is room for 340 of them: 1 + 3 * 340 = 1021 atoms, and three more
            // would pass 1023.
            if (buffer == nullptr || atoms.size() + 3 > maxReportAtoms)
                continue;
            // Read back after the write, so the host is told what the buffer now holds, which can
            // differ from the sum computed above.
            const auto stored = storedPosition (buffer, node->index());
            atoms.insert (atoms.end(), { EditorAtom::fromInteger (node->index()), EditorAtom::fromFloat (stored.x),
                                         EditorAtom::fromFloat (stored.y) });
        }
    }
    // No point moved: nothing to report.
    const bool moved = atoms.size() > 1;
    // The record lock ended with the block above, so the host is called without it.
    if (moved)
        report (std::move (atoms));
    return moved;
}

//==================================================================================================
// Deleting.

void ScatterplotEditor::deleteViewSelection()
{
    // Connections go before points because they are removed by the indexes of their ends, and
    // removing points could renumber those. The selection is emptied after the loop, which still
    // reads the links.
    if (! selectedConnections.isEmpty())
    {
        {
            const ScopedRecordLock lock (*this, object);
            for (auto* link : selectedConnections.items())
                scatterplotInterface->removeConnection (object, client, link->from, link->to, link->bufferIndex);
        }
        selectedConnections.clear();
    }
    if (! selectedNodes.isEmpty())
        deleteSelectedPoints();
    objectChanged (VopaTypes::change_other);
    container->refresh();
}

void ScatterplotEditor::deleteSelectedPoints()
{
    if (! allBuffersVisible)
    {
        // The indexes are copied out while the nodes can still be read, and are then passed in a
        // single call, as they stood before any row was removed.
        std::vector<int> rows;
        for (auto* node : selectedNodes.items())
            rows.push_back (node->index());
        selectedNodes.clear();
        forgetExtents();
        {
            const ScopedRecordLock lock (*this, object);
            scatterplotInterface->removePoints (object, client, (int) rows.size(), rows.data(), -1);
        }
        std::vector<EditorAtom> atoms { EditorAtom::fromText ("delete") };
        // Every row has been removed by now; the limit cuts the report alone, to the word and 1022
        // indexes.
        for (size_t i = 0; i < rows.size() && atoms.size() < maxReportAtoms; ++i)
            atoms.push_back (EditorAtom::fromInteger (rows[i]));
        report (std::move (atoms));
        return;
    }

    // Rows are grouped by buffer because the same index can be chosen in several of them. This
    // must be done before the selection is cleared.
    std::map<int, std::vector<int>> rowsOfBuffer;
    for (auto* node : selectedNodes.items())
        rowsOfBuffer[bufferOf (node)].push_back (node->index());
    selectedNodes.clear();
    forgetExtents();
    const int count = getRecordBufferCount();
    for (int b = 0; b < count; ++b)
    {
        // The brackets create an empty list for a buffer without chosen points. removePoints is
        // thus called for each buffer, at times with a count of 0, and just the report is left out
        // for those.
        auto& rows = rowsOfBuffer[b];
        {
            const ScopedRecordLock lock (*this, object);
            scatterplotInterface->removePoints (object, client, (int) rows.size(), rows.data(), b);
        }
        if (rows.empty())
            continue;
        std::vector<EditorAtom> atoms { EditorAtom::fromText ("buffer"), EditorAtom::fromInteger (b),
                                        EditorAtom::fromText ("delete") };
        for (size_t i = 0; i < rows.size() && atoms.size() < maxReportAtoms; ++i)
            atoms.push_back (EditorAtom::fromInteger (rows[i]));
        report (std::move (atoms));
    }
}

bool ScatterplotEditor::keyPressed (const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    if (code != juce::KeyPress::deleteKey && code != juce::KeyPress::backspaceKey)
        return false;
    if (! selectedNodes.isEmpty() || ! selectedConnections.isEmpty())
        deleteViewSelection();
    // The key counts as used even when nothing is chosen, so it is not passed on to other
    // components.
    return true;
}

juce::Point<double> ScatterplotEditor::storedPosition (void* buffer, int row)
{
    // The position starts at zero, which is the result if the call writes nothing. The four
    // outputs that are not wanted share one variable, and their columns are passed as -1.
    double x = 0.0, y = 0.0, unread = 0.0;
    scatterplotInterface->getPointGeometry (buffer, client, row, &x, &y, &unread, &unread, &unread, &unread,
                                            parameters.columnCodes[P::x], parameters.columnCodes[P::y], -1, -1, -1, -1);
    return { x, y };
}

void ScatterplotEditor::report (std::vector<EditorAtom> atoms)
{
    // Without a listener the report is dropped. The atoms belong to this call and are destroyed
    // when it returns, so a host that needs them later has to copy them.
    if (auto* host = container->getVopaListener())
        host->outputChangedValues (container->getIndexOfView (this), (int) atoms.size(), atoms.data());
}
