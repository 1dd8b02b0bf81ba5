#pragma once
// The point model of the scatterplot view: one node per point of an object or buffer, one connection
// per connection that leaves a point, a list of both per object or buffer with a constant-time way
// from a row to its node, and the ordered selections of nodes and connections, which add and test
// membership in constant time.
#include <juce_graphics/juce_graphics.h>

#include <unordered_set>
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
};

/** One shown point. */
class ScatterplotNode
{
public:
    /** The label font starts as the given one (the builders hand theirs). */
    ScatterplotNode (double xValue, double yValue, double widthValue, double heightValue, int row, int buffer,
                     const juce::Font& font)
        : x (xValue), y (yValue), width (widthValue), height (heightValue), labelFont (font), index (row),
          bufferIndex (buffer)
    {
    }

    double x, y;
    /** Extents along the domain and the value axis: data units, or pixels for the fixed sizes. */
    double width, height;
    /** After mapping. */
    double angle = 0.0;
    juce::Colour edgeColor { juce::Colours::black };
    juce::Colour fillColor { juce::Colours::white };
    /** Those that leave this point; the list owns them. */
    juce::Array<ScatterplotConnection*> connections;
    juce::String labelText;
    juce::Colour labelColor { juce::Colours::black };
    int labelPosition = 0;
    double labelXOffset = 0.0, labelYOffset = 0.0;
    juce::Font labelFont;
    /** A marker type of the view. */
    int type = 0;
    /** Its row in its object or buffer. */
    int index;
    int bufferIndex;
};

/** The points and connections of one object or buffer: nodes[i] holds row i. */
class ScatterplotPointList
{
public:
    juce::OwnedArray<ScatterplotNode> nodes;
    juce::OwnedArray<ScatterplotConnection> connections;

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
    }

private:
    std::vector<ScatterplotNode*> byRow;
};

/** Items in the order they were selected, each once. */
template <typename Item>
class OrderedSelection
{
public:
    const juce::Array<Item*>& items() const { return list; }
    bool isEmpty() const { return list.isEmpty(); }
    int size() const { return list.size(); }
    bool contains (Item* item) const { return members.count (item) != 0; }

    /** False for null or an item already there. */
    bool add (Item* item)
    {
        if (item == nullptr || ! members.insert (item).second)
            return false;
        list.add (item);
        return true;
    }

    void remove (Item* item)
    {
        if (members.erase (item) != 0)
            list.removeFirstMatchingValue (item);
    }

    void clear()
    {
        list.clearQuick();
        members.clear();
    }

private:
    juce::Array<Item*> list;
    std::unordered_set<Item*> members;
};
