#pragma once
// The point model of the scatterplot view: one node per point of an object or buffer, kept side by
// side in blocks, holding only what varies by row, in single precision where that holds it exactly;
// colours a row only where a column drives them; the labels' texts in one block of characters and
// their looks shared among the rows that have the same; one connection per connection that leaves a
// point, a list of all of them per object or buffer; and the ordered selections of nodes and
// connections, which add and test membership in constant time through a flag each item carries.
#include "framework/TextBytes.h"

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>
#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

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

/** What a row gives a point: its place, its extents along the domain and the value axis (data
    units, or pixels for the fixed sizes), its angle after mapping and its marker type. */
struct ScatterplotNodeValues
{
    double x = 0.0, y = 0.0, width = 0.0, height = 0.0, angle = 0.0;
    int type = 0;
};

/** One shown point, as a list keeps it: narrow (20 bytes: its place and size in single precision, no
    angle, no marker) where every row of its list fits that exactly, as a table of single precision
    gives them; wide (its values as read, with angle and marker) otherwise. The kind is the node's
    own, so a node is read without its list; all the nodes of a list are of one kind. */
class ScatterplotNode
{
public:
    /** Its row in its object or buffer. */
    int index() const;
    /** Its place and extents at once. */
    struct Place
    {
        double x, y, width, height;
    };
    Place place() const;
    double x() const { return place().x; }
    double y() const { return place().y; }
    double width() const { return place().width; }
    double height() const { return place().height; }
    double angle() const;
    /** A marker type of the view. */
    int type() const;

    /** Whether its place, its size and its angle are all numbers: a point without them has nowhere to
        be, so it is neither drawn nor hit. */
    bool isFinite() const;

    /** In the view's selection (OrderedSelection keeps it). */
    std::uint32_t selected : 1;
    std::uint32_t wide : 1;
    /** A narrow node's row. */
    std::uint32_t row : 30;
};

struct ScatterplotNarrowNode : ScatterplotNode
{
    float values[4];
};

struct ScatterplotWideNode : ScatterplotNode
{
    int wideRow;
    ScatterplotNodeValues values;
};

inline int ScatterplotNode::index() const
{
    return wide ? static_cast<const ScatterplotWideNode*> (this)->wideRow : (int) row;
}
inline double ScatterplotNode::angle() const
{
    return wide ? static_cast<const ScatterplotWideNode*> (this)->values.angle : 0.0;
}
inline int ScatterplotNode::type() const
{
    return wide ? static_cast<const ScatterplotWideNode*> (this)->values.type : 0;
}
inline ScatterplotNode::Place ScatterplotNode::place() const
{
    if (wide)
    {
        const auto& v = static_cast<const ScatterplotWideNode*> (this)->values;
        return { v.x, v.y, v.width, v.height };
    }
    const auto* v = static_cast<const ScatterplotNarrowNode*> (this)->values;
    return { (double) v[0], (double) v[1], (double) v[2], (double) v[3] };
}
inline bool ScatterplotNode::isFinite() const
{
    if (wide)
    {
        const auto& v = static_cast<const ScatterplotWideNode*> (this)->values;
        return std::isfinite (v.x) && std::isfinite (v.y) && std::isfinite (v.width) && std::isfinite (v.height)
               && std::isfinite (v.angle);
    }
    const auto* v = static_cast<const ScatterplotNarrowNode*> (this)->values;
    // Any infinity or NaN among them makes the sum of their differences from themselves NaN.
    return (v[0] - v[0]) + (v[1] - v[1]) + (v[2] - v[2]) + (v[3] - v[3]) == 0.0f;
}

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

/** The nodes of a list, row i at index i, side by side in blocks of a fixed count, each allocated
    once. A node stays where it was made while the list holds it (the selections hold nodes), but for
    one move: the first row a narrow node cannot hold exactly makes every node wide, and the narrow
    ones are kept, retired, until the holders have been pointed at their wide ones (`movedTo`). */
class ScatterplotNodes
{
public:
    int size() const { return count; }
    bool isEmpty() const { return count == 0; }
    bool isWide() const { return wide; }
    ScatterplotNode* getUnchecked (int i) const
    {
        const auto block = (size_t) (i >> blockBits), at = (size_t) (i & (blockSize - 1));
        if (wide)
            return &wideBlocks[block][at];
        return &narrowBlocks[block][at];
    }
    /** Null out of range. */
    ScatterplotNode* operator[] (int i) const { return i >= 0 && i < size() ? getUnchecked (i) : nullptr; }
    ScatterplotNode* getFirst() const { return (*this)[0]; }
    ScatterplotNode* getLast() const { return (*this)[size() - 1]; }

    /** A node after the others, not selected. */
    ScatterplotNode& add (const ScatterplotNodeValues& values)
    {
        if ((count & (blockSize - 1)) == 0)
        {
            if (wide)
                wideBlocks.emplace_back (new ScatterplotWideNode[blockSize]);
            else
                narrowBlocks.emplace_back (new ScatterplotNarrowNode[blockSize]);
        }
        auto& node = put (count, values, false);
        ++count;
        return node;
    }
    /** Node i's values; its selection stays. */
    ScatterplotNode& set (int i, const ScatterplotNodeValues& values) { return put (i, values, true); }
    void clear()
    {
        decltype (narrowBlocks)().swap (narrowBlocks);
        decltype (wideBlocks)().swap (wideBlocks);
        decltype (retired)().swap (retired);
        wide = false;
        count = 0;
    }

    /** Since the nodes last became wide: where a node held before is now, null for one that was not
        this list's. */
    bool moved() const { return ! retired.empty(); }
    ScatterplotNode* movedTo (const ScatterplotNode* old) const
    {
        for (const auto& block : retired)
            if (old >= block.get() && old < block.get() + blockSize)
                return getUnchecked (old->index());
        return nullptr;
    }
    /** The retired nodes freed, once nothing holds them. */
    void forgetMoved() { decltype (retired)().swap (retired); }

    /** Bytes held, for the benchmarks. */
    std::size_t bytes() const
    {
        return narrowBlocks.size() * blockSize * sizeof (ScatterplotNarrowNode)
               + wideBlocks.size() * blockSize * sizeof (ScatterplotWideNode);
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
    static constexpr int narrowRows = 1 << 30;

    /** Node i written, as a narrow node where it holds the values exactly, the nodes made wide first
        where it does not. */
    ScatterplotNode& put (int i, const ScatterplotNodeValues& v, bool held)
    {
        if (! wide)
        {
            // No angle (not even -0) and no marker.
            std::uint64_t angleBits;
            std::memcpy (&angleBits, &v.angle, sizeof (angleBits));
            float narrow[4];
            if (asFloats (v, narrow) && angleBits == 0 && v.type == 0 && i < narrowRows)
            {
                auto& node = narrowBlocks[(size_t) (i >> blockBits)][(size_t) (i & (blockSize - 1))];
                if (! held)
                {
                    node.selected = 0;
                    node.wide = 0;
                    node.row = (std::uint32_t) i;
                }
                std::memcpy (node.values, narrow, sizeof (narrow));
                return node;
            }
            widen();
        }
        auto& node = wideBlocks[(size_t) (i >> blockBits)][(size_t) (i & (blockSize - 1))];
        if (! held)
            node.selected = 0;
        node.wide = 1;
        node.row = 0;
        node.wideRow = i;
        node.values = v;
        return node;
    }

    /** The place and extents as floats; whether each gives its value back (a NaN does not: it makes
        the list wide, which keeps it as it is). */
    static bool asFloats (const ScatterplotNodeValues& v, float* to)
    {
#if defined(__SSE2__)
        const __m128d xy = _mm_set_pd (v.y, v.x), wh = _mm_set_pd (v.height, v.width);
        const __m128 fxy = _mm_cvtpd_ps (xy), fwh = _mm_cvtpd_ps (wh);
        _mm_storeu_ps (to, _mm_movelh_ps (fxy, fwh));
        return (_mm_movemask_pd (_mm_cmpeq_pd (_mm_cvtps_pd (fxy), xy))
                & _mm_movemask_pd (_mm_cmpeq_pd (_mm_cvtps_pd (fwh), wh)))
               == 3;
#else
        to[0] = (float) v.x;
        to[1] = (float) v.y;
        to[2] = (float) v.width;
        to[3] = (float) v.height;
        return (double) to[0] == v.x && (double) to[1] == v.y && (double) to[2] == v.width
               && (double) to[3] == v.height;
#endif
    }

    void widen()
    {
        for (int b = 0; b < (int) narrowBlocks.size(); ++b)
        {
            wideBlocks.emplace_back (new ScatterplotWideNode[blockSize]);
            for (int k = 0; k < blockSize && b * blockSize + k < count; ++k)
            {
                const auto& from = narrowBlocks[(size_t) b][(size_t) k];
                auto& to = wideBlocks.back()[(size_t) k];
                to.selected = from.selected;
                to.wide = 1;
                to.row = 0;
                to.wideRow = from.index();
                to.values = { from.x(), from.y(), from.width(), from.height(), 0.0, 0 };
            }
        }
        for (auto& block : narrowBlocks)
            retired.push_back (std::move (block));
        decltype (narrowBlocks)().swap (narrowBlocks);
        wide = true;
    }

    std::vector<std::unique_ptr<ScatterplotNarrowNode[]>> narrowBlocks, retired;
    std::vector<std::unique_ptr<ScatterplotWideNode[]>> wideBlocks;
    bool wide = false;
    int count = 0;
};

/** The colours of a list's points: one edge and one fill colour for every row, or one a row for a
    colour its columns drive. */
class ScatterplotPointColours
{
public:
    juce::Colour edge (int row) const { return edgeVaries ? edges[(size_t) row] : edgeOfAll; }
    juce::Colour fill (int row) const { return fillVaries ? fills[(size_t) row] : fillOfAll; }

    /** Whether each colour is one a row from here on, over rows 0 to rows - 1 read so far. */
    void vary (int rows, bool edgeByRow, bool fillByRow)
    {
        varyOne (edges, edgeOfAll, edgeVaries, rows, edgeByRow);
        varyOne (fills, fillOfAll, fillVaries, rows, fillByRow);
    }
    /** Row's colour, of a row read before or the next: for every row where it does not vary. */
    void setEdge (int row, juce::Colour edge) { setOne (edges, edgeOfAll, edgeVaries, row, edge); }
    void setFill (int row, juce::Colour fill) { setOne (fills, fillOfAll, fillVaries, row, fill); }
    /** The colours of every row, for those that do not vary. */
    void setShared (juce::Colour edge, juce::Colour fill)
    {
        edgeOfAll = edge;
        fillOfAll = fill;
    }
    void clear()
    {
        std::vector<juce::Colour>().swap (edges);
        std::vector<juce::Colour>().swap (fills);
        edgeVaries = fillVaries = false;
    }
    /** The room left over after a read given back. */
    void fit()
    {
        edges.shrink_to_fit();
        fills.shrink_to_fit();
    }
    std::size_t bytes() const { return (edges.capacity() + fills.capacity()) * sizeof (juce::Colour); }

private:
    static void varyOne (std::vector<juce::Colour>& each, juce::Colour& all, bool& varies, int rows, bool byRow)
    {
        if (varies == byRow)
            return;
        if (byRow)
            each.assign ((size_t) rows, all);
        else
        {
            if (! each.empty())
                all = each.back();
            std::vector<juce::Colour>().swap (each);
        }
        varies = byRow;
    }
    static void setOne (std::vector<juce::Colour>& each, juce::Colour& all, bool varies, int row, juce::Colour colour)
    {
        if (! varies)
            all = colour;
        else if ((size_t) row < each.size())
            each[(size_t) row] = colour;
        else
            each.push_back (colour);
    }

    std::vector<juce::Colour> edges, fills;
    juce::Colour edgeOfAll { juce::Colours::black }, fillOfAll { juce::Colours::white };
    bool edgeVaries = false, fillVaries = false;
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
        return hasText (row) ? TextBytes::text (characters.data() + textAt[(size_t) row]) : juce::String();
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

    /** The room left over after a read of every row given back, and no look kept a row where every row
        has the same. */
    void fit()
    {
        if (! lookOf.empty()
            && std::all_of (lookOf.begin(), lookOf.end(), [&] (std::uint32_t l) { return l == lookOf.front(); }))
        {
            looks = { looks[lookOf.front()] };
            std::vector<std::uint32_t>().swap (lookOf);
            lastLook = 0;
        }
        textAt.shrink_to_fit();
        lookOf.shrink_to_fit();
        characters.shrink_to_fit();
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
    ScatterplotPointColours colours;
    ScatterplotLabels labels;
    juce::OwnedArray<ScatterplotConnection> connections;
    /** The buffer its rows are read from. */
    int bufferIndex = 0;

    /** The node of a row, null when there is none. */
    ScatterplotNode* find (int row) const { return nodes[row]; }

    ScatterplotNode& add (const ScatterplotNodeValues& values)
    {
        labels.addRow();
        return nodes.add (values);
    }

    /** The room left over after a read of every row given back. */
    void fit()
    {
        colours.fit();
        labels.fit();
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
        linksFrom[node.index()].add (link);
    }

    /** Every point, label and connection exchanged with the other list's. */
    void swapWith (ScatterplotPointList& other)
    {
        std::swap (nodes, other.nodes);
        std::swap (colours, other.colours);
        std::swap (labels, other.labels);
        std::swap (bufferIndex, other.bufferIndex);
        connections.swapWith (other.connections);
        linksFrom.swap (other.linksFrom);
    }

    void clear()
    {
        connections.clear (true);
        linksFrom.clear();
        nodes.clear();
        colours.clear();
        labels.reset (0, {});
    }

    /** Bytes held by the points and labels, for the benchmarks. */
    std::size_t bytes() const { return nodes.bytes() + colours.bytes() + labels.bytes(); }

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

    /** Each item replaced by what replace (item) gives, as where an item now is. */
    template <typename Replace>
    void replaceEach (Replace&& replace)
    {
        for (auto*& item : list)
            item = replace (item);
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
