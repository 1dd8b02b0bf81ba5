// Score notes: what tracks and sequences of scoob elements hold. Each note has an onset, a pitch and
// a duration; the notes stay in onset order (a note put at the onset of others goes after them).
// They are published through two "score" records: a sequence's addresses notes by index, a track's by
// event, the opaque address of a note, which stays the same across moves until the note is removed.
//
// Every record word takes the object's lock itself and checks every index and event: one that names
// no note reads and changes nothing. Listeners hear of changes after the lock is released: a change
// made inside a bracket opened through the record's lock word is told once, when the outermost
// bracket closes, named after what changed.
#include "qor_internal.h"
#include "zyl.h"
#include "zyl_record_bracket.h"
#include "zyl_script.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

namespace zyl {
namespace {

struct Note {
    double onset, pitch, duration;
};

struct ScoreData {
    // In onset order; a note is never moved in memory, so its address is its event.
    std::vector<std::unique_ptr<Note>> notes;
    // Where each live note stands in `notes`.
    std::unordered_map<const Note*, size_t> positions;
    RecordBracket bracket;
};

qor_object* asQor(void* object)
{
    return static_cast<qor_object*>(object);
}

// Only tracks and sequences of scoob elements hold notes; any other object reads as an empty score
// and takes no note.
ScoreData* scoreOf(qor_object* object)
{
    if (!object || object->element_class != scoob_class)
        return nullptr;
    return static_cast<ScoreData*>(qor_object_get_data(object));
}

// --- Notes --------------------------------------------------------------------------------------

void renumber(ScoreData& data, size_t from)
{
    for (size_t i = from; i < data.notes.size(); ++i)
        data.positions[data.notes[i].get()] = i;
}

// The position a note of this onset takes: after the notes of equal or earlier onset.
size_t placeFor(const ScoreData& data, double onset)
{
    auto at = std::upper_bound(data.notes.begin(), data.notes.end(), onset,
                               [](double t, const std::unique_ptr<Note>& n) { return t < n->onset; });
    return size_t(at - data.notes.begin());
}

// A note with an onset or a pitch that is not a number is refused: null.
Note* insertNote(ScoreData& data, double onset, double pitch, double duration, Change& change)
{
    if (std::isnan(onset) || std::isnan(pitch) || std::isnan(duration))
        return nullptr;
    const size_t at = placeFor(data, onset);
    data.notes.insert(data.notes.begin() + long(at), std::make_unique<Note>(Note{onset, pitch, duration}));
    renumber(data, at);
    change = at + 1 == data.notes.size() ? Change::append : Change::add;
    return data.notes[at].get();
}

void removeAt(ScoreData& data, size_t at)
{
    data.positions.erase(data.notes[at].get());
    data.notes.erase(data.notes.begin() + long(at));
    renumber(data, at);
}

// Puts the note at `at` back in onset order after its onset changed.
void resort(ScoreData& data, size_t at)
{
    std::unique_ptr<Note> note = std::move(data.notes[at]);
    data.notes.erase(data.notes.begin() + long(at));
    const size_t to = placeFor(data, note->onset);
    data.notes.insert(data.notes.begin() + long(to), std::move(note));
    renumber(data, std::min(at, to));
}

// Values written, or notes moved to other places: whether any note now stands where another stood.
Change changeOf(const ScoreData& data, const std::vector<const Note*>& before)
{
    for (size_t i = 0; i < before.size(); ++i)
        if (data.notes[i].get() != before[i])
            return Change::move;
    return Change::other;
}

std::vector<const Note*> orderOf(const ScoreData& data)
{
    std::vector<const Note*> order;
    for (const auto& note : data.notes)
        order.push_back(note.get());
    return order;
}

// The position of a note named by event (when not null) or by index; false when it names none.
bool find(const ScoreData& data, void* event, long index, size_t& at)
{
    if (event) {
        auto it = data.positions.find(static_cast<const Note*>(event));
        if (it == data.positions.end())
            return false;
        at = it->second;
        return true;
    }
    if (index < 0 || size_t(index) >= data.notes.size())
        return false;
    at = size_t(index);
    return true;
}

double scoreLength(const ScoreData& data)
{
    double end = 0.0;
    for (const auto& n : data.notes)
        end = std::max(end, n->onset + n->duration);
    return end;
}

// --- Locking and telling ------------------------------------------------------------------------

// A write under the object's lock, its change told as the record's bracket says.
template <typename Write>
void writeAndTell(qor_object* object, Write&& write)
{
    ScoreData* data = scoreOf(object);
    zyl::writeAndTell(object, data ? &data->bracket : nullptr, [&](Change& change) {
        if (data)
            write(*data, change);
    });
}

template <typename Read>
void read(qor_object* object, Read&& reader)
{
    ScoreData* data = scoreOf(object);
    const WordLock lock(object, data ? &data->bracket : nullptr);
    if (data)
        reader(*data);
}

// --- The records --------------------------------------------------------------------------------

RecordBracket* scoreBracket(qor_object* o)
{
    ScoreData* data = scoreOf(o);
    return data ? &data->bracket : nullptr;
}

// Objects without notes lock as any object does.
void scoreLock(void* object, void*, int flag)
{
    lockRecord(asQor(object), scoreBracket(asQor(object)), flag);
}

void scoreUnlock(void* object, void*)
{
    unlockRecord(asQor(object), scoreBracket(asQor(object)));
}

int sequenceIsVector()
{
    return 1;
}

int trackIsVector()
{
    return 0;
}

int scoreGetSize(void* object, void*)
{
    int size = 0;
    read(asQor(object), [&](ScoreData& data) { size = int(std::min<size_t>(data.notes.size(), INT32_MAX)); });
    return size;
}

double scoreGetLength(void* object, void*)
{
    double length = 0.0;
    read(asQor(object), [&](ScoreData& data) { length = scoreLength(data); });
    return length;
}

void writeValues(const Note& n, double* onset, double* pitch, double* duration)
{
    if (onset)
        *onset = n.onset;
    if (pitch)
        *pitch = n.pitch;
    if (duration)
        *duration = n.duration;
}

// Sets one value of a note; an onset puts the note back in onset order.
void setValue(void* object, void* event, int index, double Note::*field, double value)
{
    writeAndTell(asQor(object), [&](ScoreData& data, Change& change) {
        size_t at;
        if (std::isnan(value) || !find(data, event, index, at))
            return;
        data.notes[at].get()->*field = value;
        change = Change::other;
        if (field == &Note::onset) {
            const Note* note = data.notes[at].get();
            resort(data, at);
            change = data.notes[at].get() == note ? Change::other : Change::move;
        }
    });
}

void scoreSetOnset(void* object, void*, void* event, int index, double onset)
{
    setValue(object, event, index, &Note::onset, onset);
}

void scoreSetDuration(void* object, void*, void* event, int index, double duration)
{
    setValue(object, event, index, &Note::duration, duration);
}

void scoreSetPitch(void* object, void*, void* event, int index, double pitch)
{
    setValue(object, event, index, &Note::pitch, pitch);
}

void scoreRemoveNote(void* object, void*, void* event, int index)
{
    writeAndTell(asQor(object), [&](ScoreData& data, Change& change) {
        size_t at;
        if (!find(data, event, index, at))
            return;
        removeAt(data, at);
        change = Change::remove;
    });
}

// The note at a position, with its values written out; null past the ends.
void* noteAt(ScoreData& data, long at, double* onset, double* pitch, double* duration)
{
    if (at < 0 || size_t(at) >= data.notes.size())
        return nullptr;
    Note* n = data.notes[size_t(at)].get();
    writeValues(*n, onset, pitch, duration);
    return n;
}

void* scoreGetFirstEvent(void* object, void*, double* onset, double* pitch, double* duration)
{
    void* first = nullptr;
    read(asQor(object), [&](ScoreData& data) { first = noteAt(data, 0, onset, pitch, duration); });
    return first;
}

// The event `step` places from a live event; null when the event names no note or the walk ends.
void* stepFrom(void* object, void* event, long step, double* onset, double* pitch, double* duration)
{
    void* found = nullptr;
    read(asQor(object), [&](ScoreData& data) {
        size_t at;
        if (event && find(data, event, -1, at))
            found = noteAt(data, long(at) + step, onset, pitch, duration);
    });
    return found;
}

void* scoreGetNextEvent(void* object, void*, void* event, double* onset, double* pitch, double* duration)
{
    return stepFrom(object, event, 1, onset, pitch, duration);
}

void* scoreGetPreviousEvent(void* object, void*, void* event, double* onset, double* pitch, double* duration)
{
    return stepFrom(object, event, -1, onset, pitch, duration);
}

void scoreGetEvent(void* object, void*, void* event, double* onset, double* pitch, double* duration)
{
    stepFrom(object, event, 0, onset, pitch, duration);
}

void scoreGetNote(void* object, void*, int index, double* onset, double* pitch, double* duration)
{
    read(asQor(object), [&](ScoreData& data) { noteAt(data, index, onset, pitch, duration); });
}

// Reads the floating pitch, the integer one when that is not a number. Answers the new note's event
// and writes its index; null and -1 when the note is refused.
void* scoreAddNote(void* object, void*, int* index, int intPitch, double onset, double pitch, double duration)
{
    Note* added = nullptr;
    int at = -1;
    writeAndTell(asQor(object), [&](ScoreData& data, Change& change) {
        added = insertNote(data, onset, std::isnan(pitch) ? double(intPitch) : pitch, duration, change);
        if (added)
            at = int(std::min<size_t>(data.positions[added], INT32_MAX));
    });
    if (index)
        *index = at;
    return added;
}

// The record's words after the common header, as the score editor reads them.
struct ScoreRecord {
    qor_gui_interface_header header;
    int (*isVector)();
    int (*getSize)(void*, void*);
    double (*getLength)(void*, void*);
    void (*setOnset)(void*, void*, void*, int, double);
    void (*setDuration)(void*, void*, void*, int, double);
    void (*removeNote)(void*, void*, void*, int);
    void* (*getFirstEvent)(void*, void*, double*, double*, double*);
    void* (*getNextEvent)(void*, void*, void*, double*, double*, double*);
    void* (*getPreviousEvent)(void*, void*, void*, double*, double*, double*);
    void (*getEvent)(void*, void*, void*, double*, double*, double*);
    void (*getNote)(void*, void*, int, double*, double*, double*);
    void* (*addNote)(void*, void*, int*, int, double, double, double);
    void (*setPitch)(void*, void*, void*, int, double);
};

static_assert(offsetof(ScoreRecord, isVector) == 80, "score record layout");
static_assert(offsetof(ScoreRecord, getSize) == 88, "score record layout");
static_assert(offsetof(ScoreRecord, getLength) == 96, "score record layout");
static_assert(offsetof(ScoreRecord, setOnset) == 104, "score record layout");
static_assert(offsetof(ScoreRecord, setDuration) == 112, "score record layout");
static_assert(offsetof(ScoreRecord, removeNote) == 120, "score record layout");
static_assert(offsetof(ScoreRecord, getFirstEvent) == 128, "score record layout");
static_assert(offsetof(ScoreRecord, getNextEvent) == 136, "score record layout");
static_assert(offsetof(ScoreRecord, getPreviousEvent) == 144, "score record layout");
static_assert(offsetof(ScoreRecord, getEvent) == 152, "score record layout");
static_assert(offsetof(ScoreRecord, getNote) == 160, "score record layout");
static_assert(offsetof(ScoreRecord, addNote) == 168, "score record layout");
static_assert(offsetof(ScoreRecord, setPitch) == 176, "score record layout");

// The storage kind is the record's: its vector test takes no argument.
ScoreRecord makeRecord(int (*isVector)())
{
    ScoreRecord r{};
    qor_gui_interface_header_init(&r.header, "score");
    r.header.lock = scoreLock;
    r.header.unlock = scoreUnlock;
    r.isVector = isVector;
    r.getSize = scoreGetSize;
    r.getLength = scoreGetLength;
    r.setOnset = scoreSetOnset;
    r.setDuration = scoreSetDuration;
    r.removeNote = scoreRemoveNote;
    r.getFirstEvent = scoreGetFirstEvent;
    r.getNextEvent = scoreGetNextEvent;
    r.getPreviousEvent = scoreGetPreviousEvent;
    r.getEvent = scoreGetEvent;
    r.getNote = scoreGetNote;
    r.addNote = scoreAddNote;
    r.setPitch = scoreSetPitch;
    return r;
}

ScoreRecord& sequenceRecord()
{
    static ScoreRecord record = makeRecord(sequenceIsVector);
    return record;
}

ScoreRecord& trackRecord()
{
    static ScoreRecord record = makeRecord(trackIsVector);
    return record;
}

// --- Script -------------------------------------------------------------------------------------

bool isNumber(const t_atom& atom)
{
    return atom.a_type == A_LONG || atom.a_type == A_FLOAT;
}

// ONSET PITCH DURATION triples of numbers; an onset that is not finite or a pitch that is not a number is refused too.
bool readTriples(long argc, t_atom* argv, std::vector<Note>& notes)
{
    if (argc % 3 != 0)
        return false;
    for (long i = 0; i < argc; ++i)
        if (!isNumber(argv[i]))
            return false;
    for (long i = 0; i < argc; i += 3) {
        Note n{atom_getfloat(&argv[i]), atom_getfloat(&argv[i + 1]), atom_getfloat(&argv[i + 2])};
        if (!std::isfinite(n.onset) || std::isnan(n.pitch) || std::isnan(n.duration))
            return false;
        notes.push_back(n);
    }
    return true;
}

// Adds the notes in onset order: "append" when all went after the last note, else "add".
Change addAll(ScoreData& data, const std::vector<Note>& notes)
{
    bool allAppended = true;
    for (const Note& n : notes) {
        Change one = Change::none;
        insertNote(data, n.onset, n.pitch, n.duration, one);
        allAppended = allAppended && one == Change::append;
    }
    return allAppended ? Change::append : Change::add;
}

bool editAddOrReplace(qor_object* object, const std::string& op, long argc, t_atom* argv, std::string& error)
{
    std::vector<Note> notes;
    if (!readTriples(argc, argv, notes) || (op == "add" && notes.empty())) {
        error = op + " takes onset, pitch and duration triples";
        return false;
    }
    writeAndTell(object, [&](ScoreData& data, Change& change) {
        if (op == "replace") {
            data.notes.clear();
            data.positions.clear();
        }
        change = addAll(data, notes);
        if (op == "replace")
            change = Change::replace;
    });
    return true;
}

bool editSet(qor_object* object, long argc, t_atom* argv, std::string& error)
{
    bool wellFormed = argc > 0 && argc % 4 == 0;
    for (long i = 0; wellFormed && i < argc; i += 4)
        wellFormed = argv[i].a_type == A_LONG && isNumber(argv[i + 1]) && isNumber(argv[i + 2]) && isNumber(argv[i + 3])
                     && std::isfinite(atom_getfloat(&argv[i + 1])) && !std::isnan(atom_getfloat(&argv[i + 2]))
                     && !std::isnan(atom_getfloat(&argv[i + 3]));
    if (!wellFormed) {
        error = "set takes index, onset, pitch and duration quadruples";
        return false;
    }
    writeAndTell(object, [&](ScoreData& data, Change& change) {
        for (long i = 0; i < argc; i += 4)
            if (argv[i].a_w.w_long < 0 || size_t(argv[i].a_w.w_long) >= data.notes.size()) {
                error = "set: no note " + std::to_string(argv[i].a_w.w_long);
                return;
            }
        // The indexes name the notes as they stood before the first of these changes.
        std::vector<Note*> targets;
        for (long i = 0; i < argc; i += 4)
            targets.push_back(data.notes[size_t(argv[i].a_w.w_long)].get());
        const auto before = orderOf(data);
        for (size_t k = 0; k < targets.size(); ++k) {
            const t_atom* values = argv + 4 * k + 1;
            *targets[k] = Note{atom_getfloat(&values[0]), atom_getfloat(&values[1]), atom_getfloat(&values[2])};
            resort(data, data.positions[targets[k]]);
        }
        change = changeOf(data, before);
    });
    return error.empty();
}

bool editRemove(qor_object* object, long argc, t_atom* argv, std::string& error)
{
    if (argc < 1 || argc > 2 || argv[0].a_type != A_LONG || (argc == 2 && argv[1].a_type != A_LONG)) {
        error = "remove takes an index and a count";
        return false;
    }
    const long index = long(argv[0].a_w.w_long);
    const long count = argc == 2 ? long(argv[1].a_w.w_long) : 1;
    writeAndTell(object, [&](ScoreData& data, Change& change) {
        const long size = long(data.notes.size());
        if (count < 1 || index < 0 || index >= size) {
            error = "remove: no note " + std::to_string(index);
            return;
        }
        const long end = std::min(size, index + std::min(count, size));
        for (long i = index; i < end; ++i)
            data.positions.erase(data.notes[size_t(i)].get());
        data.notes.erase(data.notes.begin() + index, data.notes.begin() + end);
        renumber(data, size_t(index));
        change = Change::remove;
    });
    return error.empty();
}

}  // namespace

bool scoreInit(qor_object* object, long argc, t_atom* argv, std::string& error)
{
    std::vector<Note> notes;
    if (!readTriples(argc, argv, notes)) {
        error = std::string(object->cls->name->s_name) + " of scoob takes onset, pitch and duration triples";
        return false;
    }
    auto* data = new ScoreData();
    addAll(*data, notes);
    qor_object_set_data(object, data);
    return true;
}

void scoreFree(qor_object* object)
{
    delete scoreOf(object);
    qor_object_set_data(object, nullptr);
}

bool scoreHasOperation(const char* op)
{
    const std::string name = op ? op : "";
    return name == "add" || name == "set" || name == "remove" || name == "replace";
}

bool scoreScriptEdit(qor_object* object, const char* op, long argc, t_atom* argv, std::string& error)
{
    const std::string name = op ? op : "";
    if (name == "add" || name == "replace")
        return editAddOrReplace(object, name, argc, argv, error);
    if (name == "set")
        return editSet(object, argc, argv, error);
    if (name == "remove")
        return editRemove(object, argc, argv, error);
    error = std::string(object->cls->name->s_name) + " has no operation " + name;
    return false;
}

void scorePrint(qor_object* object, std::vector<std::string>& lines)
{
    read(object, [&](ScoreData& data) {
        for (size_t i = 0; i < data.notes.size(); ++i) {
            const Note& n = *data.notes[i];
            lines.push_back("note " + std::to_string(i) + " " + scriptNumberText(n.onset) + " " + scriptNumberText(n.pitch) + " "
                            + scriptNumberText(n.duration));
        }
    });
}

void registerScoreInterfaces()
{
    qor_class_gui_interface_register(sequence_class, &sequenceRecord(), nullptr, nullptr);
    qor_class_gui_interface_register(track_class, &trackRecord(), nullptr, nullptr);
}

}  // namespace zyl
