// The library's data classes: their creation atoms, class fields and script operations.
// Each editor family adds its class data and GUI-interface records here.
#include "qor_internal.h"
#include "zyl.h"
#include "zyl_frames.h"
#include "zyl_matrix.h"
#include "zyl_multibpf.h"
#include "zyl_scatterplot.h"
#include "zyl_script.h"
#include "zyl_signal_records.h"
#include "zyl_traces.h"

namespace zyl {
namespace {

bool takeNoAtoms(qor_object* object, long argc, std::string& error)
{
    if (argc > 0) {
        error = std::string(object->cls->name->s_name) + " takes no arguments";
        return false;
    }
    return true;
}

bool initPlain(qor_object* object, long argc, t_atom*, std::string& error)
{
    return takeNoAtoms(object, argc, error);
}

// track|sequence [ELEMENT-CLASS [ELEMENTS...]]; a track also holds a sequence of markers under its
// lock. The atoms after the class are the elements, for the element classes that hold data.
bool initElementClass(qor_object* object, long argc, t_atom* argv, std::string& error)
{
    const char* className = object->cls->name->s_name;
    if (argc >= 1 && argv[0].a_type != A_SYM) {
        error = std::string(className) + " takes one element class name";
        return false;
    }
    if (argc >= 1) {
        object->element_class = qor_class_get_by_name(argv[0].a_w.w_sym);
        if (!object->element_class) {
            error = std::string("no class ") + argv[0].a_w.w_sym->s_name;
            return false;
        }
    }
    if (object->element_class == scoob_class)
        return scoreInit(object, argc - 1, argv + 1, error);
    if (object->element_class == marker_class && object->cls == sequence_class)
        return markersInit(object, argc - 1, argv + 1, error);
    if (object->element_class == marker_class)
        return true;  // a track keeps its markers in the sequence it holds (initTrack)
    if (object->element_class == fmat_class)
        return framesInit(object, argc - 1, argv + 1, error);
    if (argc > 1) {
        error = std::string(className) + " takes one element class name";
        return false;
    }
    return true;
}

void freeElements(qor_object* object)
{
    if (object->element_class == scoob_class)
        scoreFree(object);
    if (object->element_class == marker_class)
        markersFree(object);
    if (object->element_class == fmat_class)
        framesFree(object);
}

// Every track holds a sequence of markers; a track of markers puts the times it is given there.
bool initTrack(qor_object* object, long argc, t_atom* argv, std::string& error)
{
    if (!initElementClass(object, argc, argv, error))
        return false;
    std::vector<t_atom> markerAtoms(1);
    atom_setsym(&markerAtoms[0], qor_s_marker);
    if (object->element_class == marker_class)
        markerAtoms.insert(markerAtoms.end(), argv + 1, argv + argc);
    qor_object* markers = qor_object_create(sequence_class, long(markerAtoms.size()), markerAtoms.data());
    if (!markers) {
        error = "track marker takes marker times";
        return false;
    }
    qor_object_join_family(markers, object);
    impl(markers)->owner = object;
    object->held_object = markers;
    return true;
}

// --- Script operations ----------------------------------------------------------------------

qor_object* asObject(t_object* object)
{
    return reinterpret_cast<qor_object*>(object);
}

t_object* scriptCreate(qor_class* cls, long argc, t_atom* argv, std::string& error)
{
    return reinterpret_cast<t_object*>(qor_object_create_checked(cls, argc, argv, error));
}

#define ZYL_SCRIPT_CREATE(klass) \
    [](long argc, t_atom* argv, std::string& error) { return scriptCreate(klass, argc, argv, error); }

}  // namespace

std::string scriptNumberText(double v)
{
    t_atom atom;
    atom_setfloat(&atom, v);
    char* text = nullptr;
    long size = 0;
    atom_gettext(1, &atom, &size, &text, 0);
    std::string result = text ? text : "";
    sysmem_freeptr(text);
    return result;
}

// changed [WORD]: tells the listeners of a change named WORD ("other" by default).
// config TEXT: sets the configuration text kept for the editors.
bool commonScriptEdit(t_object* target, const char* op, long argc, t_atom* argv, std::string& error)
{
    qor_object* object = asObject(target);
    const std::string name = op ? op : "";
    if (name == "changed") {
        if (argc > 1 || (argc == 1 && argv[0].a_type != A_SYM)) {
            error = "changed takes one word";
            return false;
        }
        // The change itself happens under the lock; the listeners hear of it after.
        qor_object_lock(object);
        qor_object_unlock(object);
        qor_object_notify(object, argc == 1 ? argv[0].a_w.w_sym : qor_s_other);
        return true;
    }
    if (name == "config") {
        if (argc != 1 || argv[0].a_type != A_SYM) {
            error = "config takes one text";
            return false;
        }
        qor_object_set_config_string(object, argv[0].a_w.w_sym->s_name);
        return true;
    }
    error = std::string(object->cls->name->s_name) + " has no operation " + name;
    return false;
}

namespace {

std::vector<std::string> scriptPrint(t_object* target)
{
    qor_object* object = asObject(target);
    std::string line = object->cls->name->s_name;
    if (object->element_class)
        line += std::string(" element ") + object->element_class->name->s_name;
    std::vector<std::string> lines{line};
    if (object->element_class == scoob_class)
        scorePrint(object, lines);
    if (object->element_class == fmat_class)
        framesPrint(object, lines);
    markersPrint(object, lines);  // a sequence of markers, and the markers every track holds
    return lines;
}

// Tracks and sequences: the operations of their elements' data, then those of every class.
bool scriptElementsEdit(t_object* target, const char* op, long argc, t_atom* argv, std::string& error)
{
    qor_object* object = asObject(target);
    if (object->element_class == scoob_class && scoreHasOperation(op))
        return scoreScriptEdit(object, op, argc, argv, error);
    if (object->element_class == fmat_class && framesHasOperation(op))
        return framesScriptEdit(object, op, argc, argv, error);
    if (markersHasOperation(op))
        return markersScriptEdit(object, op, argc, argv, error);
    return commonScriptEdit(target, op, argc, argv, error);
}

// The score, markers, matrix, sonogram and traces records answer every track and sequence; an object
// offers only those its data fills: notes of scoob elements, markers (shown as lines or as a table) of
// a sequence of them or of a track, which holds markers of its own, and frames of fmat elements.
bool elementsOffer(qor_object* object, t_symbol* name)
{
    if (name == qor_s_score)
        return object->element_class == scoob_class;
    if (name == qor_s_markers || name == qor_s_matrix)
        return object->cls == track_class || object->element_class == marker_class;
    if (name == qor_s_sonogram || name == qor_s_traces)
        return object->element_class == fmat_class;
    return true;
}

// The interface the box opens an object with, after its elements' class; the object lists it first.
t_symbol* elementsDefault(qor_object* object)
{
    const qor_class* element = object->element_class;
    if (element == fmat_class)
        return qor_s_sonogram;
    if (element == qor_number_class)
        return qor_s_bpf;
    if (element == scoob_class)
        return qor_s_score;
    if (element == marker_class && object->cls == sequence_class)
        return qor_s_markers;
    return qor_s_matrix;
}

qor_class* makeClass(const char* name, bool (*init)(qor_object*, long, t_atom*, std::string&),
                     const char* defaultInterface, void (*free)(qor_object*) = nullptr)
{
    QorClassMethods methods;
    methods.init = init;
    methods.free = free;
    qor_class* cls = newClass(name, QOR_KIND_OBJECT, methods);
    qor_class_gui_interface_set_default(cls, defaultInterface ? gensym(defaultInterface) : nullptr);
    return cls;
}

}  // namespace

void initDataClasses()
{
    bpf_class = initBpfClass();
    dict_class = makeClass("dict", initPlain, "matrix");
    fmat_class = makeClass("fmat", initPlain, "matrix");
    fvec_class = makeClass("fvec", initPlain, "wave");
    marker_class = makeClass("marker", initPlain, nullptr);
    mat_class = makeClass("mat", initPlain, "matrix");
    scoob_class = makeClass("scoob", initPlain, nullptr);
    sequence_class = makeClass("sequence", initElementClass, "matrix", freeElements);
    track_class = makeClass("track", initTrack, "matrix", freeElements);
    registerScoreInterfaces();
    registerMarkersInterfaces();
    setInterfaceFilter(sequence_class, elementsOffer, elementsDefault);
    setInterfaceFilter(track_class, elementsOffer, elementsDefault);

    zyl_script_register_class("fmat", {ZYL_SCRIPT_CREATE(fmat_class), commonScriptEdit, scriptPrint});
    zyl_script_register_class("fvec", {ZYL_SCRIPT_CREATE(fvec_class), commonScriptEdit, scriptPrint});
    zyl_script_register_class("marker", {ZYL_SCRIPT_CREATE(marker_class), commonScriptEdit, scriptPrint});
    zyl_script_register_class("scoob", {ZYL_SCRIPT_CREATE(scoob_class), commonScriptEdit, scriptPrint});
    zyl_script_register_class("sequence", {ZYL_SCRIPT_CREATE(sequence_class), scriptElementsEdit, scriptPrint});
    zyl_script_register_class("track", {ZYL_SCRIPT_CREATE(track_class), scriptElementsEdit, scriptPrint});

    // The tables first: the fmat's default interface, "matrix", leads its list.
    initTables({nullptr, commonScriptEdit, scriptPrint});
    initSignalClasses({nullptr, commonScriptEdit, scriptPrint});
    initMultibpf({nullptr, commonScriptEdit, scriptPrint});
    registerFrameInterfaces();
    initTraces({nullptr, commonScriptEdit, scriptPrint});
    initScatterplot({nullptr, commonScriptEdit, scriptPrint});
}

}  // namespace zyl
