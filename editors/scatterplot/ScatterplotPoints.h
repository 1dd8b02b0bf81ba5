#pragma once
// The point model of the scatterplot view: one node per point of an object or buffer, kept side by
// side in blocks that never move; the labels' texts in one block of characters and their looks shared
// among the rows that have the same; one connection per connection that leaves a point, a list of all
// of them per object or buffer; and the ordered selections of nodes and connections, which add and
// test membership in constant time through a flag each item carries.
#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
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

/** One shown point: what a drawing of every point reads, in one cache line. */
class ScatterplotNode
{
public:
    ScatterplotNode (double xValue, double yValue, double widthValue, double heightValue, int row, int buffer)
        : x (xValue), y (yValue), width (widthValue), height (heightValue), index (row), bufferIndex (buffer)
    {
    }

    /** Whether its place, its size and its angle are all numbers: a point without them has nowhere to
        be, so it is neither drawn nor hit. */
    bool isFinite() const
    {
        return std::isfinite (x) && std::isfinite (y) && std::isfinite (width) && std::isfinite (height)
               && std::isfinite (angle);
    }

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
};

/** How a label is drawn, apart from its text: rows that read the same share one. */
struct ScatterplotLabelLook
{
    juce::Colour colour { juce::Colours::black };
    int position = 0;
    double xOffset = 0.0, yOffset = 0.0;
    juce::Font font;

    bool operator== (const ScatterplotLabelLook& other) const
    {
        return colour == other.colour && position == other.position && xOffset == other.xOffset
               && yOffset == other.yOffset && font == other.font;
    }
};

/** The nodes of a list, row i at index i. A node stays where it was made while the list holds it
    (the selections and gestures hold nodes), and the nodes lie side by side in blocks of a fixed
    count, each allocated once. */
class ScatterplotNodes
{
public:
    int size() const { return count; }
    bool isEmpty() const { return count == 0; }
    ScatterplotNode* getUnchecked (int i) const
    {
        return const_cast<ScatterplotNode*> (&blocks[(size_t) (i >> blockBits)][(size_t) (i & (blockSize - 1))]);
    }
    /** Null out of range. */
    ScatterplotNode* operator[] (int i) const { return i >= 0 && i < size() ? getUnchecked (i) : nullptr; }
    ScatterplotNode* getFirst() const { return (*this)[0]; }
    ScatterplotNode* getLast() const { return (*this)[size() - 1]; }

    ScatterplotNode& add (const ScatterplotNode& node)
    {
        if ((count & (blockSize - 1)) == 0)
            blocks.emplace_back().reserve (blockSize);
        ++count;
        // A block never grows past its room, so its nodes never move.
        return blocks.back().emplace_back (node);
    }
    void clear()
    {
        std::vector<std::vector<ScatterplotNode>>().swap (blocks);
        count = 0;
    }

    /** Walks the nodes as pointers, as the view's walks hold them. */
    class Iterator
    {
    public:
        Iterator (const ScatterplotNodes& of, int at) : nodes (&of), index (at) {}
        ScatterplotNode* operator*() const { return nodes->getUnchecked (index); }
        Iterator& operator++()
        {
            ++index;
            return *this;
        }
        bool operator!= (const Iterator& other) const { return index != other.index; }

    private:
        const ScatterplotNodes* nodes;
        int index;
    };
    Iterator begin() const { return Iterator (*this, 0); }
    Iterator end() const { return Iterator (*this, count); }

private:
    static constexpr int blockBits = 8, blockSize = 1 << blockBits;
    std::vector<std::vector<ScatterplotNode>> blocks;
    int count = 0;
};

/** The labels of a list's rows: each text once in a block of characters, each row's look an index
    among the distinct looks. Nothing is kept a row while no row has a text, or every row the first
    look. */
class ScatterplotLabels
{
public:
    bool hasText (int row) const { return row < (int) textAt.size() && textAt[(size_t) row] != 0; }
    /** Empty for none. */
    juce::String text (int row) const
    {
        return hasText (row) ? juce::String::fromUTF8 (characters.data() + textAt[(size_t) row]) : juce::String();
    }
    const ScatterplotLabelLook& look (int row) const
    {
        return looks[row < (int) lookOf.size() ? (size_t) lookOf[(size_t) row] : 0];
    }
    /** The rows with a text. */
    int labelled() const { return textCount; }

    /** Before the rows are read: rows 0 to rows - 1, none with a text, all with the given look. */
    void reset (int rows, const ScatterplotLabelLook& first)
    {
        std::vector<std::uint32_t>().swap (textAt);
        std::vector<std::uint32_t>().swap (lookOf);
        std::vector<char>().swap (characters);
        looks.assign (1, first);
        lastLook = 0;
        rowCount = rows;
        textCount = 0;
        unused = 0;
    }

    /** Every row with the given look, as before its rows are read again; the texts stay. */
    void resetLooks (const ScatterplotLabelLook& first)
    {
        std::vector<std::uint32_t>().swap (lookOf);
        looks.assign (1, first);
        lastLook = 0;
    }

    /** Each row's look changed in place by change (row, look), in row order; the looks no row has any
        more go. */
    template <typename Change>
    void restyle (Change&& change)
    {
        std::vector<ScatterplotLabelLook> fresh;
        std::vector<std::uint32_t> freshOf ((size_t) rowCount, 0);
        for (int row = 0; row < rowCount; ++row)
        {
            auto changed = look (row);
            change (row, changed);
            if (fresh.empty() || ! (fresh.back() == changed))
                fresh.push_back (changed);
            freshOf[(size_t) row] = (std::uint32_t) fresh.size() - 1;
        }
        if (fresh.empty())
            fresh.push_back (looks.front());
        if (fresh.size() == 1)
            std::vector<std::uint32_t>().swap (freshOf);
        looks.swap (fresh);
        lookOf.swap (freshOf);
        lastLook = looks.size() - 1;
    }

    /** One more row, after the others, with no text and the first look. */
    void addRow()
    {
        ++rowCount;
        if (! textAt.empty())
            textAt.push_back (0);
        if (! lookOf.empty())
            lookOf.push_back (0);
    }

    /** Null or empty for none. A text that stays is not copied again. */
    void setText (int row, const char* newText)
    {
        const bool empty = newText == nullptr || *newText == 0;
        if (! hasText (row))
        {
            if (empty)
                return;
            if (textAt.empty())
            {
                textAt.assign ((size_t) rowCount, 0);
                characters.push_back (0); // offset 0 stands for no text
            }
        }
        else
        {
            const char* old = characters.data() + textAt[(size_t) row];
            const auto oldLength = std::strlen (old);
            if (! empty && std::strcmp (old, newText) == 0)
                return;
            --textCount;
            if (! empty && std::strlen (newText) <= oldLength)
            {
                unused += oldLength - std::strlen (newText);
                std::memcpy (characters.data() + textAt[(size_t) row], newText, std::strlen (newText) + 1);
                ++textCount;
                return;
            }
            unused += oldLength + 1;
            textAt[(size_t) row] = 0;
            if (empty)
                return;
        }
        const auto length = std::strlen (newText);
        if (unused > 4096 && unused > characters.size() / 2)
            pack();
        textAt[(size_t) row] = (std::uint32_t) characters.size();
        characters.insert (characters.end(), newText, newText + length + 1);
        ++textCount;
    }

    /** The row's look becomes the given one: the look of the row read before is tried first, and
        any other is added. */
    void setLook (int row, const ScatterplotLabelLook& newLook)
    {
        if (look (row) == newLook)
            return;
        if (looks.size() > 2 * (size_t) rowCount + 64)
            restyle ([] (int, ScatterplotLabelLook&) {});
        if (! (looks[lastLook] == newLook))
        {
            looks.push_back (newLook);
            lastLook = looks.size() - 1;
        }
        if (lookOf.empty())
            lookOf.assign ((size_t) rowCount, 0);
        lookOf[(size_t) row] = (std::uint32_t) lastLook;
    }

    /** Bytes held, for the benchmarks. */
    std::size_t bytes() const
    {
        return textAt.capacity() * sizeof (std::uint32_t) + lookOf.capacity() * sizeof (std::uint32_t)
               + characters.capacity() + looks.capacity() * sizeof (ScatterplotLabelLook);
    }

private:
    /** Texts written again over a shorter one leave their old room unused; past half, the texts are
        packed again. */
    void pack()
    {
        std::vector<char> packed (1, 0);
        packed.reserve (characters.size() - unused);
        for (auto& at : textAt)
            if (at != 0)
            {
                const char* text = characters.data() + at;
                at = (std::uint32_t) packed.size();
                packed.insert (packed.end(), text, text + std::strlen (text) + 1);
            }
        characters.swap (packed);
        unused = 0;
    }

    std::vector<std::uint32_t> textAt;
    std::vector<std::uint32_t> lookOf;
    std::vector<char> characters;
    std::vector<ScatterplotLabelLook> looks { ScatterplotLabelLook() };
    std::size_t lastLook = 0, unused = 0;
    int rowCount = 0, textCount = 0;
};

/** The points and connections of one object or buffer: nodes[i] holds row i, labels the rows'
    labels. */
class ScatterplotPointList
{
public:
    ScatterplotNodes nodes;
    ScatterplotLabels labels;
    juce::OwnedArray<ScatterplotConnection> connections;

    /** The node of a row, null when there is none. */
    ScatterplotNode* find (int row) const { return nodes[row]; }

    ScatterplotNode& add (const ScatterplotNode& node)
    {
        labels.addRow();
        return nodes.add (node);
    }

    /** Those that leave a row's point; the list owns them. */
    const juce::Array<ScatterplotConnection*>& connectionsFrom (int row) const
    {
        static const juce::Array<ScatterplotConnection*> none;
        const auto found = linksFrom.find (row);
        return found != linksFrom.end() ? found->second : none;
    }

    void addConnection (const ScatterplotNode& node, ScatterplotConnection* link)
    {
        connections.add (link);
        linksFrom[node.index].add (link);
    }

    /** Every point, label and connection exchanged with the other list's. */
    void swapWith (ScatterplotPointList& other)
    {
        std::swap (nodes, other.nodes);
        std::swap (labels, other.labels);
        connections.swapWith (other.connections);
        linksFrom.swap (other.linksFrom);
    }

    void clear()
    {
        connections.clear (true);
        linksFrom.clear();
        nodes.clear();
        labels.reset (0, {});
    }

    /** Bytes held by the points and labels, for the benchmarks. */
    std::size_t bytes() const { return (std::size_t) nodes.size() * sizeof (ScatterplotNode) + labels.bytes(); }

private:
    std::unordered_map<int, juce::Array<ScatterplotConnection*>> linksFrom;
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
