// The box's properties handed to its container: domain, layout, tool, the data listeners, the chrome,
// and the change kinds recorded for the views.
#include "host/HostFixture.h"

#include <climits>
#include <cmath>

using namespace hosttest;

// Hands properties to the container of a painted box and reads back the container, the record and
// what the views were told. Domain, layout and tool come as arguments, while the chrome setters
// get a keyword and take the value from the record, which must be filled first. The container's
// domain also flows back into the record. Data changes take another way: they are recorded for
// each view and merged until objectChanged hands them over and clears them.
struct HostProperties : HostFixture
{
    zyleditor* x = nullptr;
    VopaEditorContainer* vc = nullptr;

    void SetUp() override
    {
        x = makeBox ({ longAtom (0), longAtom (0), longAtom (300), longAtom (150) });
        vc = x->container;
        paint (x);
    }

    EditorContainer& c() { return containerOf (x); }

    // The result is 1 for a keyword that was handled, -1 for a known one without a usable number,
    // and 0 for an unknown one.
    int domain (const char* keyword, std::vector<t_atom> args = {})
    {
        return vc->setDomain (gensym (keyword), (int) args.size(), args.data());
    }
};

TEST_F (HostProperties, DomainKeywords)
{
    show (x, makeObject());
    struct Case
    {
        const char* keyword;
        std::vector<t_atom> args;
        int result;
        double min, max;
    };
    // A second number after "min" is a width: 100 and 50 give 100 to 150. Ends in the wrong order
    // are swapped, so "max" -5 against a minimum of 0 gives -5 to 0. "bounds" with one number
    // moves the start and keeps the end.
    const Case cases[] = {
        { "min", { longAtom (100) }, 1, 100, 1000 },
        { "min", { longAtom (100), longAtom (50) }, 1, 100, 150 },
        { "max", { longAtom (-5) }, 1, -5, 0 },
        { "bounds", { floatAtom (10.5), floatAtom (20) }, 1, 10.5, 20 },
        { "bounds", { longAtom (300) }, 1, 300, 1000 },
        { "bounds", { longAtom (2000), longAtom (30) }, 1, 30, 2000 },
        // Equal ends change nothing and still succeed.
        { "bounds", { longAtom (10), longAtom (10) }, 1, 0, 1000 },
        // Values are taken at single precision; beyond it they change nothing.
        { "bounds", { floatAtom (0.1), floatAtom (20) }, 1, (double) 0.1f, 20 },
        { "bounds", { floatAtom (0.1), floatAtom (1e300) }, 1, 0, 1000 },
        { "min", {}, -1, 0, 1000 },
        { "max", { symAtom ("x") }, -1, 0, 1000 },
        { "sideways", { longAtom (1) }, 0, 0, 1000 },
    };
    for (const Case& k : cases)
    {
        // Each case starts from 0 to 1000, so a row expecting these bounds shows that nothing was
        // changed.
        c().setDomainBounds (0, 1000);
        auto args = k.args;
        EXPECT_EQ (domain (k.keyword, args), k.result) << k.keyword;
        EXPECT_EQ (c().getDomainMin(), k.min) << k.keyword;
        EXPECT_EQ (c().getDomainMax(), k.max) << k.keyword;
    }
}

TEST_F (HostProperties, DomainCentreAndWidth)
{
    show (x, makeObject());
    // The domain width of one pixel. The centre may be off by rounding to pixels, so two of them
    // are allowed.
    const double pixel = 1000.0 / c().getWidth();
    c().setDomainBounds (0, 1000);
    EXPECT_EQ (domain ("center", { longAtom (2000) }), 1);
    EXPECT_NEAR ((c().getDomainMin() + c().getDomainMax()) / 2, 2000, 2 * pixel);
    EXPECT_NEAR (c().getDomainMax() - c().getDomainMin(), 1000, 2 * pixel);
    // Changes the width around the present centre, and the width has to be exact here, not rounded
    // to pixels.
    EXPECT_EQ (domain ("range", { longAtom (200) }), 1);
    EXPECT_NEAR ((c().getDomainMin() + c().getDomainMax()) / 2, 2000, 2 * pixel);
    EXPECT_NEAR (c().getDomainMax() - c().getDomainMin(), 200, 1e-9);
    // The second number is the width: 50 with 10 gives 45 to 55.
    EXPECT_EQ (domain ("center", { longAtom (50), longAtom (10) }), 1);
    EXPECT_EQ (c().getDomainMin(), 45.0);
    EXPECT_EQ (c().getDomainMax(), 55.0);
}

TEST_F (HostProperties, DomainResetShowsTheWholeContent)
{
    show (x, makeObject());
    c().setDomainBounds (10, 20);
    // Setting the container's domain directly is reported to the record as well, with no call by
    // the test.
    EXPECT_EQ (x->domain_bounds[0], 10.0);
    EXPECT_EQ (domain ("reset"), 1);
    EXPECT_EQ (c().getDomainMax() - c().getDomainMin(), c().getRangeMax());
    // The record follows the container's report of its domain.
    EXPECT_EQ (x->domain_bounds[0], c().getDomainMin());
    EXPECT_EQ (x->domain_bounds[1], c().getDomainMax());
}

TEST_F (HostProperties, AppendPutsTheStoredDomainBack)
{
    TestView* view = show (x, makeObject());
    c().setDomainBounds (100, 200);
    // Lets the work left from showing the view finish, so that it can't touch the domain set next.
    wait (400);
    // An append refits the domain to the content; the refresh puts the box's domain back.
    c().setDomainBounds (0, 1);
    // The call above also stored 0 to 1 in the record, so the box's domain is written back by
    // hand. The container and the record now differ, and the refresh has something to put back.
    x->domain_bounds[0] = 100;
    x->domain_bounds[1] = 200;
    qor_object_notify (static_cast<qor_object*> (view->getObject()), qor_s_append);
    wait (120);
    EXPECT_EQ (c().getDomainMin(), 100.0);
    EXPECT_EQ (c().getDomainMax(), 200.0);
    // Another kind of change leaves the domain where it is.
    c().setDomainBounds (0, 1);
    qor_object_notify (static_cast<qor_object*> (view->getObject()), qor_s_add);
    wait (120);
    EXPECT_EQ (c().getDomainMax(), 1.0);
}

TEST_F (HostProperties, LayoutSizesAreWholeNumbers)
{
    show (x, makeObject());
    show (x, makeObject());
    t_atom sizes[] = { floatAtom (1.7), longAtom (2) };
    // Both marks are cleared first, to show that setLayout itself sets them.
    x->refresh_pending = 0;
    x->data_changed = 0;
    vc->setLayout (zyleditor_layout_juxtaposed, 2, sizes);
    EXPECT_TRUE (c().isLayoutJuxtaposed());
    ASSERT_EQ (c().getSplitSizes().size(), 2);
    // 1.7 is cut to 1, so the sizes stand as 1 to 2. Uncut, the ratio would be about 1.18.
    EXPECT_NEAR (c().getSplitSizes()[1] / c().getSplitSizes()[0], 2.0, 1e-4);
    EXPECT_EQ (x->refresh_pending, 1);
    EXPECT_EQ (x->data_changed, 1);

    x->refresh_pending = 0;
    // An unknown layout keeps the present one but still asks for a refresh.
    vc->setLayout ((ZylEditorLayoutE) 7, 0, nullptr);
    EXPECT_TRUE (c().isLayoutJuxtaposed());
    EXPECT_EQ (x->refresh_pending, 1);
    vc->setLayout (zyleditor_layout_superposed, 2, sizes);
    EXPECT_TRUE (c().isLayoutSuperposed());
}

TEST_F (HostProperties, ToolsByName)
{
    // The order matters for "Edit": names are matched with their case, so this one is not the edit
    // tool, and lock is still the tool from the row before.
    const std::pair<const char*, VopaTypes::tool_name> tools[] = {
        { "draw", VopaTypes::tool_draw },     { "scrollzoom", VopaTypes::tool_scrollzoom },
        { "cursor", VopaTypes::tool_cursor }, { "region", VopaTypes::tool_region },
        { "lock", VopaTypes::tool_lock },     { "Edit", VopaTypes::tool_lock },
        { "edit", VopaTypes::tool_edit },
    };
    for (auto [word, tool] : tools)
    {
        vc->setTool (gensym (word));
        EXPECT_EQ (c().getCurrentToolName(), tool) << word;
    }
}

TEST_F (HostProperties, PendingChangesReachTheirViewsOnce)
{
    TestView* first = show (x, makeObject());
    TestView* second = show (x, makeObject());
    // Written straight into the record, one slot for each view index, as a listener would leave
    // them for the next poll.
    x->change_kind[0] = VopaTypes::change_add;
    x->change_kind[1] = VopaTypes::change_append;
    x->change_kind[2] = VopaTypes::change_other; // no view there
    EXPECT_TRUE (vc->objectChanged());
    EXPECT_EQ (first->changes, std::vector<VopaTypes::change_type> { VopaTypes::change_add });
    EXPECT_EQ (second->changes, std::vector<VopaTypes::change_type> { VopaTypes::change_append });
    EXPECT_EQ (x->change_kind[0], 0);
    EXPECT_EQ (x->change_kind[1], 0);
    // The slots were cleared by the first poll, so nothing is told twice.
    EXPECT_FALSE (vc->objectChanged());
    x->change_kind[1] = VopaTypes::change_replace;
    // False does not mean that no view was told: the replacement does reach the second view, as
    // its count shows. The true result above came from a poll that included an append.
    EXPECT_FALSE (vc->objectChanged());
    EXPECT_EQ (second->changes.size(), 2u);
}

TEST_F (HostProperties, AViewLetsGoOfItsElementsWhenAChangeMadeElsewhereMayHaveMovedThem)
{
    qor_object* data = makeObject();
    TestView* view = show (x, data);
    struct Case
    {
        int own, elsewhere;
        bool letsGo;
    };
    // What counts is the kind made elsewhere, not the merged one: an own add with values written
    // elsewhere keeps the elements, while an own value change with a move elsewhere lets them go.
    const Case cases[] = {
        // The view's own edits never: it brought what it holds up to date itself.
        { VopaTypes::change_remove, 0, false },
        { VopaTypes::change_replace, 0, false },
        // Made elsewhere: values written in place and rows appended keep every element where it stood.
        { 0, VopaTypes::change_other, false },
        { 0, VopaTypes::change_append, false },
        { VopaTypes::change_add, VopaTypes::change_other, false },
        { 0, VopaTypes::change_add, true },
        { 0, VopaTypes::change_remove, true },
        { 0, VopaTypes::change_replace, true },
        { 0, VopaTypes::change_move, true },
        { VopaTypes::change_other, VopaTypes::change_move, true },
    };
    for (const auto& c : cases)
    {
        view->letGo = 0;
        view->changes.clear();
        // The third argument names the writer and so marks the change as the view's own; left out,
        // the change counts as made elsewhere. Both are recorded before the one poll, so the view
        // hears a single change.
        if (c.own != 0)
            vc->recordChange (data, c.own, view);
        if (c.elsewhere != 0)
            vc->recordChange (data, c.elsewhere);
        vc->objectChanged();
        EXPECT_EQ (view->letGo, c.letsGo ? 1 : 0) << c.own << " " << c.elsewhere;
        EXPECT_EQ (view->changes.size(), 1u);
    }
}

TEST_F (HostProperties, AChangeIsTheOwnEditOnlyOfTheEditorThatWroteIt)
{
    qor_object* data = makeObject();
    TestView* view = show (x, data);
    TestView nested (containerOf (x), x->container, data);
    view->setInnerEditor (&nested);
    // The nested editor was set after show had published the view's objects, so they are published
    // again to include it.
    vc->publishViewObjects();
    struct Case
    {
        const VopaEditor* writer;
        int viewLetsGo, nestedLetsGo;
    };
    // The view's own edit is a change made elsewhere for its nested editor, and the other way round.
    const Case cases[] = {
        { view, 0, 1 },
        { &nested, 1, 0 },
        { nullptr, 1, 1 },
    };
    for (const auto& c : cases)
    {
        // Both editors show the same object, so one recorded change is judged separately for each
        // of them.
        view->letGo = nested.letGo = 0;
        vc->recordChange (data, VopaTypes::change_remove, c.writer);
        vc->objectChanged();
        EXPECT_EQ (view->letGo, c.viewLetsGo);
        EXPECT_EQ (nested.letGo, c.nestedLetsGo);
    }

    // Apart from that, whatever ran (an event or a message to the box), the editor holding its record
    // lock wrote the change: a poll that brings only the view's own writes tells it so.
    struct Written
    {
        const char* what;
        std::vector<const VopaEditor*> holders;
        bool own;
    };
    // The write is the view's own only if the view held the lock for every change since the last
    // poll. One by another holder, before or after, makes the whole poll foreign, and so does one
    // by its nested editor.
    const Written written[] = {
        { "the view's write", { view }, true },
        { "two of its writes", { view, view }, true },
        { "no editor's", { nullptr }, false },
        { "its nested editor's", { &nested }, false },
        { "the view's, then another's", { view, nullptr }, false },
        { "another's, then the view's", { nullptr, view }, false },
    };
    for (const auto& c : written)
    {
        SCOPED_TRACE (c.what);
        view->ownChanges = 0;
        view->changes.clear();
        // The writer stays null here and the last argument gives the lock holder, so the result
        // rests on the holder alone.
        for (const auto* holder : c.holders)
            vc->recordChange (data, VopaTypes::change_remove, nullptr, -1, -1, holder);
        vc->objectChanged();
        // The change is heard once in every case, because TestView counts an own change and still
        // passes it on. Only ownChanges tells the cases apart.
        EXPECT_EQ (view->changes, std::vector<VopaTypes::change_type> { VopaTypes::change_remove });
        EXPECT_EQ (view->ownChanges, c.own ? 1 : 0);
    }
    // The nested editor is a local object, so the view is parted from it before it goes out of
    // scope.
    view->setInnerEditor (nullptr);
}

TEST_F (HostProperties, ChromeTakesTheStoredValues)
{
    // A flag is on only when it holds exactly 1.
    x->domainruler_visible = 2;
    x->domainruler_position = 1;
    x->domainruler_unit = 2;
    x->domainruler_size = 22;
    x->domainruler_grid = 1;
    // The setter gets no value, only the keyword of the field to read from the record.
    for (const char* keyword : { "visible", "position", "unit", "size", "grid" })
        vc->setDomainRulerProperty (gensym (keyword));
    EXPECT_FALSE (c().domainRulerVisible);
    EXPECT_FALSE (c().isDomainRulerOnTop());
    EXPECT_EQ (c().getDomainRulerTimeUnit(), VopaTypes::time_unit_min);
    EXPECT_EQ (c().domainRulerSize, 22);
    EXPECT_TRUE (c().isDomainRulerGridVisible());

    // Not a plain flag: 2 is a third state, the retractable toolbar, where the ruler's 2 above
    // counts as off.
    x->toolbar_visible = 2;
    x->toolbar_position = VopaTypes::position_left;
    x->toolbar_size = 1L << 40; // more than a size can be: the largest size of a picture
    for (const char* keyword : { "visible", "position", "size" })
        EXPECT_TRUE (vc->setToolbarProperty (gensym (keyword)));
    EXPECT_FALSE (vc->setToolbarProperty (gensym ("colour")));
    EXPECT_EQ (c().toolbarVisibility, VopaTypes::toolbar_retractable);
    EXPECT_EQ (c().toolbarPosition, VopaTypes::position_left);
    // The limit has to be applied before the value is narrowed: the low 32 bits of 1L << 40 are
    // all zero.
    EXPECT_EQ (c().toolbarSize, 32767);

    x->tabs_visible = 0;
    x->tabs_position = 1;
    x->tabs_size = 25;
    for (const char* keyword : { "visible", "position", "size" })
        vc->setTabsProperty (gensym (keyword));
    EXPECT_FALSE (c().tabsVisible);
    // A stored position of 1 turns the flag off, just as 1 puts the domain ruler away from the
    // top.
    EXPECT_FALSE (c().tabsPositionFlag);
    EXPECT_EQ (c().tabsSize, 25);

    x->rangeruler_visible = 1;
    x->rangeruler_size = 44;
    x->rangeruler_grid = 1;
    for (const char* keyword : { "visible", "size", "grid" })
        vc->setRangeRulerProperty (gensym (keyword));
    EXPECT_TRUE (c().isRangeRulerVisible());
    EXPECT_EQ (c().getRangeRulerSize(), 44);
    EXPECT_TRUE (c().isRangeRulerGridVisible());

    x->domainscrollbar_visible = 0;
    x->domainscrollbar_size = 12;
    // This setter can also be given atoms; with a count of 0 it takes the values stored in the
    // record.
    for (const char* keyword : { "visible", "size" })
        vc->setDomainScrollbarProperty (gensym (keyword), 0, nullptr);
    EXPECT_FALSE (c().domainScrollbarVisible);
    EXPECT_EQ (c().domainScrollbarSize, 12);
}
