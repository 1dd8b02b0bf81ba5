// The container's reports as they reach the outlet, the console and the host.
#include "host/HostFixture.h"

using namespace hosttest;

namespace
{
// Calls the container's report methods directly and compares what arrives in the recorded lines,
// in the box's record and in the simulated host. Messages and stored values are there as soon as
// the call returns, while a refresh and the removal of a view wait in the queue and need a drain
// first. The reports of mouse and selection also depend on flags in the record, which tests switch
// on themselves. Showing a view can send lines of its own, so these are cleared before a report is
// checked.
std::vector<EditorAtom> integers (int n)
{
    std::vector<EditorAtom> atoms;
    for (int i = 0; i < n; ++i)
        atoms.push_back (EditorAtom::fromInteger (i));
    return atoms;
}

/** The number of atoms after the selector of an "out" line. */
size_t atomCount (const std::string& line)
{
    // "out view 0 1" has three spaces and two atoms after the selector. This holds only while no
    // atom has a space in its text.
    return (size_t) std::count (line.begin(), line.end(), ' ') - 1;
}
} // namespace

struct HostOutputs : HostFixture
{
    zyleditor* x = nullptr;
    VopaEditorContainer* vc = nullptr;

    void SetUp() override
    {
        x = makeBox();
        vc = x->container;
        lines().clear();
    }
};

TEST_F (HostOutputs, AtomListsBecomeOutletMessages)
{
    EditorAtom values[] = { EditorAtom::fromFloat (0.5), EditorAtom::fromInteger (-3), EditorAtom::fromText (juce::String::fromUTF8 ("t ü")),
                            EditorAtom() };
    vc->outputChangedValues (2, 4, values);
    // A count of zero still sends the index alone, as "out view 1"; a negative count sends
    // nothing.
    vc->outputChangedValues (1, 0, nullptr);
    vc->outputChangedValues (1, -1, nullptr);
    EditorAtom split[] = { EditorAtom::fromText ("split"), EditorAtom::fromInteger (62), EditorAtom::fromInteger (63) };
    // The first atom becomes the selector, so an empty list has nothing to send.
    vc->outputAtoms (3, split);
    vc->outputAtoms (0, split);
    EditorAtom visible[] = { EditorAtom::fromText ("visible"), EditorAtom::fromInteger (0) };
    // The index goes between "view" and the atoms. With no atoms there is no message, unlike
    // outputChangedValues.
    vc->outputViewAtoms (1, 2, visible);
    vc->outputViewAtoms (1, 0, visible);
    vc->outputCursor (250, 0.5, VopaTypes::mouse_drag);
    int pointer = 0;
    EditorAtom carried[] = { EditorAtom::fromText ("p"), EditorAtom::fromPointer (&pointer) };
    vc->outputAtoms (2, carried);

    // An unset atom never reaches the outlet; a text becomes the symbol of its whole UTF-8.
    EXPECT_EQ (lines(), (std::vector<std::string> { "out view 2 0.5 -3 \"t ü\"", "out view 1", "out split 62 63",
                                                    "out view 1 visible 0", "out cursor 250. 0.5", "out p <ptr>" }));
}

TEST_F (HostOutputs, LongListsAreCutToOneMessage)
{
    // More than one message holds: 1024 atoms. Whether the selector uses up one of them depends on
    // the method, hence the different counts below.
    auto many = integers (1500);
    vc->outputChangedValues (0, 1500, many.data());
    vc->outputViewAtoms (0, 1500, many.data());
    many[0] = EditorAtom::fromText ("list");
    vc->outputAtoms (1500, many.data());
    ASSERT_EQ (lines().size(), 3u);
    EXPECT_EQ (atomCount (lines()[0]), 1024u); // the index and 1023 values
    EXPECT_EQ (atomCount (lines()[1]), 1023u); // the index and 1022 atoms after "view"
    EXPECT_EQ (atomCount (lines()[2]), 1023u); // "list" became the selector of the 1024 atoms
    // The values count up from 0, so the last of the 1023 kept is 1022: the list is cut at its
    // end.
    EXPECT_EQ (lines()[0].substr (lines()[0].size() - 5), " 1022");
}

TEST_F (HostOutputs, MouseReportsNeedOutputMouse)
{
    vc->outputMouse (VopaTypes::mouse_down, 1, 2);
    EXPECT_TRUE (lines().empty());
    x->outputmouse = 1;
    // 9 is no known kind and is reported as "move".
    const std::pair<int, const char*> kinds[] = { { 0, "down" }, { 1, "up" }, { 2, "drag" }, { 3, "move" },
                                                  { 4, "enter" }, { 5, "exit" }, { 6, "doubleclick" }, { 9, "move" } };
    for (auto [kind, word] : kinds)
    {
        lines().clear();
        vc->outputMouse ((VopaTypes::mouse_interaction) kind, 10.5, -1);
        EXPECT_EQ (lines(), std::vector<std::string> { std::string ("out mouse ") + word + " 10.5 -1." });
    }
}

TEST_F (HostOutputs, RangeIsReportedOnlyWithViews)
{
    x->outputmouse = 1;
    x->outputselection = 1;
    // Both flags are on, so the missing views alone keep this call silent.
    vc->outputRange();
    EXPECT_TRUE (lines().empty());
    show (x, makeObject());
    lines().clear();
    vc->outputRange();
    ASSERT_EQ (lines().size(), 1u);
    // Tests only how the line starts; the bounds that follow are left open.
    EXPECT_EQ (lines()[0].rfind ("out domain bounds ", 0), 0u) << lines()[0];
}

TEST_F (HostOutputs, SelectionReports)
{
    TestView* first = show (x, makeObject());
    TestView* second = show (x, makeObject());
    lines().clear(); // the foremost view's report
    second->selection = { 4, 7, 9 };
    vc->outputEditorSelection (second, {}, {});
    EXPECT_TRUE (lines().empty()); // "outputselection" is off

    x->outputselection = 1;
    vc->outputEditorSelection (second, {}, {});
    // As a range, only the first two numbers are sent: 4 7 9 becomes 4 7. A range with one number
    // sends that one, and an empty selection sends -1.
    second->asRange = true;
    vc->outputEditorSelection (second, {}, {});
    first->selection = { 3 };
    first->asRange = true;
    vc->outputEditorSelection (first, {}, {});
    first->selection = {};
    vc->outputEditorSelection (first, {}, {});
    // A component that is not one of the container's views has no index to report, so no line is
    // added.
    juce::Component notAView;
    vc->outputEditorSelection (&notAView, {}, {});
    EXPECT_EQ (lines(), (std::vector<std::string> { "out view 1 selection 4 7 9", "out view 1 selection 4 7",
                                                    "out view 0 selection 3", "out view 0 selection -1" }));
}

TEST_F (HostOutputs, ObjectIsSentHeldAndGivenBack)
{
    qor_object* o = qor_object_create (bpf_class, 0, nullptr);
    zyleditor_retain_object (o);
    int32_t countWhileSent = -1;
    // This sink reads the count while the message is under way: the test's reference and one held
    // for the sending make 2. It writes to a local variable, so recordOutput has to replace it
    // before the test ends.
    maxhost_set_outlet_sink ([] (void* count, t_object*, long, t_symbol*, long, const t_atom* argv)
                             { *static_cast<int32_t*> (count) = qor_atom_getobject (argv)->refcount; },
                             &countWhileSent);
    vc->outputObject (o);
    vc->outputObject (nullptr);
    recordOutput();
    EXPECT_EQ (countWhileSent, 2);
    EXPECT_EQ (refs (o), 1);
    zyleditor_release_object (o);
}

TEST_F (HostOutputs, ErrorsArePlainConsoleLines)
{
    // The text has format signs in it and must come out unchanged, not be read as a format.
    vc->postError ("Error: 100% %s wrong");
    EXPECT_EQ (lines(), std::vector<std::string> { "post Error: 100% %s wrong" });
}

TEST_F (HostOutputs, NamedActions)
{
    vc->doAction ("help");
    ASSERT_NE (maxhost_last_help(), nullptr);
    EXPECT_STREQ (maxhost_last_help(), "zyl.editor");

    // Clears any earlier request, so that the one seen below comes from the action.
    redrawAsked (x);
    vc->doAction ("refresh");
    drain();
    EXPECT_TRUE (redrawAsked (x));

    vc->doAction ("nothing");
    EXPECT_TRUE (lines().empty());
}

TEST_F (HostOutputs, CursorShapesBecomeHostCursors)
{
    paint (x);
    // The host's number is one less than JUCE's, as 19 gives 18. Outside the known shapes, 0 and
    // 20 give 1, the same as the normal cursor, 2.
    const std::pair<int, long> shapes[] = { { 2, 1 }, { 0, 1 }, { 19, 18 }, { 20, 1 }, { 5, 4 }, { 1, 0 } };
    for (auto [shape, host] : shapes)
    {
        vc->cursorChanged ((juce::MouseCursor::StandardCursorType) shape);
        EXPECT_EQ (maxhost_view_cursor(), host) << shape;
    }
}

TEST_F (HostOutputs, CursorVisibilityAndDomainAreStoredInTheRecord)
{
    vc->setCursorVisible (false);
    EXPECT_EQ (x->cursor_visible, 0);
    vc->setCursorVisible (true);
    EXPECT_EQ (x->cursor_visible, 1);
    // Reporting a domain only stores it in the record; no message goes out.
    vc->domainChanged (5, 250);
    EXPECT_EQ (x->domain_bounds[0], 5.0);
    EXPECT_EQ (x->domain_bounds[1], 250.0);
    EXPECT_TRUE (lines().empty());
}

TEST_F (HostOutputs, RemovingAViewTakesItsContentEntryAndReferences)
{
    qor_object* a = makeObject();
    qor_object* b = makeObject();
    show (x, a);
    show (x, b);
    vc->removeView (2); // past the last view
    drain();
    EXPECT_EQ (containerOf (x).getNumViews(), 2);

    vc->removeView (0);
    EXPECT_EQ (containerOf (x).getNumViews(), 2); // later, once the tab's click is over
    drain();
    ASSERT_EQ (containerOf (x).getNumViews(), 1);
    EXPECT_EQ (containerOf (x).getEditorObject (0), b);
    // Each view has two content atoms, its object and its interface name, so one view leaves 2.
    // The pair of the view that stays moves to the front.
    EXPECT_EQ (x->content_count, 2);
    EXPECT_EQ (qor_atom_getobject (&x->content[0]), b);
    EXPECT_EQ (x->container->interfaceSymbols.size(), 1);
    EXPECT_EQ (refs (a), 1);
    EXPECT_EQ (qor_object_listener_count (a), 0);
    // The test's reference and the two taken for the shown view; removing the other view must not
    // touch them.
    EXPECT_EQ (refs (b), 3);

    // A change of the object left reaches the view that moved to index 0.
    qor_object_notify (b, qor_s_add);
    EXPECT_EQ (pendingKind (x, 0), VopaTypes::change_add);
}

TEST_F (HostOutputs, RemovingOneOfTwoViewsOfAnObjectKeepsItsListener)
{
    qor_object* a = makeObject();
    show (x, a);
    show (x, a);
    // One reference is the test's, and each of the two views adds two. Removing a view gives back
    // its two.
    EXPECT_EQ (refs (a), 5);
    vc->removeView (1);
    drain();
    EXPECT_EQ (containerOf (x).getNumViews(), 1);
    EXPECT_EQ (refs (a), 3);
    // The view left still needs the listener; taken away with the first removal, later changes of
    // the object would go unheard.
    EXPECT_EQ (qor_object_listener_count (a), 1);
    qor_object_notify (a, qor_s_remove);
    EXPECT_EQ (pendingKind (x, 0), VopaTypes::change_remove);
}
