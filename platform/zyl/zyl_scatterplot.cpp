// The "scatterplot" records of fmat and graph objects, and the script class "graph".
//
// A point is a row; a column code names what a word reads or writes: a column number, or one of two
// codes that name no column, -2 (the row's index) and -3 (its place from 0 at the first row to 1 at
// the last). Any other code reads and writes nothing, so no negative code ever indexes the data. A
// graph's label column comes after its numeric columns, then the six fields of its connections (one
// linked view, named "links"), found by the connection parameters' names.
#include "zyl_scatterplot.h"

#include "qor_internal.h"
#include "zyl.h"
#include "zyl_record_bracket.h"
#include "zyl_signal.h"
#include "zyl_signal_records.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <limits>

namespace zyl {
namespace {

constexpr int codeIndex = -2;
constexpr int codeFraction = -3;
constexpr int linkFieldCount = 6;
// The position of a name here is the field's index in Link::fields and in linkFieldDefaults, and
// its offset in the column codes, so the three lists must keep one order. In a graph of two
// columns the label is code 2, "connectionstyle" is 3 and "connectionweight" is 8.
const char* const linkFieldNames[linkFieldCount] = {"connectionstyle",     "connectioncolor",    "connectionopacity",
                                                    "connectionthickness", "connectionheadsize", "connectionweight"};
// The same values as the initialisers in Link: these fill the fields of a scripted "link" given
// without values, those a link added with no fields at all. Change both together.
constexpr double linkFieldDefaults[linkFieldCount] = {0.0, 0.0, 1.0, 1.0, 10.0, 1.0};
const char* const labelColumnName = "labeltext";
const char* const linkedViewName = "links";
// How many label and connection lines `print` shows.
constexpr size_t printedLines = 64;

// One connection, kept in the list of the row it starts from, so that only its target is stored.
// The target is a row index and has to be renumbered or dropped whenever rows go away.
struct Link {
    int to = 0;
    double fields[linkFieldCount] = {0.0, 0.0, 1.0, 1.0, 10.0, 1.0};
};

// What a graph object owns. The labels and links vectors are indexed by row without further
// checks, so any code that changes the number of rows must call fitToRows or go through removeRows
// before the lock is released.
struct GraphData {
    explicit GraphData(int columns) : table(columns) {}

    // Labels and connections one entry per row, after the table grew or was made anew.
    void fitToRows()
    {
        // New rows get an empty label and no connections, and entries past the last row are
        // dropped. This matches sizes only; when rows are taken from the middle, removeRows does
        // the renumbering.
        labels.resize(size_t(table.rows()));
        links.resize(size_t(table.rows()));
        // A connection may still point at a row that the table no longer has, and its target is
        // used as an index elsewhere, so such connections are erased.
        for (auto& from : links)
            from.erase(std::remove_if(from.begin(), from.end(), [&](const Link& l) { return l.to < 0 || l.to >= table.rows(); }),
                       from.end());
    }

    SignalData table;
    std::vector<std::string> labels;
    std::vector<std::vector<Link>> links;
    RecordBracket bracket;
};

// Answers null for a null object and for one of another class, which is how the words shared with
// fmat find out that there are no labels or connections to work on.
GraphData* graphOf(void* object)
{
    auto* o = static_cast<qor_object*>(object);
    if (!o || o->cls != graph_class)
        return nullptr;
    return static_cast<GraphData*>(qor_object_get_data(o));
}

// What a record word works on: the table of an fmat or a graph, and the graph's labels and links.
struct Points {
    SignalData* table = nullptr;
    // Null for an fmat. When set, table points into this same object, so both are valid for as
    // long as the graph's data is.
    GraphData* graph = nullptr;

    explicit operator bool() const { return table != nullptr; }
    int rows() const { return table ? table->rows() : 0; }
    int columns() const { return table ? table->columns() : 0; }
    bool hasRow(int row) const { return row >= 0 && row < rows(); }
    // An fmat has no label column, and INT_MIN cannot equal any of its column numbers.
    int labelCode() const { return graph ? columns() : INT_MIN; }
    // The connection field a code names, -1 for none.
    int linkField(int code) const
    {
        // The code right after the numeric columns is the label's, hence the extra 1. With two
        // columns, code 4 gives 4 - 2 - 1 = 1, the field "connectioncolor"; code 2, the label,
        // gives -1 and so no field.
        const int k = graph ? code - columns() - 1 : -1;
        return k >= 0 && k < linkFieldCount ? k : -1;
    }
};

Points pointsOf(void* object)
{
    // An object that is neither a graph nor an fmat leaves this empty; it then tests false and has
    // no rows, so words that check a row or a column against it do nothing.
    Points p;
    if (GraphData* g = graphOf(object)) {
        p.graph = g;
        p.table = &g->table;
    } else if (object && static_cast<qor_object*>(object)->cls == fmat_class) {
        p.table = signalDataOf(object);
    }
    return p;
}

// The value a code gives at a row into *out; false (out untouched) for a code that names nothing.
bool valueAt(const Points& p, int row, int code, double* out)
{
    if (!p.hasRow(row) || !out)
        return false;
    // With five rows, row 1 gives 1 under codeIndex and 1 / 4 = 0.25 under codeFraction. A single
    // row gives 0, since there the divisor would be 0.
    if (code >= 0 && code < p.columns())
        *out = p.table->get(code, row);
    else if (code == codeIndex)
        *out = row;
    else if (code == codeFraction)
        *out = p.rows() > 1 ? double(row) / (p.rows() - 1) : 0.0;
    else
        return false;
    return true;
}

// Only the table's own columns can be written by code. The index and the fraction are computed,
// and labels and connection fields have other ways in.
bool writableColumn(const Points& p, int code)
{
    return code >= 0 && code < p.columns();
}

// The buffer that an edit word names by index: -1 is the object itself.
qor_object* bufferAt(void* object, int index)
{
    // The result is passed straight to writeThroughRecord, which does nothing with a null one.
    auto* o = static_cast<qor_object*>(object);
    return index < 0 ? o : qor_object_get_buffer(o, index);
}

// --- Locking and telling ------------------------------------------------------------------------

void lockWord(void* object, void* client, int flag)
{
    // A graph carries its own bracket; any other object goes to the lock word of the signal
    // records. unlockWord must make the same choice, or a bracket would be entered and never left.
    auto* o = static_cast<qor_object*>(object);
    if (GraphData* g = graphOf(o))
        lockRecord(o, &g->bracket, flag);
    else
        signalRecordLock(object, client, flag);
}

void unlockWord(void* object, void* client)
{
    auto* o = static_cast<qor_object*>(object);
    if (GraphData* g = graphOf(o))
        unlockRecord(o, &g->bracket);
    else
        signalRecordUnlock(object, client);
}

// A write through a record, inside the records' bracket: its change is told once the outermost
// bracket has released the lock, never under it; values written in place into one row are told
// with that row.
template <typename Write>
void writeThroughRecord(void* object, Write&& write, int row = -1)
{
    if (!object)
        return;
    // The lock comes before pointsOf, so the table found is the one written. When a view has
    // already opened a bracket this one nests inside it, and the change waits for the view's own
    // unlock.
    lockWord(object, nullptr, 0);
    Points p = pointsOf(object);
    const Change change = p ? write(p) : Change::none;
    // For a graph, lockWord has made the bracket's depth at least 1, so note answers none and its
    // result can be dropped; the unlock below does the telling. Rows are passed on only for values
    // written in place, because after a removal or an insertion a row number would no longer
    // describe what changed.
    if (change != Change::none) {
        if (p.graph && change == Change::other && row >= 0)
            p.graph->bracket.noteRows(row, row);
        else if (p.graph)
            p.graph->bracket.note(change);
        else if (change == Change::other && row >= 0)
            signalRecordChanged(object, qor_s_other, row, row);
        else
            signalRecordChanged(object, changeSymbol(change));
    }
    unlockWord(object, nullptr);
}

// --- Rows and links -----------------------------------------------------------------------------

// Removes rows of the table, with their labels and the connections that touch them; the others are
// renumbered. False when no listed row exists.
bool removeRows(Points& p, std::vector<int> rows)
{
    // The old row count is taken before the table shrinks; the loops below run over the rows as
    // they were.
    const int n = p.rows();
    // First marks removed rows with -1, then holds each remaining row's new index. Removing rows 1
    // and 3 of five gives 0, -1, 1, -1, 2. A row listed twice is marked twice with no further
    // effect, and one out of range marks nothing.
    std::vector<int> newRow(size_t(n), 0);
    for (int r : rows)
        if (r >= 0 && r < n)
            newRow[size_t(r)] = -1;
    int kept = 0;
    for (int r = 0; r < n; ++r)
        if (newRow[size_t(r)] >= 0)
            newRow[size_t(r)] = kept++;
    // Every row was kept, so the list was empty or named no existing row; the caller then tells no
    // change.
    if (kept == n)
        return false;

    p.table->deleteRowSet(std::move(rows));
    if (GraphData* g = p.graph) {
        // Labels and connections are rebuilt from the kept rows in their old order, so that entry
        // r again belongs to row r of the table.
        std::vector<std::string> labels;
        std::vector<std::vector<Link>> links;
        for (int r = 0; r < n; ++r) {
            if (newRow[size_t(r)] < 0)
                continue;
            labels.push_back(std::move(g->labels[size_t(r)]));
            std::vector<Link> from;
            for (Link l : g->links[size_t(r)])
                if (l.to >= 0 && l.to < n && newRow[size_t(l.to)] >= 0) {
                    // The target moves with its row: in the example above, a connection to row 4
                    // becomes one to row 2, while one to row 3 is left out.
                    l.to = newRow[size_t(l.to)];
                    from.push_back(l);
                }
            links.push_back(std::move(from));
        }
        g->labels.swap(labels);
        g->links.swap(links);
    }
    return true;
}

bool addLink(GraphData& g, int from, int to, const double* fields = nullptr)
{
    // Both ends must be existing rows. A row may be linked to itself, and a second connection
    // between the same rows is added beside the first. If fields is given, it must point at
    // linkFieldCount values.
    const int n = g.table.rows();
    if (from < 0 || from >= n || to < 0 || to >= n)
        return false;
    Link link;
    link.to = to;
    if (fields)
        std::copy(fields, fields + linkFieldCount, link.fields);
    g.links[size_t(from)].push_back(link);
    return true;
}

bool removeLink(GraphData& g, int from, int to)
{
    if (from < 0 || from >= g.table.rows())
        return false;
    auto& list = g.links[size_t(from)];
    // Only the first connection to the target is removed; further ones between the same two rows
    // stay, and the rest of the list keeps its order, which the record's connection index depends
    // on.
    const auto found = std::find_if(list.begin(), list.end(), [&](const Link& l) { return l.to == to; });
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

// --- Record words ---------------------------------------------------------------------------------

int getSizeWord(void* object, void*)
{
    return pointsOf(object).rows();
}

int getColumnCountWord(void* object, void*)
{
    // A graph of two columns answers 2 + 1 + 6 = 9, which makes its codes run from 0 to 8: the
    // columns, the label and the connection fields.
    const Points p = pointsOf(object);
    return p.graph ? p.columns() + 1 + linkFieldCount : p.columns();
}

int hasConnectionsWord(void* object, void*)
{
    return graphOf(object) ? 1 : 0;
}

// A column by name; "x" and "y" name the first and second column when no column has their name.
int columnByName(const Points& p, const char* name)
{
    if (!p || !name)
        return -1;
    // Numeric columns are searched first, so one that is itself called "labeltext", "x" or "y"
    // wins over the special meaning below. A name that fits nothing gives -1, a code that reads
    // and writes nothing.
    const std::string wanted = name;
    for (int c = 0; c < p.columns(); ++c)
        if (p.table->name(c) == wanted)
            return c;
    if (p.graph && wanted == labelColumnName)
        return p.labelCode();
    if (wanted == "x" && p.columns() > 0)
        return 0;
    if (wanted == "y" && p.columns() > 1)
        return 1;
    return -1;
}

void findPointColumnsWord(void* object, void*, const char* n0, const char* n1, const char* n2, const char* n3,
                          const char* n4, const char* n5, const char* n6, const char* n7, const char* n8,
                          const char* n9, const char* n10, const char* n11, const char* n12, const char* n13,
                          const char* n14, const char* n15, const char* n16, const char* n17, const char* n18,
                          const char* n19, int* c0, int* c1, int* c2, int* c3, int* c4, int* c5, int* c6, int* c7,
                          int* c8, int* c9, int* c10, int* c11, int* c12, int* c13, int* c14, int* c15, int* c16,
                          int* c17, int* c18, int* c19)
{
    // Gathering the parameters into two arrays lets one loop pair name i with output i. Each
    // output that is not null is written, with -1 for a null or unknown name.
    const char* names[] = {n0, n1, n2, n3, n4, n5, n6, n7, n8, n9, n10, n11, n12, n13, n14, n15, n16, n17, n18, n19};
    int* codes[] = {c0, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12, c13, c14, c15, c16, c17, c18, c19};
    // Without a bracket to ask, WordLock takes the object's lock every time, even when the calling
    // thread is inside a record bracket, and releases it once on return.
    const WordLock lock(static_cast<qor_object*>(object), nullptr);
    const Points p = pointsOf(object);
    for (int i = 0; i < 20; ++i)
        if (codes[i])
            *codes[i] = columnByName(p, names[i]);
}

void findConnectionColumnsWord(void* object, void*, int view, const char* n0, const char* n1, const char* n2,
                               const char* n3, const char* n4, const char* n5, int* c0, int* c1, int* c2, int* c3,
                               int* c4, int* c5)
{
    const char* names[] = {n0, n1, n2, n3, n4, n5};
    int* codes[] = {c0, c1, c2, c3, c4, c5};
    const WordLock lock(static_cast<qor_object*>(object), nullptr);
    const Points p = pointsOf(object);
    // There is one linked view, number 0. For another view, or an object without connections, the
    // outputs keep what the caller put there.
    if (!p.graph || view != 0)
        return;
    for (int i = 0; i < linkFieldCount; ++i) {
        if (!codes[i] || !names[i])
            continue;
        *codes[i] = -1;
        // The reverse of Points::linkField: with two columns, "connectionopacity" at k = 2 becomes
        // code 2 + 1 + 2 = 5, which linkField turns back into 2.
        for (int k = 0; k < linkFieldCount; ++k)
            if (std::strcmp(names[i], linkFieldNames[k]) == 0)
                *codes[i] = p.columns() + 1 + k;
    }
}

void getPointGeometryWord(void* object, void*, int point, double* x, double* y, double* width, double* height,
                          double* angle, double* type, int xCode, int yCode, int widthCode, int heightCode,
                          int angleCode, int typeCode)
{
    // Each output is written only if its code names something at this row. Otherwise it keeps the
    // caller's value, so a view can fill in its defaults before calling. The colour and label
    // words below work the same way.
    const WordLock lock(static_cast<qor_object*>(object), nullptr);
    const Points p = pointsOf(object);
    valueAt(p, point, xCode, x);
    valueAt(p, point, yCode, y);
    valueAt(p, point, widthCode, width);
    valueAt(p, point, heightCode, height);
    valueAt(p, point, angleCode, angle);
    valueAt(p, point, typeCode, type);
}

void getPointColorsWord(void* object, void*, int point, double* edgeColour, double* edgeOpacity, double* fillColour,
                        double* fillOpacity, int edgeColourCode, int edgeOpacityCode, int fillColourCode,
                        int fillOpacityCode)
{
    const WordLock lock(static_cast<qor_object*>(object), nullptr);
    const Points p = pointsOf(object);
    valueAt(p, point, edgeColourCode, edgeColour);
    valueAt(p, point, edgeOpacityCode, edgeOpacity);
    valueAt(p, point, fillColourCode, fillColour);
    valueAt(p, point, fillOpacityCode, fillOpacity);
}

// The pointer leads into the graph's own lists and is valid only until they change, so callers
// take the lock first and keep it for as long as they use the result.
const std::vector<Link>* linksOf(void* object, int view, int point)
{
    GraphData* g = graphOf(object);
    if (!g || view != 0 || point < 0 || point >= g->table.rows())
        return nullptr;
    return &g->links[size_t(point)];
}

int getConnectionCountWord(void* object, void*, int view, int point)
{
    const WordLock lock(static_cast<qor_object*>(object), nullptr);
    const auto* links = linksOf(object, view, point);
    return links ? int(links->size()) : 0;
}

void getConnectionWord(void* object, void*, int view, int point, int connection, int* target, double* style,
                       double* thickness, double* colour, double* opacity, double* headSize, double* weight,
                       int styleCode, int thicknessCode, int colourCode, int opacityCode, int headSizeCode,
                       int weightCode)
{
    const WordLock lock(static_cast<qor_object*>(object), nullptr);
    const auto* links = linksOf(object, view, point);
    if (!links || connection < 0 || connection >= int(links->size()))
        return;
    const Points p = pointsOf(object);
    const Link& link = (*links)[size_t(connection)];
    if (target)
        *target = link.to;
    // Connection words accept only codes of connection fields: a column number or the label's code
    // leaves the output as it was, even though the same code has a meaning for points.
    auto field = [&](int code, double* out) {
        if (out && p.linkField(code) >= 0)
            *out = link.fields[p.linkField(code)];
    };
    field(styleCode, style);
    field(thicknessCode, thickness);
    field(colourCode, colour);
    field(opacityCode, opacity);
    field(headSizeCode, headSize);
    field(weightCode, weight);
}

// The text of a number label, as "%g" prints it (six significant digits) at a fraction of its cost:
// a view reads one for every row; kept per thread until the next label is read there, while the
// caller copies it under the lock.
const char* numberLabel(double v)
{
    // One byte is held back from to_chars because it writes no terminating zero; that is added
    // after the last character. 0.123456789 becomes "0.123457".
    thread_local char text[32];
    const auto end = std::to_chars(text, text + sizeof(text) - 1, v, std::chars_format::general, 6).ptr;
    *end = 0;
    return text;
}

void getPointLabelWord(void* object, void*, int, int point, const char** text, double* xOffset, double* yOffset,
                       double* position, double* colour, double* opacity, double* fontSize, double* fontStyle,
                       int textCode, int xOffsetCode, int yOffsetCode, int positionCode, int colourCode,
                       int opacityCode, int fontSizeCode, int fontStyleCode)
{
    const WordLock lock(static_cast<qor_object*>(object), nullptr);
    const Points p = pointsOf(object);
    if (!p.hasRow(point))
        return;
    // The label column hands out a pointer into the stored string, which stays valid until that
    // label or the rows change. Any other code that has a value here is shown as a number; a code
    // with neither leaves the text alone.
    double number = 0.0;
    if (text && p.graph && textCode == p.labelCode())
        *text = p.graph->labels[size_t(point)].c_str();
    else if (text && valueAt(p, point, textCode, &number))
        *text = numberLabel(number);
    valueAt(p, point, xOffsetCode, xOffset);
    valueAt(p, point, yOffsetCode, yOffset);
    valueAt(p, point, positionCode, position);
    valueAt(p, point, colourCode, colour);
    valueAt(p, point, opacityCode, opacity);
    valueAt(p, point, fontSizeCode, fontSize);
    valueAt(p, point, fontStyleCode, fontStyle);
}

void removePointsWord(void* object, void*, int count, int* rows, int bufferIndex)
{
    if (count <= 0 || !rows)
        return;
    // The caller's array is copied because removeRows takes the list over. The lambda can move it
    // out since writeThroughRecord runs its write at most once.
    std::vector<int> listed(rows, rows + count);
    writeThroughRecord(bufferAt(object, bufferIndex),
                       [&](Points& p) { return removeRows(p, std::move(listed)) ? Change::remove : Change::none; });
}

void removeConnectionWord(void* object, void*, int from, int to, int bufferIndex)
{
    writeThroughRecord(bufferAt(object, bufferIndex), [&](Points& p) {
        return p.graph && removeLink(*p.graph, from, to) ? Change::remove : Change::none;
    });
}

void setPointPositionWord(void* object, void*, int point, int bufferIndex, int xCode, int yCode, double x, double y)
{
    writeThroughRecord(bufferAt(object, bufferIndex), [&](Points& p) {
        if (!p.hasRow(point))
            return Change::none;
        // The two coordinates are independent: if x is mapped to the row's index and y to a
        // column, y alone is written. With neither writable no change is told, so listeners are
        // not woken for nothing.
        bool written = false;
        if (writableColumn(p, xCode)) {
            p.table->put(xCode, point, toFloat(x));
            written = true;
        }
        if (writableColumn(p, yCode)) {
            p.table->put(yCode, point, toFloat(y));
            written = true;
        }
        return written ? Change::other : Change::none;
    }, point);
}

void setPointValueWord(void* object, void*, int point, int bufferIndex, int code, double value)
{
    // The row and the code are checked inside the write, under the lock, where the row count
    // cannot change between the check and the store.
    writeThroughRecord(bufferAt(object, bufferIndex), [&](Points& p) {
        if (!p.hasRow(point) || !writableColumn(p, code))
            return Change::none;
        p.table->put(code, point, toFloat(value));
        return Change::other;
    }, point);
}

void addPointWord(void* object, void*, int xCode, int yCode, double x, double y)
{
    writeThroughRecord(object, [&](Points& p) {
        // The new row starts as zeros in every column, and only those that x and y are mapped to
        // get a value. If both codes name the same column, y is written last and stays.
        std::vector<float> row(size_t(p.columns()), 0.0f);
        if (writableColumn(p, xCode))
            row[size_t(xCode)] = toFloat(x);
        if (writableColumn(p, yCode))
            row[size_t(yCode)] = toFloat(y);
        std::string ignored;
        // Inserting at the row count puts the point at the end. The record word has no way to hand
        // back an error text, so a refusal shows only as no change told.
        if (!p.table->insertRow(p.rows(), row, ignored))
            return Change::none;
        // The table has grown by one row, and the label word would index past the end of labels
        // without this.
        if (p.graph)
            p.graph->fitToRows();
        return Change::append;
    });
}

// The finite range of one field over every connection; the outputs stay when there is none.
void linkFieldMinMax(const GraphData& g, int field, double* min, double* max)
{
    // The flag lets the first finite value set both ends; starting from 0 alone would give a range
    // of 0 to 8 for values 5 and 8 instead of 5 to 8.
    bool found = false;
    double lo = 0.0, hi = 0.0;
    for (const auto& from : g.links)
        for (const Link& l : from) {
            const double v = l.fields[field];
            if (!std::isfinite(v))
                continue;
            lo = found ? std::min(lo, v) : v;
            hi = found ? std::max(hi, v) : v;
            found = true;
        }
    if (found) {
        *min = lo;
        *max = hi;
    }
}

void getColumnMinMaxWord(void* object, void*, int, double* min, double* max, int code)
{
    const WordLock lock(static_cast<qor_object*>(object), nullptr);
    const Points p = pointsOf(object);
    // With no rows there is no range, and the outputs stay as they were. With five rows the index
    // runs from 0 to 4 and the fraction from 0 to 1; with one row both give 0 to 0. The label's
    // code has no range.
    const int n = p.rows();
    if (n == 0 || !min || !max)
        return;
    if (code >= 0 && code < p.columns())
        p.table->minMax(code, 0, n - 1, *min, *max);
    else if (code == codeIndex || code == codeFraction) {
        *min = 0.0;
        *max = code == codeIndex ? n - 1 : (n > 1 ? 1.0 : 0.0);
    } else if (p.linkField(code) >= 0)
        linkFieldMinMax(*p.graph, p.linkField(code), min, max);
}

void getColumnExtentWord(void* object, void*, double* min, double* max, double* sizeAtMin, double* sizeAtMax, int,
                         int positionCode, int sizeCode)
{
    const WordLock lock(static_cast<qor_object*>(object), nullptr);
    const Points p = pointsOf(object);
    // Rows, not just values, are remembered, because the size is read later at the row where each
    // extreme was found. The -1 also marks that no finite position has been seen yet.
    int low = -1, high = -1;
    double lo = 0.0, hi = 0.0;
    for (int r = 0; r < p.rows(); ++r) {
        double v = 0.0;
        if (!valueAt(p, r, positionCode, &v) || !std::isfinite(v))
            continue;
        // The strict comparison keeps the first of equal positions: for 3, 1, 1, 8 the low row is
        // 1 and the high row is 3. The first finite value sets both ends, so checking low alone is
        // enough below.
        if (low < 0 || v < lo) {
            lo = v;
            low = r;
        }
        if (high < 0 || v > hi) {
            hi = v;
            high = r;
        }
    }
    if (low < 0 || !min || !max)
        return;
    *min = lo;
    *max = hi;
    // A size code that names nothing gives 0 rather than leaving the output alone, unlike the
    // point words.
    double size = 0.0;
    if (sizeAtMin)
        *sizeAtMin = valueAt(p, low, sizeCode, &size) ? size : 0.0;
    if (sizeAtMax)
        *sizeAtMax = valueAt(p, high, sizeCode, &size) ? size : 0.0;
}

void addConnectionWord(void* object, void*, int from, int to)
{
    writeThroughRecord(object, [&](Points& p) {
        return p.graph && addLink(*p.graph, from, to) ? Change::add : Change::none;
    });
}

int getLinkedViewIndexWord(void* object, void*, const char* name)
{
    // Answers the view number that the connection words accept, or -1, which they turn away.
    return graphOf(object) && name && std::strcmp(name, linkedViewName) == 0 ? 0 : -1;
}

// Callers reach the words by their place in this struct, so the order and types are a fixed
// layout: an 80-byte header, then one 8-byte pointer after another. getPointLabel is the tenth, at
// 80 + 9 * 8 = 152. The assertions below stop the build if a member is moved.
struct ScatterplotRecord {
    qor_gui_interface_header header;
    int (*getSize)(void*, void*);
    int (*getColumnCount)(void*, void*);
    int (*hasConnections)(void*, void*);
    decltype(&findPointColumnsWord) findPointColumns;
    decltype(&findConnectionColumnsWord) findConnectionColumns;
    decltype(&getPointGeometryWord) getPointGeometry;
    decltype(&getPointColorsWord) getPointColors;
    decltype(&getConnectionCountWord) getConnectionCount;
    decltype(&getConnectionWord) getConnection;
    decltype(&getPointLabelWord) getPointLabel;
    decltype(&removePointsWord) removePoints;
    // Always null, but it must stay: without it removeConnection and everything after it would
    // move down by 8 bytes.
    void* reserved;
    decltype(&removeConnectionWord) removeConnection;
    decltype(&setPointPositionWord) setPointPosition;
    decltype(&setPointValueWord) setPointValue;
    decltype(&addPointWord) addPoint;
    decltype(&getColumnMinMaxWord) getColumnMinMax;
    decltype(&getColumnExtentWord) getColumnExtent;
    decltype(&addConnectionWord) addConnection;
    decltype(&getLinkedViewIndexWord) getLinkedViewIndex;
};
static_assert(offsetof(ScatterplotRecord, getSize) == 80, "scatterplot record layout");
static_assert(offsetof(ScatterplotRecord, getPointLabel) == 152, "scatterplot record layout");
static_assert(offsetof(ScatterplotRecord, reserved) == 168, "scatterplot record layout");
static_assert(offsetof(ScatterplotRecord, getLinkedViewIndex) == 232, "scatterplot record layout");

ScatterplotRecord& scatterplotRecord()
{
    // Built on the first call and kept for the life of the program, because the classes are
    // registered with its address. One record serves both classes, and each word finds out from
    // the object which it has.
    static ScatterplotRecord record = [] {
        ScatterplotRecord r{};
        qor_gui_interface_header_init(&r.header, "scatterplot");
        r.header.lock = lockWord;
        r.header.unlock = unlockWord;
        r.getSize = getSizeWord;
        r.getColumnCount = getColumnCountWord;
        r.hasConnections = hasConnectionsWord;
        r.findPointColumns = findPointColumnsWord;
        r.findConnectionColumns = findConnectionColumnsWord;
        r.getPointGeometry = getPointGeometryWord;
        r.getPointColors = getPointColorsWord;
        r.getConnectionCount = getConnectionCountWord;
        r.getConnection = getConnectionWord;
        r.getPointLabel = getPointLabelWord;
        r.removePoints = removePointsWord;
        r.reserved = nullptr;
        r.removeConnection = removeConnectionWord;
        r.setPointPosition = setPointPositionWord;
        r.setPointValue = setPointValueWord;
        r.addPoint = addPointWord;
        r.getColumnMinMax = getColumnMinMaxWord;
        r.getColumnExtent = getColumnExtentWord;
        r.addConnection = addConnectionWord;
        r.getLinkedViewIndex = getLinkedViewIndexWord;
        return r;
    }();
    return record;
}

// --- The graph class ----------------------------------------------------------------------------

ZylScriptOps commonOps;

bool isWord(const t_atom& a, const char* word)
{
    return a.a_type == A_SYM && a.a_w.w_sym && std::strcmp(a.a_w.w_sym->s_name, word) == 0;
}

// These words end a run of labels or of table words. A label that reads "link", for instance,
// therefore cannot be given after "labels", but the "label" edit takes it.
bool isGraphWord(const t_atom& a)
{
    return isWord(a, "labels") || isWord(a, "link") || isWord(a, "chain");
}

std::string atomText(const t_atom& a)
{
    if (a.a_type == A_SYM)
        return a.a_w.w_sym ? a.a_w.w_sym->s_name : "";
    return scriptNumberText(atom_getfloat(&a));
}

// Takes whole-number atoms only, so 2.0 is refused. The range is checked at the atom's full width
// before narrowing to int, and row is left untouched on failure.
bool readRow(const t_atom& a, int rows, int& row)
{
    if (a.a_type != A_LONG)
        return false;
    const t_atom_long v = atom_getlong(&a);
    if (v < 0 || v >= rows)
        return false;
    row = int(v);
    return true;
}

// Reads the graph's own words from argv[i] on: "labels TEXT…" (from row 0, up to the next word of
// the graph), "link FROM TO" and "chain" (each row to the next). Advances i past them.
bool readGraphWord(GraphData& g, long argc, t_atom* argv, long& i, std::string& error)
{
    // The caller must have found one of the graph's words at argv[i]; whatever is neither "labels"
    // nor "chain" is read as "link".
    const t_atom& word = argv[i++];
    if (isWord(word, "labels")) {
        // Texts beyond the last row are still consumed, so that they are not mistaken for table
        // words, but they are not stored. Rows that get no text keep the label they had.
        for (size_t r = 0; i < argc && !isGraphWord(argv[i]); ++i, ++r)
            if (r < g.labels.size())
                g.labels[r] = atomText(argv[i]);
        return true;
    }
    if (isWord(word, "chain")) {
        // Four rows give 0 to 1, 1 to 2 and 2 to 3. The connections are added to those already
        // there, so giving the word twice doubles them; with fewer than two rows it adds none.
        for (int r = 0; r + 1 < g.table.rows(); ++r)
            addLink(g, r, r + 1);
        return true;
    }
    int from = 0, to = 0;
    if (i + 1 >= argc || !readRow(argv[i], g.table.rows(), from) || !readRow(argv[i + 1], g.table.rows(), to)) {
        error = "link takes two rows of the graph";
        return false;
    }
    i += 2;
    addLink(g, from, to);
    return true;
}

// The table's words (those of an fmat) and the graph's own, in the order given.
bool applyGraphWords(GraphData& g, long argc, t_atom* argv, long from, std::string& error)
{
    long i = from;
    while (i < argc) {
        // Collects the words up to the next graph word and passes end as the argument count, so
        // the table stops before a word it does not know.
        long end = i;
        while (end < argc && !isGraphWord(argv[end]))
            ++end;
        if (end > i) {
            if (!g.table.applyWords(end, argv, i, error))
                return false;
            // Must follow each run of table words, since the labels and links that come next are
            // checked against the rows made so far. It also means that order counts: labels given
            // before the rows exist are dropped.
            g.fitToRows();
        }
        i = end;
        if (i < argc && !readGraphWord(g, argc, argv, i, error))
            return false;
    }
    return true;
}

void freeGraph(qor_object* object)
{
    delete static_cast<GraphData*>(qor_object_get_data(object));
    // With the pointer cleared, a later look at the object's data does not find the deleted graph.
    qor_object_set_data(object, nullptr);
}

// graph [COLUMNS [WORDS…]]: two columns unless told otherwise.
bool initGraph(qor_object* object, long argc, t_atom* argv, std::string& error)
{
    long columns = 2;
    if (argc > 0) {
        // The range is tested before the cast to int below. A second argument must be a symbol, so
        // "graph 2 3" is refused while "graph 2" followed by a word goes on to applyGraphWords.
        if (argv[0].a_type != A_LONG || argv[0].a_w.w_long < 0 || argv[0].a_w.w_long > 1 << 20
            || (argc > 1 && argv[1].a_type != A_SYM)) {
            error = "graph takes one column count from 0 to 1048576";
            return false;
        }
        columns = argv[0].a_w.w_long;
    }
    auto* g = new GraphData(int(columns));
    // The object owns the graph from here on, before any word is read, so when a word fails the
    // data is still reachable for freeGraph instead of being lost.
    qor_object_set_data(object, g);
    g->fitToRows();
    if (!applyGraphWords(*g, argc, argv, argc > 0 ? 1 : 0, error)) {
        error = "graph: " + error;
        return false;
    }
    return true;
}

// One edit of a graph under its lock: the change to tell, or none and a reason.
Change editGraph(GraphData& g, const std::string& name, long argc, t_atom* argv, std::string& error)
{
    // Runs under the lock taken by writeAndTell. A failure fills error and answers none; none with
    // an empty error means success with nothing to tell.
    long long ints[2] = {0, 0};
    const int rows = g.table.rows();
    if (name == "set") {
        if (!readIntAtoms(argc, argv, 0, 2, ints) || ints[0] < 0 || ints[0] >= g.table.columns() || argc < 3) {
            error = "graph set takes a column, a row and values";
            return Change::none;
        }
        // All values are read before the first is stored, so one bad atom leaves the column as it
        // was. The size cannot wrap, as fewer than three arguments were refused above.
        std::vector<double> values(size_t(argc - 2));
        if (!readNumberAtoms(argc, argv, 2, argc - 2, values.data())) {
            error = "graph set takes a column, a row and values";
            return Change::none;
        }
        if (ints[1] < 0 || ints[1] >= rows) {
            error = "set: no row " + std::to_string(ints[1]);
            return Change::none;
        }
        // Values that would go past the last row are dropped: with five rows, four values from row
        // 3 on fill rows 3 and 4 only.
        for (size_t k = 0; k < values.size() && ints[1] + (long long) k < rows; ++k)
            g.table.put(int(ints[0]), int(ints[1] + (long long) k), toFloat(values[k]));
        return Change::replace;
    }
    if (name == "append") {
        if (!g.table.appendRows(argc, argv, 0, error))
            return Change::none;
        g.fitToRows();
        return Change::append;
    }
    if (name == "delete") {
        if (argc != 2 || !readIntAtoms(argc, argv, 0, 2, ints)) {
            error = "graph delete takes a first and a last row";
            return Change::none;
        }
        for (long long r : ints)
            if (r < 0 || r >= rows) {
                error = "delete: no row " + std::to_string(r);
                return Change::none;
            }
        std::vector<int> listed;
        // The two rows may come in either order, and both are included: "delete 4 2" removes rows
        // 2, 3 and 4. Both ends exist, so the list is never empty and removeRows always finds
        // something to do.
        for (long long r = std::min(ints[0], ints[1]); r <= std::max(ints[0], ints[1]); ++r)
            listed.push_back(int(r));
        Points p;
        p.table = &g.table;
        p.graph = &g;
        removeRows(p, std::move(listed));
        return Change::remove;
    }
    if (name == "label") {
        int row = 0;
        if (argc != 2 || !readRow(argv[0], rows, row)) {
            error = "graph label takes a row and a text";
            return Change::none;
        }
        g.labels[size_t(row)] = atomText(argv[1]);
        return Change::other;
    }
    if (name == "link" || name == "unlink") {
        const bool link = name == "link";
        int from = 0, to = 0;
        double fields[linkFieldCount];
        // The defaults are filled in first and stay when only the two rows are given; six values
        // replace them all, in the order of linkFieldNames. Any other number of values is refused.
        std::copy(linkFieldDefaults, linkFieldDefaults + linkFieldCount, fields);
        const bool ok = argc >= 2 && readRow(argv[0], rows, from) && readRow(argv[1], rows, to)
                        && (link ? (argc == 2 || (argc == 2 + linkFieldCount && readNumberAtoms(argc, argv, 2, linkFieldCount, fields)))
                                 : argc == 2);
        if (!ok) {
            error = link ? "graph link takes two rows and six values or none" : "graph unlink takes two rows";
            return Change::none;
        }
        // Unlinking rows that have no connection is not an error: no change is told, and
        // scriptEdit still answers true.
        if (link)
            addLink(g, from, to, fields);
        else if (!removeLink(g, from, to))
            return Change::none;
        return Change::other;
    }
    if (name == "names") {
        // The table reads its words with the name in front, while an edit arrives with the name
        // already split off, so "names" is put back before the arguments.
        std::vector<t_atom> words(size_t(argc) + 1);
        atom_setsym(&words[0], gensym("names"));
        std::copy(argv, argv + argc, words.begin() + 1);
        return g.table.applyWords(long(words.size()), words.data(), 0, error) ? Change::other : Change::none;
    }
    error = "graph has no operation " + name;
    return Change::none;
}

bool scriptEdit(t_object* target, const char* op, long argc, t_atom* argv, std::string& error)
{
    auto* object = reinterpret_cast<qor_object*>(target);
    GraphData* g = graphOf(object);
    const std::string name = op ? op : "";
    // Must list exactly the names that editGraph handles. A name missing here goes to the common
    // edit and never reaches its branch there.
    static const char* const own[] = {"set", "append", "delete", "label", "link", "unlink", "names"};
    if (!g || std::none_of(std::begin(own), std::end(own), [&](const char* w) { return name == w; }))
        return commonOps.edit(target, op, argc, argv, error);

    // Kept apart from error so that an empty text can stand for success, whatever the caller's
    // string held before. That string is overwritten only on failure.
    std::string reason;
    writeAndTell(object, &g->bracket, [&](Change& change) { change = editGraph(*g, name, argc, argv, reason); });
    if (!reason.empty())
        error = reason;
    return reason.empty();
}

std::vector<std::string> scriptPrint(t_object* target)
{
    auto* object = reinterpret_cast<qor_object*>(target);
    GraphData* g = graphOf(object);
    if (!g)
        return commonOps.print(target);

    // Held until the lines are complete, so the counts, labels and connections all describe the
    // same moment.
    const WordLock lock(object, &g->bracket);
    const SignalData& d = g->table;
    size_t linkCount = 0;
    for (const auto& from : g->links)
        linkCount += from.size();
    std::vector<std::string> lines{"graph columns " + std::to_string(d.columns()) + " rows " + std::to_string(d.rows())
                                   + " links " + std::to_string(linkCount)};
    for (int c = 0; c < d.columns() && d.rows() > 0; ++c)
        lines.push_back("column " + std::to_string(c) + " " + d.name(c) + " " + d.summary(c));
    // Counts the labels printed, not the rows passed, so empty labels do not use up the limit.
    size_t shown = 0;
    for (size_t r = 0; r < g->labels.size() && shown < printedLines; ++r)
        if (!g->labels[r].empty()) {
            lines.push_back("label " + std::to_string(r) + " " + g->labels[r]);
            ++shown;
        }
    // The count starts again for the connections. A row with many may run past the limit, but the
    // check on each one stops further lines; the first line still gives the full number.
    shown = 0;
    for (size_t r = 0; r < g->links.size() && shown < printedLines; ++r)
        for (const Link& l : g->links[r])
            if (shown++ < printedLines)
                lines.push_back("link " + std::to_string(r) + " " + std::to_string(l.to));
    return lines;
}

t_object* createGraph(long argc, t_atom* argv, std::string& error)
{
    return reinterpret_cast<t_object*>(qor_object_create_checked(graph_class, argc, argv, error));
}

}  // namespace

void initScatterplot(const ZylScriptOps& common)
{
    // Stored before the class is registered with the script, since scriptEdit and scriptPrint fall
    // back on it. fmat_class must already exist when this runs, because the record is registered
    // on it below.
    commonOps = common;
    QorClassMethods methods;
    methods.init = initGraph;
    methods.free = freeGraph;
    graph_class = newClass("graph", QOR_KIND_OBJECT, methods);
    qor_class_gui_interface_set_default(graph_class, qor_s_scatterplot);

    qor_class_gui_interface_register(graph_class, &scatterplotRecord(), "scatterplot", "scatterplot");
    qor_class_gui_interface_register(fmat_class, &scatterplotRecord(), "scatterplot", "scatterplot");
    zyl_script_register_class("graph", {createGraph, scriptEdit, scriptPrint});
}

}  // namespace zyl
