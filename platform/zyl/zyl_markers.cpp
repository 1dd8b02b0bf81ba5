// Markers: a time, four numeric columns (duration, offset, cue, cue2) and a label column each, kept
// in ascending time order by a sequence of `marker` elements (a track holds one), published through
// two "markers" records, one reading rows by index and one walking events, and changed by script
// operations.
//
// Each marker is an event whose address never changes while it lives, so the list record's handles
// survive moves; a handle is checked against the live events before it is used, so a stale one
// reads and changes nothing. Every word takes the object's lock itself. Listeners hear of a change
// after the lock is released; a change made inside a bracket opened through the record's lock word
// is told once, when the outermost bracket closes.
#include "zyl_markers.h"

#include "qor_internal.h"
#include "zyl.h"
#include "zyl_cells.h"
#include "zyl_matrix.h"
#include "zyl_record_bracket.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace zyl {
namespace {

enum Column { durationColumn, offsetColumn, cueColumn, cue2Column, labelColumn, columnCount };
const char* const columnNames[columnCount] = {"duration", "offset", "cue", "cue2", "label"};
// The columns that the walking words and getMarkerTimes read.
const int ownColumns[columnCount] = {durationColumn, offsetColumn, cueColumn, cue2Column, labelColumn};

struct Marker {
    double time = 0.0;
    // The numeric columns, indexed by Column.
    double numbers[labelColumn] = {0.0, 0.0, -1.0, -1.0};
    std::string label;
    // Its row, kept up to date.
    size_t row = 0;
};

struct Markers {
    std::vector<std::unique_ptr<Marker>> rows;  // ascending time
    std::unordered_set<const void*> live;       // the events of rows: handles are checked here first
    RecordBracket bracket;
    long refused = 0;
};

qor_object* asQor(void* object)
{
    return static_cast<qor_object*>(object);
}

// The sequence whose markers the object shows: itself, or the one a track holds.
qor_object* holderOf(qor_object* object)
{
    if (object && object->cls == track_class)
        object = object->held_object;
    if (!object || object->cls != sequence_class || object->element_class != marker_class)
        return nullptr;
    return object;
}

Markers* markersOf(qor_object* object)
{
    qor_object* holder = holderOf(object);
    return holder ? static_cast<Markers*>(qor_object_get_data(holder)) : nullptr;
}

// --- Markers ------------------------------------------------------------------------------------

void renumber(Markers& m, size_t from)
{
    for (size_t i = from; i < m.rows.size(); ++i)
        m.rows[i]->row = i;
}

// After the markers of equal time; answers the row.
size_t insert(Markers& m, std::unique_ptr<Marker> marker)
{
    const double time = marker->time;
    auto at = std::upper_bound(m.rows.begin(), m.rows.end(), time,
                               [](double t, const std::unique_ptr<Marker>& r) { return t < r->time; });
    const size_t row = size_t(at - m.rows.begin());
    m.live.insert(marker.get());
    m.rows.insert(at, std::move(marker));
    renumber(m, row);
    return row;
}

// A new marker with the values written to the given columns, in the order of the columns (a column
// given twice keeps the last value).
std::unique_ptr<Marker> makeMarker(double time, const double values[labelColumn], const int columns[labelColumn],
                                   const char* label, int labelColumnIndex)
{
    auto marker = std::make_unique<Marker>();
    marker->time = time;
    for (int c = 0; c < labelColumn; ++c)
        if (columns[c] >= 0 && columns[c] < labelColumn)
            marker->numbers[columns[c]] = values[c];
    if (labelColumnIndex == labelColumn && label)
        marker->label = label;
    return marker;
}

// Moves a marker to a time and answers its row after the move. It stays in its row while the new time
// keeps the order there, and otherwise goes to the far side of the markers of equal time, so that a
// move never jumps over more markers than it must. A time that is not a number changes nothing.
size_t moveTo(Markers& m, size_t row, double time)
{
    if (std::isnan(time))
        return row;
    auto& rows = m.rows;
    const double old = rows[row]->time;
    rows[row]->time = time;
    const bool fits = (row == 0 || rows[row - 1]->time <= time) && (row + 1 == rows.size() || time <= rows[row + 1]->time);
    if (fits)
        return row;

    auto marker = std::move(rows[row]);
    rows.erase(rows.begin() + long(row));
    auto later = [](double t, const std::unique_ptr<Marker>& r) { return t < r->time; };
    auto earlier = [](const std::unique_ptr<Marker>& r, double t) { return r->time < t; };
    auto at = time > old ? std::upper_bound(rows.begin(), rows.end(), time, later)
                         : std::lower_bound(rows.begin(), rows.end(), time, earlier);
    const size_t target = size_t(at - rows.begin());
    rows.insert(at, std::move(marker));
    renumber(m, std::min(row, target));
    return target;
}

void removeRow(Markers& m, size_t row)
{
    m.live.erase(m.rows[row].get());
    m.rows.erase(m.rows.begin() + long(row));
    renumber(m, row);
}

// The marker an event or an index names (the event when there is one); null, and counted, when none.
Marker* target(Markers& m, void* event, int index)
{
    if (event) {
        if (m.live.count(event))
            return static_cast<Marker*>(event);
    } else if (index >= 0 && size_t(index) < m.rows.size()) {
        return m.rows[size_t(index)].get();
    }
    ++m.refused;
    return nullptr;
}

double* numberIn(Marker& marker, int column)
{
    return column >= 0 && column < labelColumn ? &marker.numbers[column] : nullptr;
}

// Writes the time and the columns' values; an output whose column names no column of its kind is
// left as the caller set it.
void readOut(Marker& marker, const int columns[columnCount], double* time, double* duration, double* offset,
             double* cue, double* cue2, char** label)
{
    if (time)
        *time = marker.time;
    double* outputs[labelColumn] = {duration, offset, cue, cue2};
    for (int c = 0; c < labelColumn; ++c)
        if (const double* value = numberIn(marker, columns[c]); value && outputs[c])
            *outputs[c] = *value;
    if (label && columns[labelColumn] == labelColumn)
        *label = const_cast<char*>(marker.label.c_str());
}

// The end of the markers: each one's time plus the larger of its duration, its offset and 0, values
// that are not finite left out; 0 without markers.
double lengthOf(Markers& m, int duration, int offset)
{
    double end = 0.0;
    bool any = false;
    for (auto& r : m.rows) {
        if (!std::isfinite(r->time))
            continue;
        double reach = 0.0;
        for (int column : {duration, offset})
            if (const double* v = numberIn(*r, column); v && std::isfinite(*v))
                reach = std::max(reach, *v);
        end = any ? std::max(end, r->time + reach) : r->time + reach;
        any = true;
    }
    return end;
}

// --- Locking and telling ------------------------------------------------------------------------

// A write under the object's lock, its change told as the record's bracket says.
template <typename Write>
void writeAndTell(void* object, Write&& write)
{
    Markers* m = markersOf(asQor(object));
    zyl::writeAndTell(asQor(object), m ? &m->bracket : nullptr, [&](Change& change) {
        if (m)
            write(*m, change);
    });
}

template <typename Read>
void read(void* object, Read&& reader)
{
    Markers* m = markersOf(asQor(object));
    const WordLock lock(asQor(object), m ? &m->bracket : nullptr);
    if (m)
        reader(*m);
}

// --- The records --------------------------------------------------------------------------------

RecordBracket* markersBracket(qor_object* o)
{
    Markers* m = markersOf(o);
    return m ? &m->bracket : nullptr;
}

// Objects without markers lock as any object does.
void markersLock(void* object, void*, int flag)
{
    lockRecord(asQor(object), markersBracket(asQor(object)), flag);
}

void markersUnlock(void* object, void*)
{
    unlockRecord(asQor(object), markersBracket(asQor(object)));
}

int rowsIsVector()
{
    return 1;
}

int listIsVector()
{
    return 0;
}

int getSize(void* object, void*)
{
    int size = 0;
    read(object, [&](Markers& m) { size = int(std::min<size_t>(m.rows.size(), INT_MAX)); });
    return size;
}

int getColumnCount(void*, void*)
{
    return columnCount;
}

void findColumns(void*, void*, const char* durationName, const char* offsetName, const char* cueName,
                 const char* cue2Name, const char* labelName, int* duration, int* offset, int* cue, int* cue2,
                 int* label)
{
    const char* names[columnCount] = {durationName, offsetName, cueName, cue2Name, labelName};
    int* outputs[columnCount] = {duration, offset, cue, cue2, label};
    for (int i = 0; i < columnCount; ++i) {
        if (!outputs[i])
            continue;
        *outputs[i] = -1;
        for (int c = 0; c < columnCount; ++c)
            if (names[i] && std::string(names[i]) == columnNames[c])
                *outputs[i] = c;
    }
}

double getLength(void* object, void*, int durationColumnIndex, int offsetColumnIndex)
{
    double length = 0.0;
    read(object, [&](Markers& m) { length = lengthOf(m, durationColumnIndex, offsetColumnIndex); });
    return length;
}

int moveMarker(void* object, void*, void* event, int index, int, int, int, int, int, double time)
{
    int row = -1;
    writeAndTell(object, [&](Markers& m, Change& change) {
        if (Marker* marker = target(m, event, index)) {
            const size_t from = marker->row;
            row = int(moveTo(m, from, time));
            change = size_t(row) == from ? Change::other : Change::move;
        }
    });
    return row;
}

void removeMarker(void* object, void*, void* event, int index)
{
    writeAndTell(object, [&](Markers& m, Change& change) {
        if (Marker* marker = target(m, event, index)) {
            removeRow(m, marker->row);
            change = Change::remove;
        }
    });
}

// The marker at the row that pick chooses (a row outside the markers: none), with its values.
template <typename Pick>
void* readAt(void* object, Pick&& pick, double* time, double* duration, double* offset, double* cue, double* cue2,
             char** label)
{
    void* event = nullptr;
    read(object, [&](Markers& m) {
        const long row = pick(m);
        if (row < 0 || size_t(row) >= m.rows.size())
            return;
        Marker& marker = *m.rows[size_t(row)];
        readOut(marker, ownColumns, time, duration, offset, cue, cue2, label);
        event = &marker;
    });
    return event;
}

void* getFirstMarker(void* object, void*, double* time, double* duration, double* offset, double* cue, double* cue2,
                     char** label)
{
    return readAt(object, [](Markers&) { return 0L; }, time, duration, offset, cue, cue2, label);
}

void* getLastMarker(void* object, void*, double* time, double* duration, double* offset, double* cue, double* cue2,
                    char** label)
{
    return readAt(object, [](Markers& m) { return long(m.rows.size()) - 1; }, time, duration, offset, cue, cue2, label);
}

// The marker a step away from an event: none past the ends, nor for an event that is not there.
void* step(void* object, void* event, long by, double* time, double* duration, double* offset, double* cue,
           double* cue2, char** label)
{
    auto pick = [&](Markers& m) {
        Marker* marker = target(m, event, -1);
        return marker ? long(marker->row) + by : -1L;
    };
    return readAt(object, pick, time, duration, offset, cue, cue2, label);
}

void* getNextMarker(void* object, void*, void* event, double* time, double* duration, double* offset, double* cue,
                    double* cue2, char** label)
{
    return step(object, event, 1, time, duration, offset, cue, cue2, label);
}

void* getPreviousMarker(void* object, void*, void* event, double* time, double* duration, double* offset,
                        double* cue, double* cue2, char** label)
{
    return step(object, event, -1, time, duration, offset, cue, cue2, label);
}

void getMarkerTimes(void* object, void*, void* event, double* time, double* duration, double* offset)
{
    read(object, [&](Markers& m) {
        if (Marker* marker = target(m, event, -1))
            readOut(*marker, ownColumns, time, duration, offset, nullptr, nullptr, nullptr);
    });
}

void* getMarker(void* object, void*, int index, double* time, double* duration, double* offset, double* cue,
                double* cue2, char** label, int durationColumnIndex, int offsetColumnIndex, int cueColumnIndex,
                int cue2ColumnIndex, int labelColumnIndex)
{
    void* event = nullptr;
    const int columns[columnCount] = {durationColumnIndex, offsetColumnIndex, cueColumnIndex, cue2ColumnIndex,
                                      labelColumnIndex};
    read(object, [&](Markers& m) {
        if (Marker* marker = target(m, nullptr, index)) {
            readOut(*marker, columns, time, duration, offset, cue, cue2, label);
            event = marker;
        }
    });
    return event;
}

double getMarkerTime(void* object, void*, int index)
{
    double time = 0.0;
    read(object, [&](Markers& m) {
        if (Marker* marker = target(m, nullptr, index))
            time = marker->time;
    });
    return time;
}

void* addMarker(void* object, void*, const char* label, int* index, int durationColumnIndex, int offsetColumnIndex,
                int cueColumnIndex, int cue2ColumnIndex, int labelColumnIndex, double time, double duration,
                double offset, double cue, double cue2)
{
    void* event = nullptr;
    int row = -1;
    if (!std::isnan(time)) {
        writeAndTell(object, [&](Markers& m, Change& change) {
            const double values[labelColumn] = {duration, offset, cue, cue2};
            const int columns[labelColumn] = {durationColumnIndex, offsetColumnIndex, cueColumnIndex, cue2ColumnIndex};
            auto marker = makeMarker(time, values, columns, label, labelColumnIndex);
            event = marker.get();
            row = int(insert(m, std::move(marker)));
            change = size_t(row) + 1 == m.rows.size() ? Change::append : Change::add;
        });
    }
    if (index)
        *index = row;
    return event;
}

void setMarkerLabel(void* object, void*, void* event, int index, const char* label, int labelColumnIndex)
{
    writeAndTell(object, [&](Markers& m, Change& change) {
        Marker* marker = target(m, event, index);
        if (marker && labelColumnIndex == labelColumn) {
            marker->label = label ? label : "";
            change = Change::other;
        }
    });
}

void setNumber(void* object, void* event, int index, int column, double value)
{
    writeAndTell(object, [&](Markers& m, Change& change) {
        Marker* marker = target(m, event, index);
        if (double* slot = marker ? numberIn(*marker, column) : nullptr) {
            *slot = value;
            change = Change::other;
        }
    });
}

void setMarkerCue(void* object, void*, void* event, int index, int column, double value)
{
    setNumber(object, event, index, column, value);
}

void setMarkerCue2(void* object, void*, void* event, int index, int column, double value)
{
    setNumber(object, event, index, column, value);
}

void setMarkerDuration(void* object, void*, void* event, int index, int column, double value)
{
    setNumber(object, event, index, column, value);
}

void setMarkerOffset(void* object, void*, void* event, int index, int column, double value)
{
    setNumber(object, event, index, column, value);
}

// The table view of the same object, once the class offers one.
void* getInspectorInterface(void* object, void*)
{
    qor_object* o = asQor(object);
    return o ? qor_class_gui_interface_get(o->cls, qor_s_matrix) : nullptr;
}

qor_gui_interface_markers makeRecord(int (*isVector)())
{
    qor_gui_interface_markers r{};
    qor_gui_interface_header_init(&r.header, "markers");
    r.header.lock = markersLock;
    r.header.unlock = markersUnlock;
    r.isVector = isVector;
    r.getSize = getSize;
    r.getColumnCount = getColumnCount;
    r.findColumns = findColumns;
    r.getLength = getLength;
    r.moveMarker = moveMarker;
    r.removeMarker = removeMarker;
    r.getFirstMarker = getFirstMarker;
    r.getLastMarker = getLastMarker;
    r.getNextMarker = getNextMarker;
    r.getPreviousMarker = getPreviousMarker;
    r.getMarkerTimes = getMarkerTimes;
    r.getMarker = getMarker;
    r.getMarkerTime = getMarkerTime;
    r.addMarker = addMarker;
    r.setMarkerLabel = setMarkerLabel;
    r.setMarkerCue = setMarkerCue;
    r.setMarkerCue2 = setMarkerCue2;
    r.setMarkerDuration = setMarkerDuration;
    r.setMarkerOffset = setMarkerOffset;
    r.getInspectorInterface = getInspectorInterface;
    return r;
}

// --- The markers as a table: the "matrix" record ------------------------------------------------

// The time, then the columns in their own order.
const char* const tableColumns[] = {"time", "duration", "offset", "cue", "cue2", "label"};
constexpr int tableTimeColumn = 0, tableLabelColumn = 6;

int tableColumnCount(void*, void*)
{
    return tableLabelColumn;
}

const char* tableColumnName(void*, void*, int column)
{
    return column >= 0 && column < tableLabelColumn ? tableColumns[column] : nullptr;
}

int tableCell(void* object, void*, int row, int column, double* number, int*, char** text)
{
    int type = cellEmpty;
    read(object, [&](Markers& m) {
        if (row < 0 || size_t(row) >= m.rows.size() || column < 0 || column >= tableLabelColumn)
            return;
        Marker& marker = *m.rows[size_t(row)];
        if (column == tableLabelColumn - 1) {
            writeText(marker.label.c_str(), text, 256);
            type = cellText;
        } else {
            *number = column == tableTimeColumn ? marker.time : marker.numbers[column - 1];
            type = cellFloat;
        }
    });
    return type;
}

// A number goes into a numeric column (a time that is not a number moves nothing), the text into
// the label.
void setTableCell(void* object, int row, int column, std::optional<double> number, const std::string& text)
{
    writeAndTell(object, [&](Markers& m, Change& change) {
        if (row < 0 || size_t(row) >= m.rows.size())
            return;
        Marker& marker = *m.rows[size_t(row)];
        change = Change::other;
        if (column == tableLabelColumn - 1)
            marker.label = text;
        else if (column == tableTimeColumn && number && !std::isnan(*number))
            change = moveTo(m, size_t(row), *number) == size_t(row) ? Change::other : Change::move;
        else if (column > tableTimeColumn && column < tableLabelColumn - 1 && number)
            marker.numbers[column - 1] = *number;
        else
            change = Change::none;
    });
}

void tableSetFloat(void* object, void*, int row, int column, double value)
{
    setTableCell(object, row, column, value, numberText(value));
}

void tableSetInt(void* object, void*, int row, int column, int value)
{
    setTableCell(object, row, column, double(value), std::to_string(value));
}

// A text that reads as a decimal number to its end, a finite one, is that number for the numeric
// columns ("inf", "nan" and "0x10" are not).
void tableSetText(void* object, void*, int row, int column, const char* text)
{
    const std::string value = text ? text : "";
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    const bool parsed = !value.empty() && end && *end == '\0' && std::isfinite(number)
                        && value.find_first_not_of("0123456789+-.eE") == std::string::npos;
    setTableCell(object, row, column, parsed ? std::optional<double>(number) : std::nullopt, value);
}

qor_gui_interface_matrix* markersTableRecord()
{
    static qor_gui_interface_matrix r = [] {
        qor_gui_interface_matrix t = emptyMatrixRecord("matrix");
        t.header.lock = markersLock;
        t.header.unlock = markersUnlock;
        t.getRowCount = getSize;
        t.getColumnCount = tableColumnCount;
        t.getCell = tableCell;
        t.setCellFloat = tableSetFloat;
        t.setCellInt = tableSetInt;
        t.setCellText = tableSetText;
        t.getColumnName = tableColumnName;
        return t;
    }();
    return &r;
}

static_assert(offsetof(qor_gui_interface_markers, isVector) == 80, "markers record layout");
static_assert(offsetof(qor_gui_interface_markers, getPreviousMarker) == 160, "markers record layout");
static_assert(offsetof(qor_gui_interface_markers, getMarkerTimes) == 176, "markers record layout");
static_assert(offsetof(qor_gui_interface_markers, getInspectorInterface) == 248, "markers record layout");

// --- Script operations --------------------------------------------------------------------------

bool isNumber(const t_atom& atom)
{
    return atom.a_type == A_LONG || atom.a_type == A_FLOAT;
}

bool readField(const std::string& field, const t_atom& value, Marker& marker)
{
    if (field == "label") {
        if (value.a_type != A_SYM)
            return false;
        marker.label = value.a_w.w_sym->s_name;
        return true;
    }
    if (!isNumber(value))
        return false;
    if (field == "time") {
        marker.time = atom_getfloat(&value);
        return std::isfinite(marker.time);
    }
    for (int c = 0; c < labelColumn; ++c)
        if (field == columnNames[c]) {
            marker.numbers[c] = atom_getfloat(&value);
            return true;
        }
    return false;
}

// addmarker TIME [DURATION [OFFSET [CUE [CUE2 [LABEL]]]]]: one marker ("append" after the last,
// else "add"). setmarker INDEX FIELD VALUE [FIELD VALUE]...: fields of one marker, "time" among them
// ("other"). removemarker INDEX ("remove"). clearmarkers: none left ("replace"). Wrong arguments
// change nothing.
bool editMarkers(qor_object* target, const std::string& op, long argc, t_atom* argv, std::string& error)
{
    if (op == "addmarker") {
        Marker marker;
        const char* const fields[] = {"time", "duration", "offset", "cue", "cue2", "label"};
        bool ok = argc >= 1 && argc <= 6;
        for (long i = 0; ok && i < argc; ++i)
            ok = readField(fields[i], argv[i], marker);
        if (!ok) {
            error = "addmarker takes a time, then a duration, an offset, a cue, a cue2 and a label";
            return false;
        }
        writeAndTell(target, [&](Markers& m, Change& change) {
            const size_t row = insert(m, std::make_unique<Marker>(marker));
            change = row + 1 == m.rows.size() ? Change::append : Change::add;
        });
        return true;
    }

    if (op == "setmarker") {
        if (argc < 3 || argc % 2 == 0 || argv[0].a_type != A_LONG) {
            error = "setmarker takes an index, then fields and values";
            return false;
        }
        const long row = long(argv[0].a_w.w_long);
        writeAndTell(target, [&](Markers& m, Change& change) {
            if (row < 0 || size_t(row) >= m.rows.size()) {
                error = "setmarker: no marker " + std::to_string(row);
                return;
            }
            Marker edited = *m.rows[size_t(row)];
            for (long i = 1; i < argc; i += 2)
                if (argv[i].a_type != A_SYM || !readField(argv[i].a_w.w_sym->s_name, argv[i + 1], edited)) {
                    error = "setmarker takes an index, then fields and values";
                    return;
                }
            Marker& marker = *m.rows[size_t(row)];
            const double time = edited.time;
            edited.time = marker.time;
            marker = edited;
            change = moveTo(m, size_t(row), time) == size_t(row) ? Change::other : Change::move;
        });
        return error.empty();
    }

    if (op == "removemarker") {
        if (argc != 1 || argv[0].a_type != A_LONG) {
            error = "removemarker takes an index";
            return false;
        }
        const long row = long(argv[0].a_w.w_long);
        writeAndTell(target, [&](Markers& m, Change& change) {
            if (row < 0 || size_t(row) >= m.rows.size()) {
                error = "removemarker: no marker " + std::to_string(row);
                return;
            }
            removeRow(m, size_t(row));
            change = Change::remove;
        });
        return error.empty();
    }

    if (op == "clearmarkers") {
        if (argc != 0) {
            error = "clearmarkers takes no arguments";
            return false;
        }
        writeAndTell(target, [&](Markers& m, Change& change) {
            m.rows.clear();
            m.live.clear();
            change = Change::replace;
        });
        return true;
    }
    return false;
}

}  // namespace

qor_gui_interface_markers* markersRowsRecord()
{
    static qor_gui_interface_markers record = makeRecord(rowsIsVector);
    return &record;
}

qor_gui_interface_markers* markersListRecord()
{
    static qor_gui_interface_markers record = makeRecord(listIsVector);
    return &record;
}

long markersRefusedCalls(void* object)
{
    long refused = 0;
    read(object, [&](Markers& m) { refused = m.refused; });
    return refused;
}

// sequence marker [TIME]...: markers at the times, with no duration, offset or label and cues of -1.
bool markersInit(qor_object* object, long argc, t_atom* argv, std::string& error)
{
    for (long i = 0; i < argc; ++i)
        if (!isNumber(argv[i]) || !std::isfinite(atom_getfloat(&argv[i]))) {
            error = "sequence marker takes marker times";
            return false;
        }
    auto* m = new Markers();
    const double values[labelColumn] = {0.0, 0.0, -1.0, -1.0};
    for (long i = 0; i < argc; ++i)
        insert(*m, makeMarker(atom_getfloat(&argv[i]), values, ownColumns, nullptr, -1));
    qor_object_set_data(object, m);
    return true;
}

void markersFree(qor_object* object)
{
    delete static_cast<Markers*>(qor_object_get_data(object));
    qor_object_set_data(object, nullptr);
}

bool markersHasOperation(const char* op)
{
    const std::string name = op ? op : "";
    return name == "addmarker" || name == "setmarker" || name == "removemarker" || name == "clearmarkers";
}

bool markersScriptEdit(qor_object* object, const char* op, long argc, t_atom* argv, std::string& error)
{
    if (!markersOf(object)) {
        error = std::string(object->cls->name->s_name) + " holds no markers";
        return false;
    }
    return editMarkers(object, op ? op : "", argc, argv, error);
}

// "markers N", then "marker ROW TIME DURATION OFFSET CUE CUE2 "LABEL"", for an object that holds
// markers.
void markersPrint(qor_object* object, std::vector<std::string>& lines)
{
    read(object, [&](Markers& m) {
        lines.push_back("markers " + std::to_string(m.rows.size()));
        for (auto& r : m.rows) {
            std::string line = "marker " + std::to_string(r->row) + " " + scriptNumberText(r->time);
            for (double v : r->numbers)
                line += " " + scriptNumberText(v);
            lines.push_back(line + " \"" + r->label + "\"");
        }
    });
}

void registerMarkersInterfaces()
{
    qor_class_gui_interface_register(sequence_class, markersRowsRecord(), nullptr, nullptr);
    qor_class_gui_interface_register(track_class, markersListRecord(), nullptr, nullptr);
    // The inspector's table of the markers, under the name getInspectorInterface asks for.
    qor_class_gui_interface_register(sequence_class, markersTableRecord(), nullptr, nullptr);
    qor_class_gui_interface_register(track_class, markersTableRecord(), nullptr, nullptr);
}

}  // namespace zyl
