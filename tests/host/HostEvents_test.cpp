// The patcher's mouse and key events through the box: what reaches the container, and the refresh
// that follows an action that changed something.
#include "host/HostFixture.h"

using namespace hosttest;

// Drives the box's mouse, wheel and key entry points directly and checks what the view is told,
// what is reported, and whether a redraw is asked for. SetUp paints, lets the clock run on, then
// empties the change list, the redraw request and the recorded lines, so a test sees just what its
// own events cause.
struct HostEvents : HostFixture
{
    zyleditor* x = nullptr;
    TestView* view = nullptr;

    void SetUp() override
    {
        x = makeBox ({ longAtom (0), longAtom (0), longAtom (200), longAtom (100) });
        view = show (x, makeObject());
        paint (x);
        wait (400);
        view->changes.clear();
        redrawAsked (x);
        lines().clear();
    }
};

TEST_F (HostEvents, APressOnAViewRefreshesTheBoxAtOnce)
{
    zyleditor_mousedown (x, nullptr, { 50.7, 40.2 }, 0x10);
    // The press only queues the refresh; the redraw is asked for once the queue has been drained.
    EXPECT_FALSE (redrawAsked (x));
    drain();
    EXPECT_TRUE (redrawAsked (x));
    zyleditor_mouseup (x, nullptr, { 50, 40 }, 0x10);
    drain();

    // The refresh also applies what the data listener recorded meanwhile.
    qor_object_notify (static_cast<qor_object*> (view->getObject()), qor_s_add);
    zyleditor_mousedown (x, nullptr, { 50, 40 }, 0x10);
    drain();
    EXPECT_EQ (view->changes, std::vector<VopaTypes::change_type> { VopaTypes::change_add });
    zyleditor_mouseup (x, nullptr, { 50, 40 }, 0x10);
}

TEST_F (HostEvents, NothingChangedNothingRefreshed)
{
    zyleditor_mousemove (x, nullptr, { 5000, -3 }, 0);
    zyleditor_mousewheel (x, nullptr, { 1e300, -1e300 }, 0, 0.0, 0.0);
    drain();
    EXPECT_FALSE (redrawAsked (x));
}

TEST_F (HostEvents, KeysAndModifiersAreReportedInJuceTerms)
{
    containerOf (x).outputKeys = 1;
    // -9 is the up key. The word 2 | 1 | 8 holds shift, command and alt, each reported on its own
    // line before the key.
    EXPECT_EQ (zyleditor_key (x, nullptr, -9, 2 | 1 | 8, 0), 0);
    const std::string up = atomsText (1, std::vector<t_atom> { floatAtom (juce::KeyPress::upKey) }.data());
    EXPECT_EQ (lines(), (std::vector<std::string> { "out key command down", "out key alt down", "out key shift down",
                                                    "out key " + up }));
    drain();
    EXPECT_TRUE (redrawAsked (x));
}
