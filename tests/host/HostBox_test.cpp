// The box's life: its defaults as the container shows them, box arguments, a box made without its
// dictionary, freeing, and the closing of the patcher views that show it.
#include "host/HostFixture.h"

#include <atomic>
#include <thread>

using namespace hosttest;

namespace
{
// The quit tasks end the external's use of JUCE after the last test.
struct QuitTasks : ::testing::Environment
{
    // GoogleTest runs this once, after the last test of the whole program, not after each test.
    // When the external was not loaded there is no quit to give it, so the call is skipped.
    void TearDown() override
    {
        if (externalLoaded())
            maxhost_quit();
    }
};
// The variable is there for its initialiser, which registers the environment before main runs the
// tests. GoogleTest takes ownership of the pointer and deletes it, so it must not be deleted here.
const auto* const quitTasks = ::testing::AddGlobalTestEnvironment (new QuitTasks);

/** A patcher view of its own, as a second window on the patcher would be. */
t_object* makePatcherView()
{
    // The caller owns the view. Freeing it with object_free stands for closing the window, which
    // is how the tests of the closing use it.
    return static_cast<t_object*> (object_alloc (class_findbyname (gensym ("nobox"), gensym ("patcherview"))));
}

t_rect patchingRect (zyleditor* x)
{
    t_rect r {};
    jbox_get_patching_rect (&x->header.box.b_ob, &r);
    return r;
}
} // namespace

struct HostBox : HostFixture
{
};

// Nothing is painted or set between making the box and these checks, so each value comes from the
// making alone.
TEST_F (HostBox, NewBoxShowsTheRecordDefaultsInItsContainer)
{
    zyleditor* x = makeBox();
    ASSERT_NE (x, nullptr);
    auto& c = containerOf (x);

    // The container's own construction shows both rulers and a black region; the box's defaults win.
    EXPECT_FALSE (c.isRangeRulerVisible());
    EXPECT_FALSE (c.domainRulerVisible);
    // The components are the record's fractions scaled to bytes: 0.8 * 255 = 204, and 0.7 * 255 =
    // 178.5, which arrives as 178.
    EXPECT_EQ (c.getRegionSelectionColor(), juce::Colour (204, 178, 178));
    EXPECT_EQ (c.rangeRulerSize, 30);
    EXPECT_EQ (c.domainRulerSize, 15);
    EXPECT_TRUE (c.domainRulerOnTop);
    EXPECT_EQ (c.getDomainRulerBackground(), juce::Colours::white);
    EXPECT_EQ (c.getDomainRulerForeground(), juce::Colours::black);
    EXPECT_EQ (c.toolbarVisibility, VopaTypes::toolbar_visible);
    EXPECT_EQ (c.toolbarPosition, VopaTypes::position_bottom);
    EXPECT_EQ (c.toolbarSize, 30);
    EXPECT_TRUE (c.tabsVisible);
    EXPECT_EQ (c.tabsSize, 20);
    EXPECT_TRUE (c.domainScrollbarVisible);
    EXPECT_EQ (c.domainScrollbarSize, 10);

    EXPECT_EQ (x->autoupdate, 120.0f);
    // The record holds doubles that came through a float. 0.8f widened is about 0.80000001, so a
    // comparison with the double 0.8 would fail.
    EXPECT_EQ (x->region_color[0], (double) 0.8f);
    EXPECT_EQ (x->region_color[1], (double) 0.7f);
    EXPECT_EQ (x->cursor_position, -1.0f);
    // In Max the first inlet pointer names the object that takes the inlet's messages, here the
    // box itself.
    EXPECT_EQ ((void*) x->header.box.b_firstin, (void*) x);
    EXPECT_EQ (x->content_count, 0);
    EXPECT_EQ (x->header.persistence, 0);
}

TEST_F (HostBox, TheClassAndTheBoxGiveThePatcherTheirFlags)
{
    zyleditor* x = makeBox();
    ASSERT_NE (x, nullptr);
    t_class* c = maxhost_external_class (gensym ("zyl.editor"));
    ASSERT_NE (c, nullptr);
    // Just this bit is tested, so other class flags may change without failing here. The two box
    // flag words below are compared whole.
    EXPECT_EQ (c->c_flags & 4, 4); // instances get their box dictionary
    EXPECT_EQ (maxhost_class_box_flags (c), 0x80000);
    // Not JBOX_MOUSEDRAGDELTA: drags arrive as "mousedrag" until a ruler asks for deltas.
    EXPECT_EQ (maxhost_box_flags (&x->header.box.b_ob), 0x1014D);
}

// A rectangle is taken only when all four numbers are there. Three numbers, or a symbol in fourth
// place, leave the whole default of 0, 0, 256, 128 instead of a partly filled one.
TEST_F (HostBox, BoxArgumentsSetThePatchingRectangleAndPersistence)
{
    struct Case
    {
        std::vector<t_atom> args;
        t_rect rect;
        t_atom_long persistence; // -1: none given
    };
    const Case cases[] = {
        { { longAtom (10), longAtom (20), longAtom (300), longAtom (200) }, { 10, 20, 300, 200 }, -1 },
        { { longAtom (10), longAtom (20), floatAtom (300), longAtom (200), longAtom (1) }, { 10, 20, 300, 200 }, 1 },
        // A float persistence is truncated toward zero.
        { { longAtom (10), longAtom (20), longAtom (300), longAtom (200), floatAtom (2.7) }, { 10, 20, 300, 200 }, 2 },
        { { longAtom (10), longAtom (20), longAtom (300), longAtom (200), symAtom ("x") }, { 10, 20, 300, 200 }, -1 },
        { { longAtom (1), longAtom (2), longAtom (3), symAtom ("x") }, { 0, 0, 256, 128 }, -1 },
        { { longAtom (1), longAtom (2), longAtom (3) }, { 0, 0, 256, 128 }, -1 },
    };
    // Each case goes two ways: straight into a dictionary, to see what the arguments write, and
    // then through the making of a box, to see what the box takes from it.
    for (const Case& c : cases)
    {
        t_dictionary* d = dictionary_new();
        auto args = c.args;
        EXPECT_EQ (zyleditor_stdargs (d, gensym ("zyl.editor"), (long) args.size(), args.data()), 0);
        // Starting at -1 tells a missing key from a stored 0, because the lookup leaves the
        // variable as it was when nothing was written.
        t_atom_long persistence = -1;
        dictionary_getlong (d, gensym ("persistence"), &persistence);
        EXPECT_EQ (persistence, c.persistence);
        object_free (d);

        zyleditor* x = makeBox (c.args);
        ASSERT_NE (x, nullptr);
        const t_rect r = patchingRect (x);
        EXPECT_EQ (r.x, c.rect.x);
        EXPECT_EQ (r.y, c.rect.y);
        EXPECT_EQ (r.width, c.rect.width);
        EXPECT_EQ (r.height, c.rect.height);
        // The box is asked only whether persistence is on: a missing one (-1) and 0 count as off,
        // and both 1 and the truncated 2 count as on.
        EXPECT_EQ (x->header.persistence != 0, c.persistence > 0);
        freeBox (x);
    }
}

// Without a dictionary the record has no container. Each entry point called here must therefore
// return before it reaches through that pointer, and must post nothing to the console.
TEST_F (HostBox, RecordMadeWithoutItsDictionaryIsLeftAloneUntilFreed)
{
    auto* x = static_cast<zyleditor*> (object_new_typed (nullptr, gensym ("zyl.editor"), 0, nullptr));
    ASSERT_NE (x, nullptr);
    EXPECT_EQ (x->container, nullptr);
    zyleditor_paint (x, maxhost_patcher_view());
    zyleditor_mousedown (x, nullptr, { 5, 5 }, 0);
    EXPECT_EQ (zyleditor_key (x, nullptr, 65, 0, 65), 0);
    zyleditor_notify (x, nullptr, gensym ("free"), x, nullptr);
    editor_callback (nullptr, x, nullptr, 0, nullptr);
    zyleditor_refresh (x);
    // Draining after the free also runs whatever the calls above might have deferred, so work left
    // behind for the freed record would show here.
    object_free (x);
    drain();
    EXPECT_TRUE (lines().empty());
}

// The test holds one reference to each object and every showing adds two. Here a is shown twice, 1
// + 2 * 2 = 5, and b once, 1 + 2 = 3.
TEST_F (HostBox, FreeingGivesBackBothReferencesOfEveryShownObject)
{
    zyleditor* x = makeBox();
    qor_object* a = makeObject();
    qor_object* b = makeObject();
    show (x, a);
    show (x, b);
    show (x, a);
    EXPECT_EQ (refs (a), 5);
    EXPECT_EQ (refs (b), 3);

    freeBox (x);
    EXPECT_EQ (refs (a), 1);
    EXPECT_EQ (refs (b), 1);
    EXPECT_EQ (qor_object_listener_count (a), 0);
    EXPECT_EQ (qor_object_listener_count (b), 0);
}

TEST_F (HostBox, FreeingDestroysAnObjectNothingElseHolds)
{
    zyleditor* x = makeBox();
    // Created directly and not through makeObject, so the test keeps no reference. Both counted
    // below belong to the box, and the object dies with them.
    qor_object* o = qor_object_create (bpf_class, 0, nullptr);
    show (x, o);
    EXPECT_EQ (refs (o), 2);
    freeBox (x);
    EXPECT_FALSE (qor_object_is_live (o));
}

TEST_F (HostBox, ChangesOnAnotherThreadWhileTheBoxGoesReachNothingFreed)
{
    zyleditor* x = makeBox();
    qor_object* o = makeObject();
    show (x, o);
    std::atomic<bool> stop { false };
    std::atomic<int> sent { 0 };
    // The thread notifies without pause, so the box is freed while changes are arriving. The
    // object itself outlives the thread because the test holds a reference.
    std::thread editor ([&]
    {
        while (! stop)
        {
            qor_object_notify (o, qor_s_add);
            ++sent;
        }
    });
    // Waiting for the first hundred makes sure the thread is running before the box goes;
    // otherwise the free could be over before any change was sent.
    while (sent < 100)
        std::this_thread::yield();
    freeBox (x);
    const int atFree = sent;
    // A hundred more notifications after the free give a listener left behind the chance to touch
    // the freed box. The join comes before the counts are read, so nothing changes them meanwhile.
    while (sent < atFree + 100)
        std::this_thread::yield();
    stop = true;
    editor.join();
    EXPECT_EQ (qor_object_listener_count (o), 0);
    EXPECT_EQ (refs (o), 1);
}

TEST_F (HostBox, ClosingTheLastPatcherViewClearsTheContent)
{
    zyleditor* x = makeBox();
    qor_object* o = makeObject();
    show (x, o);
    t_object* first = makePatcherView();
    t_object* second = makePatcherView();
    // Painting is what makes the box note a patcher view in its list; making the view alone does
    // not tell the box about it.
    zyleditor_paint (x, first);
    zyleditor_paint (x, second);
    EXPECT_EQ (linklist_getsize (x->patcher_views), 2);

    object_free (first);
    EXPECT_EQ (linklist_getsize (x->patcher_views), 1);
    EXPECT_EQ (containerOf (x).getNumViews(), 1);
    // One view takes two atoms of content, the object and its interface, so the count is still 2
    // while the second window is open.
    EXPECT_EQ (x->content_count, 2);

    object_free (second);
    EXPECT_EQ (linklist_getsize (x->patcher_views), 0);
    EXPECT_EQ (containerOf (x).getNumViews(), 0);
    EXPECT_EQ (x->content_count, 0);
    EXPECT_TRUE (x->container->interfaceSymbols.isEmpty());
    EXPECT_EQ (refs (o), 1);
    EXPECT_EQ (qor_object_listener_count (o), 0);
}

TEST_F (HostBox, BoxHearsItsOwnFreeingAndStopsPolling)
{
    zyleditor* x = makeBox();
    zyleditor_paint (x, maxhost_patcher_view());
    x->refresh_pending = 1;
    x->data_changed = 1;
    // The box is named as the sender of its own "free". Both marks set above must be dropped by
    // this, not just one of them.
    zyleditor_notify (x, gensym ("box"), gensym ("free"), x, nullptr);
    EXPECT_EQ (x->refresh_pending, 0);
    EXPECT_EQ (x->data_changed, 0);
    // No poll comes any more to refresh the box.
    redrawAsked (x);
    // A poll still running would find this mark during the wait and ask for a redraw.
    x->refresh_pending = 1;
    wait (1000);
    EXPECT_FALSE (redrawAsked (x));
}
