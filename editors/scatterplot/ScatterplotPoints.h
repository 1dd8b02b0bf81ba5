#pragma once
// The point model of the scatterplot view: one node per point of an object or buffer, one connection
// per connection that leaves a point, a list of both per object or buffer with a constant-time way
// from a row to its node, and the ordered selections of nodes and connections, which add and test
// membership in constant time through a flag each item carries.
#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <vector>

/** A directed connection between two rows of the same object or buffer. */
struct ScatterplotConnection
{
    int from = 0;
    /** As the record gives it, not checked: a row without a node draws and hits nothing. */
    int to = 0;
    juce::Colour color { juce::Colours::black };
    int thickness = 1;
    int style = 0;
    double headSize = 10.0;
    double weight = 1.0;
    int bufferIndex = 0;
    /** In the view's selection (OrderedSelection keeps it). */
    bool selected = false;
};

/** One shown point. */
class ScatterplotNode
{
public:
    /** The label font starts as the given one (the builders hand theirs). */
    ScatterplotNode (double xValue, double yValue, double widthValue, double heightValue, int row, int buffer,
                     const juce::Font& font)
        : x (xValue), y (yValue), width (widthValue), height (heightValue), index (row), bufferIndex (buffer),
          labelFont (font)
    {
    }

    /** Whether its place, its size and its angle are all numbers: a point without them has nowhere to
        be, so it is neither drawn nor hit. */
    bool isFinite() const
    {
        return std::isfinite (x) && std::isfinite (y) && std::isfinite (width) && std::isfinite (height)
               && std::isfinite (angle);
    }

    // What a drawing of every point reads comes first, so that it mostly lies in one cache line.
    double x, y;
    /** Extents along the domain and the value axis: data units, or pixels for the fixed sizes. */
    double width, height;
    /** After mapping. */
    double angle = 0.0;
    juce::Colour edgeColor { juce::Colours::black };
    juce::Colour fillColor { juce::Colours::white };
    /** A marker type of the view. */
    int type = 0;
    /** Its row in its object or buffer. */
    int index;
    int bufferIndex;
    /** In the view's selection (OrderedSelection keeps it). */
    bool selected = false;
    /** Those that leave this point; the list owns them. */
    juce::Array<ScatterplotConnection*> connections;
    juce::String labelText;
    juce::Colour labelColor { juce::Colours::black };
    int labelPosition = 0;
    double labelXOffset = 0.0, labelYOffset = 0.0;
    juce::Font labelFont;
};

/** The points and connections of one object or buffer: nodes[i] holds row i. */
class ScatterplotPointList
{
public:
    juce::OwnedArray<ScatterplotNode> nodes;
    juce::OwnedArray<ScatterplotConnection> connections;
    /** The nodes with a label: none spares a drawing the walk that looks for them. */
    int labelled = 0;

    /** The node of a row, null when there is none. */
    ScatterplotNode* find (int row) const
    {
        return row >= 0 && row < (int) byRow.size() ? byRow[(size_t) row] : nullptr;
    }

    void add (ScatterplotNode* node)
    {
        nodes.add (node);
        if (node->index >= 0)
        {
            if ((size_t) node->index >= byRow.size())
                byRow.resize ((size_t) node->index + 1, nullptr);
            byRow[(size_t) node->index] = node;
        }
    }

    void addConnection (ScatterplotNode& node, ScatterplotConnection* link)
    {
        connections.add (link);
        node.connections.add (link);
    }

    void clear()
    {
        connections.clear (true);
        nodes.clear (true);
        byRow.clear();
        labelled = 0;
    }

private:
    std::vector<ScatterplotNode*> byRow;
};

/** Items in the order they were selected, each once. An item's `selected` flag says whether it is
    here, so an item must leave (clear) before it is deleted. */
template <typename Item>
class OrderedSelection
{
public:
    const juce::Array<Item*>& items() const { return list; }
    bool isEmpty() const { return list.isEmpty(); }
    int size() const { return list.size(); }
    bool contains (const Item* item) const { return item != nullptr && item->selected; }

    /** False for null or an item already there. */
    bool add (Item* item)
    {
        if (item == nullptr || item->selected)
            return false;
        item->selected = true;
        list.add (item);
        return true;
    }

    void remove (Item* item)
    {
        if (! contains (item))
            return;
        item->selected = false;
        list.removeFirstMatchingValue (item);
    }

    void clear()
    {
        for (auto* item : list)
            item->selected = false;
        list.clearQuick();
    }

    /** Room for this many items, so that adding them all allocates once. */
    void reserve (int count) { list.ensureStorageAllocated (count); }

private:
    juce::Array<Item*> list;
};
