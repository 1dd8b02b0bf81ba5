// The content messages and the interface change, through the box's message methods, where a script
// cannot look: the views against the content list in every layout, deferred halves that never run
// or come too late, the editors kept in reserve.
#include "host/HostFixture.h"

#include "editors/signal/MultiwaveEditor.h"

using namespace hosttest;

// Starts each test with an empty box, 300 by 150 at the origin. Its helpers read the container's
// views and the box's content list separately, so that a test can compare the two orders.
struct HostContent : HostFixture
{
    zyleditor* x = nullptr;

    void SetUp() override { x = makeBox ({ longAtom (0), longAtom (0), longAtom (300), longAtom (150) }); }

    /** A float matrix of two columns with one reference held by the test. */
    qor_object* makeMatrix()
    {
        // The arguments are passed on as they would be typed: the column count first, then
        // keywords with their values.
        t_atom args[] = { longAtom (2), symAtom ("size"), longAtom (64), symAtom ("sine"), longAtom (16) };
        qor_object* o = qor_object_create (fmat_class, 5, args);
        zyleditor_retain_object (o);
        objects.push_back (o);
        return o;
    }

    // The objects in the container's order, one entry for each view, so an object shown twice
    // appears twice.
    std::vector<void*> viewObjects()
    {
        std::vector<void*> shown;
        for (int i = 0; i < containerOf (x).getNumViews(); ++i)
            shown.push_back (containerOf (x).getEditorObject (i));
        return shown;
    }

    std::vector<void*> contentObjects()
    {
        std::vector<void*> listed;
        // The content list holds pairs, an object and then its interface symbol. The step of two
        // picks out the objects, and six views give a count of twelve.
        for (int i = 0; i < x->content_count; i += 2)
            listed.push_back (qor_atom_getobject (&x->content[i]));
        return listed;
    }

    /** Asks for another interface as the toolbar's icons do, and lets the request run. */
    void changeInterface (VopaEditor* view, const char* name)
    {
        // The request is only queued here and the drain carries it out. Without the drain the old
        // view would still be in place when the caller looks.
        view->changeInterface (name);
        drain();
    }
};

// From a and an appended b, the inserts give c a b, then c a b a because 99 is beyond the end,
// then c a b a b because -1 also means the end, and last c a c b a b. Each layout must give the
// same order.
TEST_F (HostContent, AppendAndInsertKeepTheViewsTheContentAndTheNamesInStepInEveryLayout)
{
    qor_object* a = makeObject();
    qor_object* b = makeObject();
    qor_object* c = makeObject();
    for (auto layout : { VopaTypes::layout_superposed, VopaTypes::layout_juxtaposed,
                         VopaTypes::layout_mixed_juxtaposed, VopaTypes::layout_mixed_superposed })
    {
        SCOPED_TRACE (layout);
        containerOf (x).setLayout (layout, {});
        // Each round begins empty, since the clear at its end removes the views before the next
        // layout is set.
        t_atom set[] = { objectAtom (a) };
        zyleditor_set (x, 1, set);
        drain();
        t_atom append[] = { objectAtom (b) };
        zyleditor_append (x, 1, append);
        const std::pair<t_atom_long, qor_object*> inserts[] = { { 0, c }, { 99, a }, { -1, b }, { 2, c } };
        // The inserts are queued one after another with no drain between them. Each index must
        // hold for the list as the earlier ones leave it, so the deferred halves have to run in
        // the order of the calls.
        for (auto [index, object] : inserts)
        {
            t_atom insert[] = { longAtom (index), objectAtom (object) };
            zyleditor_insert (x, 2, insert);
        }
        drain();

        const std::vector<void*> expected { c, a, c, b, a, b };
        EXPECT_EQ (viewObjects(), expected);
        EXPECT_EQ (contentObjects(), expected);
        EXPECT_EQ (x->container->interfaceSymbols.size(), 6);
        EXPECT_EQ (x->container->getPublishedViewCount(), 6);
        // Each object is shown twice: two references per view and the test's own make 2 * 2 + 1 =
        // 5.
        EXPECT_EQ (refs (a), 5);
        EXPECT_EQ (refs (c), 5);

        // The counts are read with no drain, so clear has to do its work before it returns, unlike
        // set, append and insert.
        zyleditor_clear (x, 0, nullptr);
        EXPECT_EQ (refs (a), 1);
        EXPECT_EQ (refs (b), 1);
        EXPECT_EQ (refs (c), 1);
        EXPECT_EQ (qor_object_listener_count (a), 0);
    }
}

// A message takes its references when it is called, before its main-thread half runs. Those held
// by halves still waiting have to be returned by the free, along with the two of the view already
// shown.
TEST_F (HostContent, ABoxFreedBeforeItsDeferredHalvesRunGivesTheirReferencesBack)
{
    qor_object* a = makeObject();
    qor_object* b = makeObject();
    t_atom one[] = { objectAtom (a) };
    zyleditor_set (x, 1, one);
    drain();

    t_atom two[] = { objectAtom (b), objectAtom (b) };
    zyleditor_set (x, 2, two);
    zyleditor_replace (x, 1, two);
    zyleditor_append (x, 1, two);
    t_atom insert[] = { longAtom (0), objectAtom (b) };
    zyleditor_insert (x, 2, insert);
    // One reference is the test's, two come from set, and one each from replace, append and
    // insert: 1 + 2 + 1 + 1 + 1 = 6. Only the atoms counted in the call are taken, so replace and
    // append use the first of the two.
    EXPECT_EQ (refs (b), 6);

    freeBox (x);
    EXPECT_EQ (refs (a), 1);
    EXPECT_EQ (refs (b), 1);
    EXPECT_EQ (qor_object_listener_count (a), 0);
    EXPECT_EQ (qor_object_listener_count (b), 0);
}

TEST_F (HostContent, AReplaceThatComesAfterTheViewsChangedGivesBackWhatItCannotPlace)
{
    qor_object* a = makeObject();
    qor_object* b = makeObject();
    t_atom pair[] = { objectAtom (a), objectAtom (a) };
    zyleditor_set (x, 2, pair);
    drain();
    // Taken for two views; one is gone when the main-thread half runs.
    t_atom two[] = { objectAtom (b), objectAtom (b) };
    zyleditor_replace (x, 2, two);
    // This removes the view at once, between the two halves of replace. The pending half then has
    // two objects for a single view.
    x->container->removeViewNow (containerOf (x).getView (1));
    drain();
    EXPECT_EQ (viewObjects(), std::vector<void*> { b });
    EXPECT_EQ (contentObjects(), std::vector<void*> { b });
    EXPECT_EQ (refs (a), 1);
    // The first b sits in the remaining view with two references beside the test's. The second had
    // no view to go to, and its reference came back.
    EXPECT_EQ (refs (b), 3);
}

TEST_F (HostContent, AnInterfaceChangeKeepsTheReplacedEditorInReserveAndCarriesItsColours)
{
    qor_object* m = makeMatrix();
    t_atom set[] = { objectAtom (m), symAtom ("multiwave") };
    zyleditor_set (x, 2, set);
    drain();
    VopaEditor* multiwave = containerOf (x).getView (0);
    // The colour is set through the container but read below from the innermost editor, so the
    // change has to carry it all the way into the new one.
    containerOf (x).setViewForegroundColor (0, juce::Colours::red);

    changeInterface (multiwave, "wave");
    VopaEditor* wave = containerOf (x).getView (0);
    ASSERT_NE (wave, multiwave);
    EXPECT_STREQ (wave->getInterface()->name, "wave");
    EXPECT_EQ (wave->indexOfReplacement ("multiwave"), 0);
    // The new editor takes over the reserve and the replaced one is left with none. Handing the
    // whole list on keeps an editor from being listed twice as the interface goes back and forth.
    EXPECT_EQ (wave->getReplacement (0), multiwave);
    EXPECT_EQ (multiwave->getNumReplacements(), 0);
    EXPECT_EQ (wave->getInnermostEditor()->getForegroundColour(), juce::Colours::red);
    EXPECT_EQ (wave->getTypeName(), zyleditor_view_name (m));
    EXPECT_EQ (x->container->interfaceSymbols[0], gensym ("wave"));
    EXPECT_EQ (qor_atom_getobject (&x->content[0]), m);
    // Still one view's two references and the test's: the editor in reserve adds none of its own
    // for the object.
    EXPECT_EQ (refs (m), 3);

    // Back to the editor kept, which now keeps the other.
    changeInterface (wave, "multiwave");
    // The same pointer as at the start, so the kept editor was put back and not built anew. A
    // third change finds the first wave editor in the same way.
    EXPECT_EQ (containerOf (x).getView (0), multiwave);
    EXPECT_EQ (multiwave->getReplacement (0), wave);
    EXPECT_EQ (wave->getNumReplacements(), 0);
    changeInterface (multiwave, "wave");
    EXPECT_EQ (containerOf (x).getView (0), wave);

    zyleditor_clear (x, 0, nullptr);
    EXPECT_EQ (refs (m), 1);
}

// Here the replacement takes its place inside the parent editor, not in the container. The
// container's view must stay the same object throughout, while the parent's inner editor changes.
TEST_F (HostContent, AnInnerEditorChangesItsInterfaceInItsParent)
{
    qor_object* m = makeMatrix();
    t_atom set[] = { objectAtom (m), symAtom ("multiwave") };
    zyleditor_set (x, 2, set);
    drain();
    auto* multiwave = dynamic_cast<MultiwaveEditor*> (containerOf (x).getView (0));
    ASSERT_NE (multiwave, nullptr);
    multiwave->openEditorForWave (1);
    VopaEditor* inner = multiwave->getInnerEditor();
    ASSERT_NE (inner, nullptr);

    changeInterface (inner, "multiwave");
    VopaEditor* replacement = multiwave->getInnerEditor();
    ASSERT_NE (replacement, inner);
    // The inner editors keep a reserve of their own, by the same rule as the container's views, so
    // changing back returns the first inner editor.
    EXPECT_EQ (replacement->getReplacement (0), inner);
    EXPECT_EQ (containerOf (x).getView (0), multiwave);
    changeInterface (replacement, "wave");
    EXPECT_EQ (multiwave->getInnerEditor(), inner);
    // The editors kept by the inner editor go with it.
    zyleditor_clear (x, 0, nullptr);
    EXPECT_EQ (refs (m), 1);
}

// A request carries the view and the object it was made for, and both must still match when it
// runs. Otherwise it is dropped without a notification and without holding on to a reference.
TEST_F (HostContent, ARequestForAViewThatIsGoneOrShowsAnotherObjectIsDropped)
{
    qor_object* m = makeMatrix();
    qor_object* n = makeMatrix();
    t_atom set[] = { objectAtom (m), symAtom ("multiwave") };
    zyleditor_set (x, 2, set);
    drain();
    std::vector<std::string> notifications;
    // The spy is a plain function pointer, so the lambda captures nothing and reaches the vector
    // through the context argument. Attribute changes are left out because they are not what a
    // dropped request is judged by.
    maxhost_set_notify_spy (
        [] (void* ctx, t_object*, t_symbol* msg, void*)
        {
            if (msg != gensym ("attr_modified"))
                static_cast<std::vector<std::string>*> (ctx)->push_back (msg->s_name);
        },
        &notifications);

    // The request comes after "replace" has handed another object to the main thread.
    VopaEditor* view = containerOf (x).getView (0);
    t_atom replace[] = { objectAtom (n) };
    // Not drained yet, so the view still shows m when the request below is made. By the time the
    // request runs, replace has put n into the same view, and the objects no longer agree.
    zyleditor_replace (x, 1, replace);
    view->changeInterface ("wave");
    drain();
    EXPECT_EQ (containerOf (x).getView (0), view);

    // The request waits while "clear" deletes the view.
    view->changeInterface ("wave");
    // Clear deletes the view at once, so the waiting request holds a pointer to an editor that is
    // gone. It has to be looked up among the present views before it is used.
    zyleditor_clear (x, 0, nullptr);
    drain();
    EXPECT_EQ (containerOf (x).getNumViews(), 0);
    // The spy writes into a vector local to this test, so it has to be taken off before the vector
    // goes out of scope.
    maxhost_set_notify_spy (nullptr, nullptr);
    EXPECT_TRUE (notifications.empty());
    EXPECT_EQ (refs (m), 1);
    EXPECT_EQ (refs (n), 1);
}

TEST_F (HostContent, AnInterfaceTheClassLacksIsRefusedAndTheCurrentOneChangesNothing)
{
    qor_object* m = makeMatrix();
    t_atom set[] = { objectAtom (m), symAtom ("multiwave") };
    zyleditor_set (x, 2, set);
    drain();
    VopaEditor* view = containerOf (x).getView (0);
    lines().clear();
    for (const char* name : { "score", "multiwave" })
    {
        // The atoms a deferred request carries: the view, its object, the box, the interface
        // wanted and the one shown now. Built by hand, they let the test ask for names directly.
        t_atom request[5];
        qor_atom_setpointer (&request[0], view);
        qor_atom_setpointer (&request[1], m);
        qor_atom_setpointer (&request[2], x);
        request[3] = symAtom (name);
        request[4] = symAtom ("multiwave");
        zyleditor_change_interface_delayed (x, nullptr, 5, request);
    }
    drain();
    // Only "score" leaves a line. Asking for "multiwave", which is already shown, passes in
    // silence and puts no editor in reserve.
    EXPECT_EQ (lines(), std::vector<std::string> { "error fmat object doesn't supports score interface!" });
    EXPECT_EQ (containerOf (x).getView (0), view);
    EXPECT_EQ (view->getNumReplacements(), 0);
}

// The class of the inlet decides what is accepted: a missing argument or one of the wrong kind
// posts an error and shows nothing. A plain number that fits a number inlet posts nothing and
// shows nothing either.
TEST_F (HostContent, TypedInputIsTakenAsTheInletsClassSays)
{
    qor_object* a = makeObject();
    t_atom object = objectAtom (a);
    t_atom number = longAtom (3);
    t_atom word = symAtom ("w");
    struct Case
    {
        qor_class* inletClass;
        std::vector<t_atom> atoms;
        std::vector<std::string> lines;
    };
    // A shown object comes with one report of the foremost view.
    const std::vector<std::string> shown { "out foremost 0 <ptr>", "shown" };
    // In the pointer and varargs rows the number after the object is ignored, giving one view and
    // no error. A null class takes an object as the pointer class does, but still refuses an empty
    // list.
    const Case cases[] = {
        { qor_void_class, { number }, { "error inlet 0: doesn't understand number" } },
        { qor_number_class, {}, { "error inlet 0: argument missing" } },
        { qor_number_class, { word }, { "error inlet 0: doesn't understand symbol (number required)" } },
        { qor_number_class, { number }, {} },
        { qor_symbol_class, { number }, { "error inlet 0: doesn't understand number (symbol required)" } },
        { qor_pointer_class, { object, number }, shown },
        { zylext_pseudoclass_varargs, { object, number }, shown },
        { bpf_class, { object }, shown },
        { fvec_class, { object }, { "error inlet 0: doesn't understand bpf (fvec required)" } },
        { fvec_class, { number }, { "error inlet 0: doesn't understand number (ZYL object required)" } },
        { nullptr, { object }, shown },
        { nullptr, {}, { "error inlet 0: argument missing" } },
    };
    // The box's own inlet takes anything; the library's other inlet classes are tried on a copy of
    // its class descriptor.
    zylext_class descr = *x->header.descr;
    zylext_class* own = x->header.descr;
    x->header.descr = &descr;
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.inletClass != nullptr ? c.inletClass->name->s_name : "no class");
        descr.inlets[0].cls = c.inletClass;
        lines().clear();
        // A fresh copy for each case, because the inlet method takes a pointer to atoms it may
        // write to and the table is const.
        std::vector<t_atom> atoms = c.atoms;
        zyleditor_inlet (x, 0, (long) atoms.size(), atoms.data());
        drain();
        // This line is the test's own, added behind the console's. It lets a single comparison
        // cover both what was posted and whether a view appeared.
        if (containerOf (x).getNumViews() > 0)
            lines().push_back ("shown");
        EXPECT_EQ (lines(), c.lines);
        // Empties the box so that a view from one case is not counted as shown in the next.
        zyleditor_clear (x, 0, nullptr);
    }
    // The box must get its own descriptor back before this function returns, or it would keep a
    // pointer to the local copy.
    x->header.descr = own;
    EXPECT_EQ (refs (a), 1);
}

TEST_F (HostContent, InterfacesAndClearWriteTheInterfacesModeForTheLibrary)
{
    const std::pair<std::vector<t_atom>, int> cases[] = {
        { { symAtom ("current") }, 1 },
        { { symAtom ("clear") }, 0 },
        { { longAtom (3), symAtom ("bpf") }, 3 },
        { { symAtom ("bpf") }, 1 },
    };
    // Each message is judged right after the call, with no drain, so the mode has to be written at
    // once. A leading number becomes the mode, a name alone gives 1 and "clear" gives 0.
    for (auto [atoms, mode] : cases)
    {
        zyleditor_interfaces (x, (long) atoms.size(), atoms.data());
        EXPECT_EQ (x->header.interfaces_mode, mode);
    }
    // These checks see what the last message left, the plain "bpf": a single view, although the
    // message before it asked with a 3.
    EXPECT_EQ (x->header.interfaces_start, 1);
    EXPECT_EQ (containerOf (x).getNumViews(), 1);
    zyleditor_clear (x, 0, nullptr);
    EXPECT_EQ (x->header.interfaces_mode, 0);
}
