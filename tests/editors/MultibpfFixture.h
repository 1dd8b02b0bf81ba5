#pragma once
// A multi-function view on a test container and listener, over functions of either storage. The view is
// 200 x 90 pixels (90 x 200 in the vertical orientation) over the domain 0 to 100 and the view bounds -1
// to 1: a time t lies at pixel 2 t along the domain axis, and three juxtaposed bands are 30 pixels
// across. The container makes inner editors through the real factory.
#include "BpfFixture.h"
#include "container/EditorFactory.h"
#include "editors/bpf/MultibpfEditor.h"
#include "kit/FakeMultibpfObject.h"

// A container whose visible domain follows its zoom and that makes editors as the editor container does.
// Raw modifier bits as the host sets them.
constexpr int shiftFlag = 1, altFlag = 4, commandFlag = 8;

inline std::string text (const juce::String& s)
{
    return s.toStdString();
}

class MakingContainer : public ZoomingContainer
{
public:
    VopaEditor* createEditor (void* object, void* client, _vopa_guiInterface* record) override
    {
        return EditorFactory::create (object, client, record, this, vopaListener);
    }
};

struct MultibpfFixture : PointViewFixture<testkit::FakeMultibpfObject, MultibpfEditor, MakingContainer>
{
    using Functions = std::vector<testkit::FakeMultibpfObject::Points>;

    /** Three functions of three points at times 0, 50 and 100. */
    static Functions threeFunctions()
    {
        return { { { 0.0, -0.5 }, { 50.0, 0.5 }, { 100.0, 0.0 } },
                 { { 0.0, 0.0 }, { 50.0, 1.0 }, { 100.0, -1.0 } },
                 { { 0.0, 0.25 }, { 50.0, -0.25 }, { 100.0, 0.75 } } };
    }

    explicit MultibpfFixture (bool storedAsVector = true, Functions functions = threeFunctions(), bool vertical = false)
        : PointViewFixture (vertical, storedAsVector, std::move (functions),
                            std::vector<std::string> { "first", "second", "third" })
    {
        make();
    }

    ~MultibpfFixture() { editor.reset(); }

    void make() { show (createMultibpfEditor (&data, &client, data.getRecord(), &container, &listener), 200, 90); }

    /** The screen point of a time and a value in a function's band (as editing lays the bands out). */
    juce::Point<int> at (int function, double t, double v)
    {
        return editor->screenPoint (editor->domainPixel (t), editor->getBpfBounds (function).pixel (v));
    }
};

/** Atoms for the host's edit lists: ints and floats as typed. */
inline std::vector<EditorAtom> hostAtoms (std::initializer_list<std::pair<bool, double>> items)
{
    std::vector<EditorAtom> atoms;
    for (const auto& [isInt, value] : items)
        atoms.push_back (isInt ? EditorAtom::fromInteger ((int) value) : EditorAtom::fromFloat (value));
    return atoms;
}
