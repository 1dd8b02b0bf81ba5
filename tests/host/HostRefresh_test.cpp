// Data changes, polling, resizing and the refreshes they lead to.
#include "host/HostFixture.h"

#include "qor_ext.h"

#include <thread>

using namespace hosttest;

// The tests drive a box through time with wait and look at three traces: the change kind pending
// for each view index, the changes a view has received, and whether a redraw was asked. The exact
// waits matter, because several tests check the moment just before something is due.
struct HostRefresh : HostFixture
{
    zyleditor* x = nullptr;

    // The first paint gives the box its surface. Tests that compare surfaces or sizes before
    // painting themselves rely on it.
    void SetUp() override
    {
        x = makeBox ({ longAtom (0), longAtom (0), longAtom (200), longAtom (100) });
        paint (x);
    }

    /** Lets the first fitting of the tree to the box and the polls after it come and go; a test then
        starts 80 ms before a poll, with nothing recorded. */
    void settle (TestView* view)
    {
        wait (400);
        // Called for its side effect: asking also clears the request, so a later call reports only
        // what came after this point.
        redrawAsked (x);
        view->changes.clear();
    }

    // Zero stands for no surface, so a size check fails cleanly and does not read a null pointer.
    static int surfaceWidth (zyleditor* b) { return b->surface ? jgraphics_image_surface_get_width (b->surface) : 0; }
    static int surfaceHeight (zyleditor* b) { return b->surface ? jgraphics_image_surface_get_height (b->surface) : 0; }

    // Only tells the box its new rectangle; nothing is painted here, which lets a test look at the
    // state between the resize and the paint.
    void resize (double w, double h)
    {
        t_rect r { 0, 0, w, h };
        jbox_set_patching_rect (&x->header.box.b_ob, &r);
    }
};

TEST_F (HostRefresh, ListenerRecordsTheChangeForEveryViewThatShowsTheObject)
{
    qor_object* a = makeObject();
    qor_object* b = makeObject();
    qor_object* innerObject = makeObject();
    qor_object* elsewhere = makeObject();
    // Object a is shown by views 0 and 2 and b by view 1, so one change of a must be recorded
    // twice and skip the view between.
    show (x, a);
    TestView* second = show (x, b);
    show (x, a);
    // A view inside view 1, not one of the container's own. The objects are published again
    // because it was attached after view 1 was shown; a change of its object then counts for index
    // 1.
    TestView inner (containerOf (x), x->container, innerObject);
    second->inner = &inner;
    x->container->publishViewObjects();
    // These two objects were not handed to show, so the box is made their listener by hand, and
    // taken off again at the end.
    qor_object_add_listener (innerObject, x, editor_callback);
    qor_object_add_listener (elsewhere, x, editor_callback);

    // The four named changes have numbers of their own, and a name that is none of them, here
    // "moved", is recorded as 5.
    const std::pair<t_symbol*, int> kinds[] = { { qor_s_append, 1 }, { qor_s_add, 2 },     { qor_s_remove, 3 },
                                                { qor_s_replace, 4 }, { gensym ("moved"), 5 } };
    for (auto [change, kind] : kinds)
    {
        // Pending kinds combine until they are taken, so both are cleared to see each kind alone.
        // Index 1 is left as it is, since it must stay 0 throughout.
        x->change_kind[0] = x->change_kind[2] = 0;
        qor_object_notify (a, change);
        EXPECT_EQ (pendingKind (x, 0), kind);
        EXPECT_EQ (pendingKind (x, 2), kind);
        EXPECT_EQ (pendingKind (x, 1), 0);
    }
    qor_object_notify (innerObject, qor_s_add);
    EXPECT_EQ (pendingKind (x, 1), VopaTypes::change_add);
    // A selector and atoms of another form are a change of another kind.
    t_atom two[] = { symAtom ("add"), longAtom (1) };
    // Index 1 still holds the add of the inner object from above, which would hide what this call
    // records.
    x->change_kind[1] = 0;
    editor_callback (b, x, qor_s_add, 2, two);
    EXPECT_EQ (pendingKind (x, 1), VopaTypes::change_other);

    // An object that no view shows has no index to record a kind under, but its change must still
    // mark the data as changed and ask for a refresh.
    x->refresh_pending = 0;
    x->data_changed = 0;
    qor_object_notify (elsewhere, qor_s_add);
    EXPECT_EQ (x->refresh_pending, 1);
    EXPECT_EQ (x->data_changed, 1);
    qor_object_remove_listener (innerObject, x);
    qor_object_remove_listener (elsewhere, x);
    // The inner view is a local of this test, while the view pointing to it belongs to the box,
    // which outlives it.
    second->inner = nullptr;
}

TEST_F (HostRefresh, ChangesWithinOnePeriodMakeOneRefresh)
{
    TestView* view = show (x, makeObject());
    settle (view);
    // Four changes before the next poll reach the view as a single entry, replace, and no redraw
    // is asked until that poll.
    for (t_symbol* change : { qor_s_add, qor_s_remove, qor_s_append, qor_s_replace })
        qor_object_notify (static_cast<qor_object*> (view->getObject()), change);
    EXPECT_FALSE (redrawAsked (x));
    // The poll is due 80 ms after settle, so 120 ms takes the test past it with 40 ms to spare.
    wait (120);
    EXPECT_EQ (view->changes, std::vector<VopaTypes::change_type> { VopaTypes::change_replace });
    EXPECT_TRUE (redrawAsked (x));
    EXPECT_EQ (pendingKind (x, 0), 0);

    // A poll with nothing recorded leaves the box as it is.
    wait (240);
    EXPECT_FALSE (redrawAsked (x));
    EXPECT_EQ (view->changes.size(), 1u);
}

TEST_F (HostRefresh, ValuesWrittenReachTheViewWithTheirRowsWhenEveryChangeToldThem)
{
    TestView* view = show (x, makeObject());
    auto* object = static_cast<qor_object*> (view->getObject());
    // The kind first, then the first and last row written.
    const std::vector<t_atom> rows5to9 { symAtom ("other"), longAtom (5), longAtom (9) };
    struct Case
    {
        const char* what;
        std::vector<std::vector<t_atom>> changes;
        std::vector<std::pair<int, int>> told; // empty: measured whole
        VopaTypes::change_type kind;
    };
    // Rows survive only if each change in the period told them. The union is one span: 5 to 9 and
    // 20 to 30 give 5 to 30, with the untouched rows 10 to 19 inside. One change without rows
    // makes the view measure everything. Unusable rows (reversed or negative) are dropped but the
    // change itself still arrives, and rows given with "add" turn it into change_other.
    const Case cases[] = {
        { "one write", { rows5to9 }, { { 5, 9 } }, VopaTypes::change_other },
        { "two writes, their union", { rows5to9, { symAtom ("other"), longAtom (20), longAtom (30) } }, { { 5, 30 } },
          VopaTypes::change_other },
        { "and a change without rows", { rows5to9, { symAtom ("other") } }, {}, VopaTypes::change_other },
        { "and an append", { rows5to9, { symAtom ("append") } }, {}, VopaTypes::change_other },
        { "and a removal", { rows5to9, { symAtom ("remove") } }, {}, VopaTypes::change_remove },
        { "rows the wrong way round", { { symAtom ("other"), longAtom (9), longAtom (5) } }, {}, VopaTypes::change_other },
        { "a negative row", { { symAtom ("other"), longAtom (-1), longAtom (5) } }, {}, VopaTypes::change_other },
        { "rows of another kind of change", { { symAtom ("add"), longAtom (1), longAtom (2) } }, {},
          VopaTypes::change_other },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        settle (view);
        // settle clears the recorded changes but not the rows, which would otherwise carry over
        // from the case before.
        view->writtenRows.clear();
        for (auto atoms : c.changes)
            editor_callback (object, x, qor_s_changed, (long) atoms.size(), atoms.data());
        wait (120);
        EXPECT_EQ (view->changes, std::vector<VopaTypes::change_type> { c.kind });
        EXPECT_EQ (view->writtenRows, c.told);
    }
}

TEST_F (HostRefresh, PollingStopsAtZeroAndComesBackAfterAMouseAction)
{
    TestView* view = show (x, makeObject());
    auto* object = static_cast<qor_object*> (view->getObject());
    settle (view);
    // Written straight to the field, so the poll already scheduled still comes once, finds 0 and
    // does not schedule another.
    x->autoupdate = 0;
    wait (120); // the poll that was due, which does not come again
    qor_object_notify (object, qor_s_add);
    wait (1000);
    EXPECT_TRUE (view->changes.empty());

    // A mouse or key action refreshes at once and polls again a full period later.
    x->autoupdate = 50;
    // Runs what a mouse action queues. The add that has been waiting since polling stopped is
    // delivered here, with no poll involved.
    qelem_set (x->mouse_qelem);
    drain();
    EXPECT_EQ (view->changes, std::vector<VopaTypes::change_type> { VopaTypes::change_add });
    qor_object_notify (object, qor_s_remove);
    // 49 ms is one short of the new period of 50, counted from the action. The removal is still
    // waiting then and arrives with the next millisecond.
    wait (49);
    EXPECT_EQ (view->changes.size(), 1u);
    wait (1);
    EXPECT_EQ (view->changes.back(), VopaTypes::change_remove);
}

TEST_F (HostRefresh, WithAutoUpdateOffChangesReachTheViewsBeforeAUserActionAndDrawNothing)
{
    TestView* view = show (x, makeObject());
    auto* object = static_cast<qor_object*> (view->getObject());
    settle (view);
    zyleditor_set_autoupdate (x, 0.0);
    // The box goes on listening with updates off; otherwise the removal below would go unrecorded
    // and there would be nothing to hand over before the action.
    EXPECT_EQ (qor_object_listener_count (object), 1);
    qor_object_notify (object, qor_s_remove);
    wait (1000);
    EXPECT_TRUE (view->changes.empty());
    EXPECT_FALSE (redrawAsked (x));

    // The removal reaches the view before the action does, so the action never meets what moved;
    // handing it over draws nothing.
    zyleditor_mousemove (x, nullptr, { 10, 10 }, 0);
    EXPECT_EQ (view->changes, std::vector<VopaTypes::change_type> { VopaTypes::change_remove });
    EXPECT_FALSE (redrawAsked (x));
}

TEST_F (HostRefresh, ResizingRendersAtThePaintAndMarksTheViewsChangedOnceAfterwards)
{
    TestView* view = show (x, makeObject());
    settle (view);
    // The picture is 2 pixels smaller than the box in each direction: 200 by 100 gives 198 by 98.
    EXPECT_EQ (surfaceWidth (x), 198);
    EXPECT_EQ (surfaceHeight (x), 98);

    // Told its new size, the box renders its picture only when it is painted.
    resize (300, 150);
    EXPECT_EQ (surfaceWidth (x), 198);
    paint (x);
    EXPECT_EQ (surfaceWidth (x), 298);
    EXPECT_EQ (surfaceHeight (x), 148);
    paint (x);
    EXPECT_EQ (surfaceWidth (x), 298);
    wait (200);
    resize (320, 160);
    paint (x);
    EXPECT_EQ (surfaceWidth (x), 318);
    // The 250 ms of quiet start again at the second resize. By now 449 ms have passed since the
    // first one, and the views must still have been told nothing.
    wait (249);
    EXPECT_TRUE (view->changes.empty());
    // One more millisecond completes the 250, and 120 leave room for the poll that delivers the
    // change.
    wait (1 + 120);
    EXPECT_EQ (view->changes, std::vector<VopaTypes::change_type> { VopaTypes::change_other });
    wait (500);
    EXPECT_EQ (view->changes.size(), 1u);

    // Settled with no paint between: the poll renders the picture at the new size.
    resize (250, 120);
    wait (250 + 120);
    EXPECT_EQ (surfaceWidth (x), 248);
    EXPECT_EQ (surfaceHeight (x), 118);
}

TEST_F (HostRefresh, BoxWithoutAreaKeepsItsLastPicture)
{
    t_jsurface* before = x->surface;
    ASSERT_NE (before, nullptr);
    // A width of 2 leaves 2 - 2 = 0 for the picture. The container does shrink to 0, but the
    // surface stays the very same one, still 198 wide.
    resize (2, 50);
    paint (x);
    EXPECT_EQ (x->surface, before);
    EXPECT_EQ (surfaceWidth (x), 198);
    EXPECT_EQ (x->container->getWidth(), 0);
}

TEST_F (HostRefresh, NoChangeMadeOnAnotherThreadIsLost)
{
    TestView* view = show (x, makeObject());
    auto* object = static_cast<qor_object*> (view->getObject());
    settle (view);
    // Written by the editing thread and read by this one, hence atomic.
    std::atomic<bool> done { false };
    std::thread editor ([&]
    {
        // The count is even, so the last change, at i = 1999, is a removal. That is what the view
        // has to end on.
        for (int i = 0; i < 2000; ++i)
            qor_object_notify (object, i % 2 == 0 ? qor_s_add : qor_s_remove);
        done = true;
    });
    // Keeps the polls running on this thread while the other one records changes, so that taking
    // and recording overlap.
    while (! done)
        wait (120);
    editor.join();
    // Read after the join, when no new change can be made. At most one recorded change is still
    // waiting, which is why one more entry is allowed at the end.
    const size_t seen = view->changes.size();
    wait (120);
    // The last change reaches the view by the next poll after it, whenever it came.
    ASSERT_GT (view->changes.size(), 0u);
    EXPECT_EQ (view->changes.back(), VopaTypes::change_remove);
    wait (120);
    EXPECT_LE (view->changes.size(), seen + 1);
}

TEST_F (HostRefresh, AViewNamedAfterItsObjectFollowsTheObjectsNameAtTheNextPoll)
{
    qor_object* first = makeObject();
    qor_object* second = makeObject();
    t_symbol* name = gensym ("renamed_in_host_refresh");
    qor_object_bind_name (first, name);
    TestView* named = show (x, first);
    TestView* chosen = show (x, first);
    // Both views start out named after the object; the second is then given a name through
    // setViewName, which the poll must not overwrite.
    containerOf (x).changeViewName (0, zyleditor_view_name (first));
    containerOf (x).changeViewName (1, zyleditor_view_name (first));
    containerOf (x).setViewName (1, "chosen");
    settle (named);

    // The name goes to another object: the shown one is unnamed now, known by its identifier.
    qor_object_bind_name (second, name);
    const juce::String identifier = zyleditor_view_name (first);
    // If the object still went by its old name, the checks below would pass without any renaming.
    ASSERT_NE (identifier, "bpf:renamed_in_host_refresh");
    wait (120);
    EXPECT_EQ (named->getViewName(), identifier);
    // The tab has to follow along with the view, or the two would show different names.
    EXPECT_EQ (containerOf (x).getTabName (0), identifier);
    EXPECT_EQ (chosen->getViewName(), "chosen") << "a name the patch gave stays";
    EXPECT_TRUE (redrawAsked (x));
    EXPECT_TRUE (named->changes.empty()) << "the data did not change";

    // Once the name has been taken over, further polls find nothing new and must not ask for a
    // redraw again.
    wait (240);
    EXPECT_FALSE (redrawAsked (x));
}

TEST_F (HostRefresh, ThePatcherPaintsOverTheBoxsKeptPictureWhileItsSizeHolds)
{
    show (x, makeObject());
    paint (x);
    cairo_surface_t* picture = maxhost_box_picture (&x->header.box.b_ob);
    ASSERT_NE (picture, nullptr);
    // Cairo may still hold drawing back; flushing comes before the pixels are read directly.
    cairo_surface_flush (picture);
    const auto bytesOf = [] (cairo_surface_t* s)
    {
        const auto* data = cairo_image_surface_get_data (s);
        return std::vector<unsigned char> (data, data + cairo_image_surface_get_stride (s) * cairo_image_surface_get_height (s));
    };
    const auto first = bytesOf (picture);

    // Painted again over itself: the same bytes, not the box's translucent pixels blended twice.
    paint (x);
    // The same pointer shows that the picture was kept and painted over, not replaced by a new one
    // with equal bytes.
    EXPECT_EQ (maxhost_box_picture (&x->header.box.b_ob), picture);
    cairo_surface_flush (picture);
    EXPECT_EQ (bytesOf (picture), first);

    resize (300, 150);
    paint (x);
    // The patcher's picture covers the whole box, 300 wide, not the 298 of the box's own surface.
    EXPECT_EQ (cairo_image_surface_get_width (maxhost_box_picture (&x->header.box.b_ob)), 300);
}

TEST_F (HostRefresh, ABoxMadeLargerAndBackPaintsWhatABoxMadeAtItsSizePaints)
{
    // Both the box's picture and the patcher's keep their pixels from size to size.
    qor_object* data = makeObject();
    showAs (x, data, "bpf");
    // Copies the visible part of each row only, at 4 bytes a pixel. The bytes between the row's
    // end and the stride are no part of the picture and may differ between two surfaces of equal
    // size.
    const auto bytesOf = [] (cairo_surface_t* s)
    {
        cairo_surface_flush (s);
        const auto* pixels = cairo_image_surface_get_data (s);
        const int rowBytes = cairo_image_surface_get_width (s) * 4, stride = cairo_image_surface_get_stride (s);
        std::vector<unsigned char> bytes;
        for (int y = 0; y < cairo_image_surface_get_height (s); ++y)
            bytes.insert (bytes.end(), pixels + y * stride, pixels + y * stride + rowBytes);
        return bytes;
    };
    // The wait outlasts the 250 ms after a resize and the poll that follows, so the second paint
    // shows the settled state and not a passing one.
    const auto settledAt = [&] (zyleditor* box, double w, double h)
    {
        t_rect r { 0, 0, w, h };
        jbox_set_patching_rect (&box->header.box.b_ob, &r);
        paint (box);
        wait (400);
        paint (box);
        return bytesOf (maxhost_box_picture (&box->header.box.b_ob));
    };
    // First larger, then smaller than the final 300 by 200, so pixels left over from either size
    // would show up in the comparison with the new box.
    settledAt (x, 400, 300);
    settledAt (x, 150, 80);
    // A picture someone holds keeps its bytes while the box is painted at another size.
    cairo_surface_t* held = cairo_surface_reference (maxhost_box_picture (&x->header.box.b_ob));
    const auto heldBytes = bytesOf (held);
    const auto resized = settledAt (x, 300, 200);
    EXPECT_EQ (bytesOf (held), heldBytes);
    cairo_surface_destroy (held);

    // Made at the final size with the same data and the same paint, wait, paint, so that only the
    // history of sizes differs between the two boxes.
    zyleditor* fresh = makeBox ({ longAtom (0), longAtom (0), longAtom (300), longAtom (200) });
    showAs (fresh, data, "bpf");
    paint (fresh);
    wait (400);
    paint (fresh);
    EXPECT_EQ (resized, bytesOf (maxhost_box_picture (&fresh->header.box.b_ob)));
    EXPECT_EQ (cairo_image_surface_get_width (maxhost_box_picture (&x->header.box.b_ob)), 300);
}
