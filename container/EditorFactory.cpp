/*
 * Turns a record's interface name into a newly made editor. create() reads the name from the
 * record, choose() scans the rule table with holds(), and the function pointer of the winning rule
 * gets create()'s own arguments unchanged. The table's pointers are instantiations of viaRecord,
 * which give factories with differing record types one common signature. The two buffers functions
 * skip the table, because their record types already settle the editor.
 */
#include "container/EditorFactory.h"

#include "editors/bpf/BpfEditor.h"
#include "editors/bpf/MultibpfEditor.h"
#include "editors/bpf/SplineEditor.h"
#include "editors/events/MarkersEditor.h"
#include "editors/events/ScoreEditor.h"
#include "editors/scatterplot/ScatterplotEditor.h"
#include "editors/matrix/MatrixEditor.h"
#include "editors/frames/PixelsEditor.h"
#include "editors/frames/SonogramEditor.h"
#include "editors/frames/TracesEditor.h"
#include "editors/signal/MultiwaveEditor.h"
#include "editors/signal/WaveEditor.h"
#include "framework/VopaEditor.h"
#include "framework/TextBytes.h"

namespace EditorFactory
{
namespace
{
// A family factory takes its own record kind; `viaRecord<createXEditor>` adapts it to the common header.
template <typename F>
struct RecordOf;

// Matches a pointer to a five-parameter factory and picks out the type behind its third parameter.
// A factory with any other parameter list finds only the undefined primary template, so a mismatch
// stops the build instead of surfacing at run time.
template <typename Editor, typename Record>
struct RecordOf<Editor* (*) (void*, void*, Record*, VopaContainer*, VopaEditorListener*)>
{
    using type = Record;
};

// Each factory given as template argument yields a separate function with the Make signature, so
// its address fits in the table. The returned pointer must convert to VopaEditor*, so the family's
// class has to derive from it.
template <auto factory>
[[maybe_unused]] VopaEditor* viaRecord (void* object, void* client, _vopa_guiInterface* record,
                                        VopaContainer* container, VopaEditorListener* listener)
{
    using Record = typename RecordOf<decltype (factory)>::type;
    // The cast checks nothing at run time: the name in the header has to agree with the record's
    // real kind, as the rule chosen by that name fixes Record.
    return factory (object, client, reinterpret_cast<Record*> (record), container, listener);
}

enum class Test
{
    is,                  // the whole name
    contains,            // a part of the name
    // Needed because "multiwave" itself contains "wave": without the exclusion, "multiwave info"
    // would stop at this earlier rule and never reach the one that looks for "multiwave".
    containsWaveNotMulti // "wave" but not "multiwave"
};

struct Rule
{
    Test test;
    const char* text;
    Choice choice;
};

// In this order: the first rule that holds wins, so "wave info" is a wave and "multiwave matrix" a
// matrix. A family joins by naming its factory in place of the null, e.g. viaRecord<createBpfEditor>.
const Rule rules[] = {
    { Test::is, "bpf", { "createBpfEditor", viaRecord<createBpfEditor> } },
    { Test::is, "fvec", { "createWaveEditor", viaRecord<createWaveEditor> } },
    { Test::is, "wave", { "createWaveEditor", viaRecord<createWaveEditor> } },
    { Test::containsWaveNotMulti, "wave", { "createWaveEditor", viaRecord<createWaveEditor> } },
    { Test::is, "info", { "createInfoEditor", viaRecord<createInfoEditor> } },
    { Test::is, "markers", { "createMarkersEditor", viaRecord<createMarkersEditor> } },
    { Test::is, "matrix", { "createMatrixEditor", viaRecord<createMatrixEditor> } },
    { Test::contains, "matrix", { "createMatrixEditor", viaRecord<createMatrixEditor> } },
    { Test::is, "multibpf", { "createMultibpfEditor", viaRecord<createMultibpfEditor> } },
    { Test::is, "multiwave", { "createMultiwaveEditor", viaRecord<createMultiwaveEditor> } },
    { Test::contains, "multiwave", { "createMultiwaveEditor", viaRecord<createMultiwaveEditor> } },
    { Test::is, "pixels", { "createPixelsEditor", viaRecord<createPixelsEditor> } },
    { Test::is, "scatterplot", { "createScatterplotEditor", viaRecord<createScatterplotEditor> } },
    { Test::is, "score", { "createScoreEditor", viaRecord<createScoreEditor> } },
    { Test::is, "sonogram", { "createSonogramEditor", viaRecord<createSonogramEditor> } },
    { Test::is, "spline", { "createSplineEditor", viaRecord<createSplineEditor> } },
    { Test::is, "summary", { "createSummaryEditor", viaRecord<createSummaryEditor> } },
    { Test::is, "traces", { "createTracesEditor", viaRecord<createTracesEditor> } },
};

bool holds (const Rule& rule, const juce::String& name)
{
    switch (rule.test)
    {
        case Test::is:                   return name == rule.text;
        case Test::contains:             return name.contains (rule.text);
        // The excluded word is fixed here; rule.text supplies only the part that must be present.
        case Test::containsWaveNotMulti: return name.contains (rule.text) && ! name.contains ("multiwave");
    }
    // Reached only by a value outside the enumerators, which then meets no rule.
    return false;
}
} // namespace

// The result points into the constant table, so it stays valid for the whole run and must not be
// deleted.
const Choice* choose (const juce::String& interfaceName)
{
    for (const auto& rule : rules)
        if (holds (rule, interfaceName))
            return &rule.choice;
    return nullptr;
}

VopaEditor* create (void* object, void* client, _vopa_guiInterface* record, VopaContainer* container,
                    VopaEditorListener* listener)
{
    // Has to come first, since the next step reads the record's name.
    if (record == nullptr)
        return nullptr;

    const auto* choice = choose (TextBytes::text (record->name != nullptr ? record->name : ""));
    // Two different misses end alike: no rule held, or the rule that held carries no factory.
    if (choice == nullptr || choice->make == nullptr)
        return nullptr;
    return choice->make (object, client, record, container, listener);
}

// The record arrives with its exact type, so neither a name test nor a cast is needed, and a null
// record never reaches the factory.
VopaEditor* createBuffersSummary (void* object, void* client, _vopaGuiInterfaceBuffersSummary* record,
                                  VopaContainer* container, VopaEditorListener* listener)
{
    return record != nullptr ? ::createBuffersSummaryEditor (object, client, record, container, listener) : nullptr;
}

VopaEditor* createBuffersInfo (void* object, void* client, _vopaGuiInterfaceBuffersInfo* record, VopaContainer* container,
                               VopaEditorListener* listener)
{
    return record != nullptr ? ::createBuffersInfoEditor (object, client, record, container, listener) : nullptr;
}
} // namespace EditorFactory
