// The box's settings as the container receives them, for what a script cannot see: the container's
// own state after a message or an attribute, messages from another thread, "state", and the typing
// of the inlet by the library's class descriptor.
#include "host/HostFixture.h"

#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <thread>

using namespace hosttest;

// Fixture for tests that send messages or set attributes on one box, then read back both the
// record x and the container behind it. SetUp paints the box once and empties the log, so what
// lines() holds later comes from the test itself. send, sendOffMain and setAttribute each drain
// the deferred work before they return, so the result can be checked on the next line. A test that
// must see the state before that work has run calls typedmess directly.
struct HostSettings : HostFixture
{
    zyleditor* x = nullptr;

    void SetUp() override
    {
        x = makeBox ({ longAtom (0), longAtom (0), longAtom (300), longAtom (150) });
        paint (x);
        // Tests compare the whole log or count its lines, so whatever creation and painting wrote
        // has to go first.
        lines().clear();
    }

    EditorContainer& c() { return containerOf (x); }
    t_object* box() { return &x->header.box.b_ob; }

    /** A message from the patch, on the main thread, and what it deferred. */
    void send (const char* selector, std::vector<t_atom> args = {})
    {
        typedmess (box(), gensym (selector), (short) args.size(), args.data());
        drain();
    }

    /** The same from another thread, while the main thread keeps JUCE's message loop going. */
    void sendOffMain (const char* selector, std::vector<t_atom> args = {})
    {
        // Written by the scheduler thread and polled by the main thread, hence atomic.
        std::atomic<bool> done { false };
        // The lambda captures this function's locals by reference, which is sound only because the
        // thread is joined before the function returns.
        std::thread scheduler ([&]
        {
            typedmess (box(), gensym (selector), (short) args.size(), args.data());
            done = true;
        });
        // A handler that hands work to the message thread and waits for it needs that thread to be
        // running its loop. Joining straight away would leave both threads waiting for each other.
        while (! done)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        // The thread has already set done, so this wait is short. It cannot be left out:
        // destroying a std::thread that is still joinable ends the program.
        scheduler.join();
        drain();
    }

    // Returns the setter's own error code, so a test can tell a refused value from an accepted
    // one. The code is taken before the drain and says nothing about the deferred work.
    t_max_err setAttribute (const char* name, std::vector<t_atom> args)
    {
        const t_max_err err = object_attr_setvalueof (box(), gensym (name), (long) args.size(), args.data());
        drain();
        return err;
    }

    // Goes through the attribute's getter instead of reading the field in x, so what the getter
    // fetches is part of the test.
    double attributeFloat (const char* name) { return object_attr_getfloat (box(), gensym (name)); }
};

TEST_F (HostSettings, ColoursReachTheContainerAsStored)
{
    send ("bgcolor", { symAtom ("navy") });
    EXPECT_EQ (c().getBackgroundColor(), juce::Colours::navy);

    // Three integers are parts of 255 and give an opaque colour. The "toolbar" message below uses
    // four fractions, the last one being alpha.
    send ("ruler", { symAtom ("fgcolor"), longAtom (255), longAtom (0), longAtom (0) });
    EXPECT_EQ (c().getDomainRulerForeground(), juce::Colours::red);
    // The attribute reaches the ruler too, so a loaded patch shows its colours again.
    EXPECT_EQ (setAttribute ("domainruler_fgcolor", { symAtom ("blue") }), MAX_ERR_NONE);
    EXPECT_EQ (c().getDomainRulerForeground(), juce::Colours::blue);

    send ("toolbar", { symAtom ("bgcolor"), floatAtom (0), floatAtom (0), floatAtom (1), floatAtom (0.5) });
    EXPECT_EQ (c().getToolbarBackgroundColor(), juce::Colour (0, 0, 255).withAlpha (0.5f));

    send ("dscroll", { symAtom ("color"), longAtom (0), longAtom (255), longAtom (0) });
    EXPECT_EQ (c().getDomainScrollbarColor(), juce::Colour (0, 255, 0));

    // The word "background" stands for the box's background, made brighter by 0.4. The expected
    // colour therefore depends on the navy sent at the start of this test.
    send ("region", { symAtom ("color"), symAtom ("background") });
    EXPECT_EQ (c().getRegionSelectionColor(), juce::Colours::navy.brighter (0.4f));
}

// The rows run in order on one box. The refused forms expect the colour left by the third row, so
// moving or removing that row breaks the ones after it.
TEST_F (HostSettings, TabsColourForms)
{
    struct Case
    {
        std::vector<t_atom> atoms;
        // Red, green, blue and alpha as the record stores them, from 0 to 1. The integer 51
        // becomes 51 / 255 = 0.2, and alpha is 1 when the form has none.
        double expected[4];
    };
    // Accepted here are one name, three integers or four fractions. Three fractions are refused,
    // although the "view" message takes them as a colour.
    const Case cases[] = {
        { { symAtom ("red") }, { 1, 0, 0, 1 } },
        { { longAtom (0), longAtom (51), longAtom (255) }, { 0, 0.2, 1, 1 } },
        { { floatAtom (0.1), floatAtom (0.2), floatAtom (0.3), floatAtom (0.4) }, { 0.1, 0.2, 0.3, 0.4 } },
        // Forms of another shape leave the colour as it was.
        { { floatAtom (0.5), floatAtom (0.5), floatAtom (0.5) }, { 0.1, 0.2, 0.3, 0.4 } },
        { { longAtom (1), longAtom (0), longAtom (0), longAtom (1) }, { 0.1, 0.2, 0.3, 0.4 } },
        { { symAtom ("red"), symAtom ("green") }, { 0.1, 0.2, 0.3, 0.4 } },
    };
    for (const Case& k : cases)
    {
        std::vector<t_atom> message { symAtom ("bgcolor") };
        message.insert (message.end(), k.atoms.begin(), k.atoms.end());
        send ("tabs", message);
        // The comparison allows for rounding in the last digits, as 51 / 255 need not be the same
        // double as the literal 0.2. A failure prints the index of the component.
        for (int i = 0; i < 4; ++i)
            EXPECT_DOUBLE_EQ (x->tabs_bgcolor[i], k.expected[i]) << i;
    }
}

TEST_F (HostSettings, OrientationChangesOnlyByItsTwoNames)
{
    send ("orientation", { symAtom ("vertical") });
    EXPECT_TRUE (c().isVertical());
    // The attribute also takes the number, 0 being horizontal. It undoes the "vertical" above, so
    // the next message starts from a known 0.
    EXPECT_EQ (setAttribute ("orientation", { longAtom (0) }), MAX_ERR_NONE);
    EXPECT_FALSE (c().isVertical());
    // Another word leaves the record as the views are, so a reloaded patch shows them the same.
    send ("orientation", { symAtom ("diagonal") });
    EXPECT_EQ (x->orientation, 0);
    EXPECT_FALSE (c().isVertical());
}

TEST_F (HostSettings, GlobalsReachTheContainer)
{
    send ("opacity", { floatAtom (0.25) });
    EXPECT_FLOAT_EQ (c().getOpacity(), 0.25f);
    send ("alignviewbounds", { longAtom (1) });
    EXPECT_EQ (c().alignViewBoundsSetting, 1);
    EXPECT_EQ (setAttribute ("outputkeys", { longAtom (1) }), MAX_ERR_NONE);
    EXPECT_EQ (c().outputKeys, 1);
    send ("layout", { symAtom ("juxtaposed") });
    EXPECT_EQ (c().getLayout(), VopaTypes::layout_juxtaposed);
    send ("split", { symAtom ("size"), longAtom (6) });
    EXPECT_EQ (c().splitSize, 6);
    send ("tool", { symAtom ("draw") });
    EXPECT_EQ (c().getCurrentToolName(), VopaTypes::tool_draw);
    // An unknown tool name keeps the current tool. Sending "draw" first shows that the name is
    // ignored and does not reset the choice.
    send ("tool", { symAtom ("hammer") });
    EXPECT_EQ (c().getCurrentToolName(), VopaTypes::tool_draw);
}

TEST_F (HostSettings, HugeAndNonFiniteNumbersAreStoredSafely)
{
    // 1e300 is finite as a double but beyond the range of a float, which ends near 3.4e38, so the
    // record holds infinity.
    send ("opacity", { floatAtom (1e300) });
    EXPECT_EQ (x->opacity, HUGE_VALF);
    // NaN compares false with every number, so a plain "less than the minimum" test would let it
    // through. The period must still come out as 40.
    send ("autoupdate", { floatAtom (std::nan ("")) });
    EXPECT_EQ (x->autoupdate, 40.0f);
    // Two limits apply in turn: the record saturates at the largest 64-bit integer, and the
    // container holds its own copy to 32767.
    send ("toolbar", { symAtom ("size"), floatAtom (1e300) });
    EXPECT_EQ (x->toolbar_size, INT64_MAX);
    EXPECT_EQ (c().toolbarSize, 32767);
    // The lower limit mirrors the upper one: the most negative integer becomes -32767, not -32768.
    send ("tabs", { symAtom ("size"), longAtom (INT64_MIN) });
    EXPECT_EQ (c().tabsSize, -32767);
    send ("split", { symAtom ("size"), floatAtom (1e300) });
    EXPECT_EQ (c().splitSize, 32767);
    // A cursor size has a floor of 1, unlike the tabs size above, which may go negative.
    send ("cursor", { symAtom ("size"), longAtom (INT64_MIN) });
    EXPECT_EQ (c().getCursorSize(), 1);
    // No value is checked after this one. The box only has to get through an infinite start and a
    // NaN end.
    send ("region", { floatAtom (-HUGE_VAL), floatAtom (std::nan ("")) });
    // Saturated to the range of int. Cutting the number to its low 32 bits would give -1 instead.
    send ("alignviewbounds", { longAtom (INT64_MAX) });
    EXPECT_EQ (c().alignViewBoundsSetting, INT_MAX);
}

TEST_F (HostSettings, RegionAndCursorGettersReadTheContainer)
{
    send ("region", { longAtom (2), longAtom (6) });
    double start = 0, end = 0;
    c().getRegionSelectionBounds (&start, &end);
    EXPECT_EQ (start, 2.0);
    EXPECT_EQ (end, 6.0);
    // The mouse moves both in the container; the attributes report where they are now.
    c().setRegionSelectionBounds (3.5, 7.5);
    // The getters are called before the fields of x are read. With the order turned round, the
    // test would ask for something else: that the container itself writes to the record whenever
    // the region moves.
    EXPECT_EQ (attributeFloat ("region_begin"), 3.5);
    EXPECT_EQ (attributeFloat ("region_end"), 7.5);
    // 3.5, 7.5 and 12.25 have exact float forms, so the double in the container and the float in
    // the record can be compared without a tolerance.
    EXPECT_EQ (x->region_begin, 3.5f);
    EXPECT_EQ (x->region_end, 7.5f);

    send ("cursor", { longAtom (40) });
    EXPECT_EQ (c().getCursorTime(), 40.0);
    c().moveCursor (12.25);
    EXPECT_EQ (attributeFloat ("cursor_position"), 12.25);
    EXPECT_EQ (x->cursor_position, 12.25f);
}

TEST_F (HostSettings, CursorSettingsAskForTheNextRefresh)
{
    // Cleared before the message, since a request left over from earlier would let the check below
    // pass without the message doing anything.
    x->refresh_pending = 0;
    send ("cursor", { symAtom ("size"), longAtom (5) });
    EXPECT_EQ (c().getCursorSize(), 5);
    EXPECT_EQ (x->refresh_pending, 1);
    x->refresh_pending = 0;
    // A size that is not a number is refused and must not ask for a refresh either.
    send ("cursor", { symAtom ("size"), symAtom ("big") });
    EXPECT_EQ (x->refresh_pending, 0);
    send ("cursor", { symAtom ("visible"), longAtom (0) });
    EXPECT_FALSE (c().isCursorVisible());
    EXPECT_EQ (setAttribute ("cursor_followmouse", { longAtom (1) }), MAX_ERR_NONE);
    EXPECT_TRUE (c().getCursorFollowMouse());
    // The flag was last seen at 0 after the refused size, so this covers "visible" and
    // "cursor_followmouse" together and does not tell which of them set it.
    EXPECT_EQ (x->refresh_pending, 1);
}

TEST_F (HostSettings, DomainBoundsAttributeWithContent)
{
    show (x, makeObject());
    // A wide starting range, so that each later setting visibly changes the bounds.
    c().setDomainBounds (0, 1000);
    // A single number sets the end: 0 to 1000 becomes 0 to 5, and the 5 goes into the second entry
    // of the record. Two numbers set both ends.
    EXPECT_EQ (setAttribute ("domain_bounds", { longAtom (5) }), MAX_ERR_NONE);
    EXPECT_EQ (c().getDomainMin(), 0.0);
    EXPECT_EQ (c().getDomainMax(), 5.0);
    EXPECT_EQ (x->domain_bounds[1], 5.0);
    EXPECT_EQ (setAttribute ("domain_bounds", { floatAtom (2), floatAtom (4) }), MAX_ERR_NONE);
    EXPECT_EQ (c().getDomainMin(), 2.0);
    EXPECT_EQ (c().getDomainMax(), 4.0);
    // Both ends 0: the whole content again.
    EXPECT_EQ (setAttribute ("domain_bounds", { floatAtom (0), floatAtom (0) }), MAX_ERR_NONE);
    // The container shows the real extent of the content while the record keeps its two zeros, so
    // the record still says "everything" and not the numbers of this particular content.
    EXPECT_EQ (c().getDomainMin(), c().getHMin());
    EXPECT_EQ (c().getDomainMax(), c().getRangeMax());
    EXPECT_EQ (x->domain_bounds[0], 0.0);
    EXPECT_EQ (x->domain_bounds[1], 0.0);
    // More than two numbers are an error the caller gets to see, not a value cut to fit.
    EXPECT_EQ (setAttribute ("domain_bounds", { floatAtom (1), floatAtom (2), floatAtom (3) }), MAX_ERR_GENERIC);
}

TEST_F (HostSettings, AutoUpdateFollowsItsPeriod)
{
    qor_object* o = makeObject();
    show (x, o);
    // 0 switches the drawing of changes off and is stored as it is. Other short periods are
    // raised: the 10 sent below becomes 40.
    send ("autoupdate", { longAtom (0) });
    EXPECT_EQ (x->autoupdate, 0.0f);
    // The box stops drawing changes, not hearing them.
    EXPECT_EQ (qor_object_listener_count (o), 1);
    send ("autoupdate", { longAtom (10) });
    EXPECT_EQ (x->autoupdate, 40.0f);
    EXPECT_EQ (qor_object_listener_count (o), 1);
    // The period is what the polling clock keeps: a change shows within it.
    qor_object_notify (o, qor_s_add);
    // The notification only marks the data as changed, and the polling clock clears the mark. The
    // wait must therefore not be shorter than the period of 40 set above.
    EXPECT_EQ (x->data_changed, 1);
    wait (40);
    EXPECT_EQ (x->data_changed, 0);
}

TEST_F (HostSettings, ForemostIsChosenOnTheMainThread)
{
    show (x, makeObject());
    show (x, makeObject());
    // Sent without send(), which would drain at once and hide that the choice is deferred: the
    // container still says 0 here and 1 after the drain. The index 1.9 is cut to 1. The temporary
    // vector lives until the call returns.
    typedmess (box(), gensym ("foremost"), 1, std::vector<t_atom> { floatAtom (1.9) }.data());
    EXPECT_EQ (c().getForemost(), 0);
    drain();
    EXPECT_EQ (c().getForemost(), 1);
    // With two views only 0 and 1 are valid. Other indexes are ignored, not moved to the nearest
    // view, so view 1 stays foremost.
    for (t_atom index : { longAtom (-1), longAtom (2), longAtom (INT64_MAX) })
    {
        send ("foremost", { index });
        EXPECT_EQ (c().getForemost(), 1);
    }
}

TEST_F (HostSettings, ForceRedrawMarksEveryViewChanged)
{
    TestView* first = show (x, makeObject());
    TestView* second = show (x, makeObject());
    send ("forceredraw");
    // The whole list is compared, so each view must be told exactly once, and with this type of
    // change.
    EXPECT_EQ (first->changes, std::vector<VopaTypes::change_type> { VopaTypes::change_other });
    EXPECT_EQ (second->changes, std::vector<VopaTypes::change_type> { VopaTypes::change_other });
}

TEST_F (HostSettings, AutoViewBoundsByNumberOrName)
{
    TestView* view = show (x, makeObject());
    send ("autoviewbounds", { longAtom (2) });
    EXPECT_EQ (view->getViewAutoBounds(), VopaTypes::autobounds_reminmax);
    send ("autoviewbounds", { symAtom ("meanstddev") });
    EXPECT_EQ (view->getViewAutoBounds(), VopaTypes::autobounds_meanstddev);
    // An unknown name switches the automatic bounds off. This differs from orientation and tool,
    // where an unknown word keeps the old setting.
    send ("autoviewbounds", { symAtom ("nonsense") });
    EXPECT_EQ (view->getViewAutoBounds(), VopaTypes::autobounds_off);
    sendOffMain ("autoviewbounds", { symAtom ("minmax") });
    EXPECT_EQ (view->getViewAutoBounds(), VopaTypes::autobounds_minmax);
    // As an attribute it is closed to the patch, open to code.
    send ("autoviewbounds", { longAtom (1), longAtom (2) });
    EXPECT_EQ (view->getViewAutoBounds(), VopaTypes::autobounds_minmax);
    EXPECT_FALSE (object_attr_usercanset (box(), gensym ("autoviewbounds")));
}

TEST_F (HostSettings, PersistenceTakesAnIntegerOnly)
{
    // Any non-zero integer would do for "on", and 5 shows that the record keeps it as 1.
    send ("persistence", { longAtom (5) });
    EXPECT_EQ (x->header.persistence, 1);
    // The atom's type decides, not its value: a fraction of 0 would have cleared the setting had
    // it been read. The integer 0 below does clear it, and the extra atom after it is ignored.
    send ("persistence", { floatAtom (0) });
    EXPECT_EQ (x->header.persistence, 1);
    send ("persistence", { longAtom (0), symAtom ("more") });
    EXPECT_EQ (x->header.persistence, 0);
}

// Values are read after sendOffMain has joined its thread and drained, so the checks do not race
// with the handlers. They show the final result, not the moment at which it was reached.
TEST_F (HostSettings, MessagesActingAtOnceWorkFromAnotherThread)
{
    sendOffMain ("orientation", { symAtom ("vertical") });
    EXPECT_TRUE (c().isVertical());
    sendOffMain ("opacity", { floatAtom (0.5) });
    EXPECT_FLOAT_EQ (c().getOpacity(), 0.5f);
    sendOffMain ("region", { longAtom (1), longAtom (3) });
    double start = 0, end = 0;
    c().getRegionSelectionBounds (&start, &end);
    EXPECT_EQ (end, 3.0);
    sendOffMain ("region", { symAtom ("color"), symAtom ("green") });
    EXPECT_EQ (c().getRegionSelectionColor(), juce::Colours::green);
    sendOffMain ("layout", { symAtom ("juxtaposed") });
    EXPECT_EQ (c().getLayout(), VopaTypes::layout_juxtaposed);
    sendOffMain ("tool", { symAtom ("lock") });
    EXPECT_EQ (c().getCurrentToolName(), VopaTypes::tool_lock);
    sendOffMain ("split", { symAtom ("color"), symAtom ("red") });
    EXPECT_EQ (x->split_color[0], 1.0);
}

TEST_F (HostSettings, StateNamesTheBoxAndItsContainerUntilTheBoxGoes)
{
    send ("state");
    // Stops the test here if the log is empty, as the next check reads its first line.
    ASSERT_EQ (lines().size(), 1u);
    char expected[128];
    // The text %p gives differs between platforms, so the expected name is built with the same
    // format at run time.
    std::snprintf (expected, sizeof (expected), "out _ZYL_%p _ZYL_%p", (void*) x, (void*) &c());
    EXPECT_EQ (lines()[0], expected);
    std::snprintf (expected, sizeof (expected), "_ZYL_%p", (void*) x);
    t_symbol* record = gensym (expected);
    std::snprintf (expected, sizeof (expected), "_ZYL_%p", (void*) &c());
    // Both symbols are looked up before the box is freed, because c() reads through x. The symbols
    // themselves outlive the box, so their s_thing can still be checked afterwards.
    t_symbol* container = gensym (expected);
    EXPECT_EQ ((void*) record->s_thing, (void*) x);
    EXPECT_EQ ((void*) container->s_thing, (void*) &c());
    freeBox (x);
    EXPECT_EQ (record->s_thing, nullptr);
    EXPECT_EQ (container->s_thing, nullptr);
}

TEST_F (HostSettings, StateOfAnotherBoxIsLeftBound)
{
    send ("state");
    zyleditor* other = makeBox();
    char name[64];
    std::snprintf (name, sizeof (name), "_ZYL_%p", (void*) x);
    t_symbol* record = gensym (name);
    // The freed box never had a "state" message. Freeing it must leave the name bound to x alone.
    freeBox (other);
    EXPECT_EQ ((void*) record->s_thing, (void*) x);
}

//==================================================================================================
// The inlet, typed by the library's class descriptor.

namespace
{
// Gives a minimal class that carries only a name and an inlet kind, such as "kind3" for 3. The map
// keeps one class per kind, and its entries do not move when others are added, so the returned
// pointers stay valid for later tests.
qor_class* kindClass (long kind)
{
    static std::map<long, qor_class> classes;
    qor_class& k = classes[kind];
    k.name = gensym (("kind" + std::to_string (kind)).c_str());
    k.inlet_kind = kind;
    return &k;
}
} // namespace

TEST_F (HostSettings, InletsPastTheLastAreTypedAsTheLastAndListsSpreadFromTheRight)
{
    // The test changes a copy, as the registered descriptor also describes other boxes. The copy
    // lives on the stack, so the box must get its registered one back before the test ends.
    zylext_class descriptor = *x->header.descr;
    zylext_class* registered = x->header.descr;
    descriptor.inlet_count = 2;
    descriptor.inlets[0].cls = kindClass (3);
    descriptor.inlets[1].cls = kindClass (0);
    x->header.descr = &descriptor;
    // Inlet 5 lies past the two inlets and takes the type of inlet 1. The wording proves it: kind
    // 3 on inlet 0 would have added "(symbol required)". The error still names the inlet that was
    // used.
    zyleditor_inlet (x, 5, 1, std::vector<t_atom> { longAtom (1) }.data());
    EXPECT_EQ (lines(), std::vector<std::string> { "error inlet 5: doesn't understand number" });

    descriptor.list_mode = 1;
    const int instanceInlets = x->header.inlet_count;
    // The box's own inlet count has to match the descriptor for the list to spread over two
    // inlets. It is put back below, before the box is freed.
    x->header.inlet_count = 2;
    lines().clear();
    send ("list", { longAtom (1), longAtom (2), longAtom (3) });
    // Inlet 1 is served before inlet 0, so the order of the lines matters. The third number has no
    // inlet and is dropped without an error.
    EXPECT_EQ (lines(), (std::vector<std::string> { "error inlet 1: doesn't understand number",
                                                    "error inlet 0: doesn't understand number (symbol required)" }));
    x->header.inlet_count = instanceInlets;
    x->header.descr = registered;
}

TEST_F (HostSettings, InletKindsWithoutALibraryClassHere)
{
    qor_object* a = makeObject();
    qor_object* b = makeObject();
    const t_atom objects[] = { objectAtom (a), objectAtom (b) };
    struct Case
    {
        long kind;
        // How many of the two objects are passed; 0 tests the empty message.
        long argc;
        int views;
        std::vector<std::string> errors;
    };
    // Kinds 4 and 5 take nothing, silently; 6 takes one atom of any kind; 7 and 8 the whole list.
    const Case cases[] = {
        { 4, 2, 0, {} },
        { 5, 1, 0, {} },
        { 6, 0, 0, { "error inlet 0: argument missing" } },
        { 6, 2, 1, {} },
        { 7, 2, 2, {} },
        { 8, 2, 2, {} },
    };
    zylext_class descriptor = *x->header.descr;
    zylext_class* registered = x->header.descr;
    x->header.descr = &descriptor;
    for (const Case& k : cases)
    {
        // Adds the kind to any failure in this round, as the checks are the same for every row.
        SCOPED_TRACE (k.kind);
        descriptor.inlets[0].cls = kindClass (k.kind);
        lines().clear();
        std::vector<t_atom> atoms (objects, objects + k.argc);
        zyleditor_inlet (x, 0, k.argc, atoms.data());
        drain();
        std::vector<std::string> errors;
        // Keeps the lines that begin with "error", so other output does not disturb the
        // comparison.
        std::copy_if (lines().begin(), lines().end(), std::back_inserter (errors),
                      [] (const std::string& line) { return line.rfind ("error", 0) == 0; });
        EXPECT_EQ (errors, k.errors);
        EXPECT_EQ (c().getNumViews(), k.views);
        // Empties the box, as each row counts its views from zero.
        zyleditor_clear (x, 0, nullptr);
    }
    x->header.descr = registered;
    // Both objects were shown several times. A count of 1 means that the box has given back every
    // reference it took and only the test's own is left.
    EXPECT_EQ (refs (a), 1);
    EXPECT_EQ (refs (b), 1);
}
