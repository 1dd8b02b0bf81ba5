// What the multi-function view keeps of its object across renders (each function's value range and the
// bins of its points): a drawing through them is the drawing that reads every point, a later render
// reads a few points a pixel column, a resize reads none, points written in place cost what they
// changed, and no change of the object or of the view shows an old picture.
#include "MultibpfFixture.h"

#include <cmath>
#include <functional>
#include <limits>
#include <random>

namespace
{
using Functions = MultibpfFixture::Functions;

constexpr double unbounded = std::numeric_limits<double>::infinity();
constexpr double noNumber = std::numeric_limits<double>::quiet_NaN();

Functions ordered (int points, int functions = 3)
{
    Functions all ((size_t) functions);
    for (int f = 0; f < functions; ++f)
        for (int i = 0; i < points; ++i)
            all[(size_t) f].push_back ({ 100.0 * i / (points - 1), std::sin (i * (0.01 + 0.02 * f)) });
    return all;
}

Functions unordered (int points, unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<double> time (-5.0, 105.0), value (-1.2, 1.2);
    Functions all (3);
    for (auto& function : all)
        for (int i = 0; i < points; ++i)
            function.push_back ({ time (random), value (random) });
    return all;
}

// Ordered, with times and values that are not numbers here and there, and a run of equal times.
Functions withGaps()
{
    auto all = ordered (3000);
    auto& first = all[0];
    first[500].first = noNumber;
    first[700].second = noNumber;
    first[900].second = unbounded;
    first[1200].second = -unbounded;
    all[1][1500].first = unbounded;
    for (int i = 2000; i < 2100; ++i)
        all[2][(size_t) i].first = all[2][2000].first;
    return all;
}

/** The domain over every time unordered() gives: out of order, every point is drawn. */
void showsEveryTime (MultibpfFixture& f)
{
    f.container.domainMin = -10.0;
    f.container.domainMax = 110.0;
    f.editor->objectChanged (VopaTypes::change_other);
}

/** A view over one object and a twin of it holding the same functions: the view keeps what it reads
    of its own object only, so drawing the twin reads every point. */
struct TwinFixture : MultibpfFixture
{
    TwinFixture (Functions functions, bool vertical)
        : MultibpfFixture (true, functions, vertical), twin (true, std::move (functions))
    {
    }

    juce::Image draw (void* target)
    {
        juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::white);
        editor->paintEditorForeground (g, target);
        return image;
    }

    testkit::FakeMultibpfObject twin;
};
} // namespace

TEST (MultibpfKeptData, DrawsWhatReadingEveryPointDrew)
{
    struct Case
    {
        const char* what;
        Functions functions;
    };
    const Case cases[] = {
        { "in order, 15 points a pixel column", ordered (3000) },
        { "in order, 8 points a pixel column: columns end on bins' edges", ordered (1601) },
        { "in order, times and values that are not numbers, equal times", withGaps() },
        { "out of order, sparse", unordered (60, 1) },
        { "out of order, crowded", unordered (3000, 2) },
    };
    for (const auto& c : cases)
        for (const bool vertical : { false, true })
            for (const char* layout : { "juxtaposed", "superposed" })
                for (const char* shape : { "bpf", "lines", "steps", "envelope", "envelopebpf", "peaks" })
                {
                    SCOPED_TRACE (std::string (c.what) + ", " + layout + ", " + shape + (vertical ? ", vertical" : ""));
                    TwinFixture f (c.functions, vertical);
                    f.editor->setViewLayout (layout);
                    f.editor->setShape (shape);
                    const auto plain = f.draw (&f.twin);
                    EXPECT_TRUE (testkit::samePixels (f.draw (&f.data), plain)); // while keeping
                    EXPECT_TRUE (testkit::samePixels (f.draw (&f.data), plain)); // from what it kept
                }
}

TEST (MultibpfKeptData, OutOfOrderWhatTheStrokesCoverIsPassedOverAsReadingItWouldDraw)
{
    // Crowded enough that each function's strokes are filled as whole pixels per column: bins inside
    // what they cover are passed over, unless a point of theirs would draw a mark of its own or its
    // colour lets a line drawn before the strokes show through; and the dots and joints the strokes
    // fill over by the end are left out.
    struct Case
    {
        const char* what;
        std::function<void (MultibpfFixture&)> setUp;
    };
    auto withRuns = [] (Functions functions)
    {
        // Four points in a row within a column draw their run as a line of its own.
        for (auto& function : functions)
            for (size_t i = 0; i + 4 < function.size(); i += 37)
                for (size_t k = 1; k < 4; ++k)
                    function[i + k].first = function[i].first + 0.05 * (double) k;
        return functions;
    };
    auto asFloats = [] (Functions functions)
    {
        for (auto& function : functions)
            for (auto& [time, value] : function)
            {
                time = (float) time;
                value = (float) value;
            }
        return functions;
    };
    auto withMarks = [] (Functions functions)
    {
        for (int i = 0; i < 12000; i += 997)
            functions[1][(size_t) i].second = i % 2 == 0 ? noNumber : unbounded;
        return functions;
    };
    auto withinBandsBeyondDomain = [] (MultibpfFixture& f, int thickness)
    {
        f.editor->setLineThickness (thickness);
        f.editor->setViewBounds (-1.5, 1.5);
        f.container.domainMin = 30.0;
        f.container.domainMax = 70.0;
    };
    const Case cases[] = {
        { "opaque", [] (MultibpfFixture&) {} },
        { "translucent functions behind the foremost", [] (MultibpfFixture& f) { f.editor->setViewOpacity (0.5f); } },
        { "a selection", [] (MultibpfFixture& f) { f.editor->setSelection ({ 100, 5000, 11999 }, false); } },
        { "lines thick enough for joints", [] (MultibpfFixture& f) { f.editor->setLineThickness (5); } },
        { "lines of an even thickness", [] (MultibpfFixture& f) { f.editor->setLineThickness (2); } },
        { "lines of an even thickness, wider", [] (MultibpfFixture& f) { f.editor->setLineThickness (4); } },
        { "lines of an even thickness, wider, the values within the bands, many points beyond the domain shown",
          [&] (MultibpfFixture& f) { withinBandsBeyondDomain (f, 4); } },
        { "lines thick enough for joints, the values within the bands, many points beyond the domain shown",
          [&] (MultibpfFixture& f) { withinBandsBeyondDomain (f, 5); } },
        { "lines of an even thickness, wider, the values within the bands, every time shown",
          [] (MultibpfFixture& f)
          {
              f.editor->setLineThickness (4);
              f.editor->setViewBounds (-1.5, 1.5);
          } },
        { "lines of an even thickness, wider, the values within the bands, every time shown, each point one a "
          "float holds (the view reads its own copy of them)",
          [&] (MultibpfFixture& f)
          {
              f.data.setFunctions (asFloats (unordered (12000, 3)));
              f.editor->setLineThickness (4);
              f.editor->setViewBounds (-1.5, 1.5);
          } },
        { "values that are not numbers",
          [&] (MultibpfFixture& f) { f.data.setFunctions (withMarks (unordered (12000, 3))); } },
        { "translucent, with runs of points in one column here and there",
          [&] (MultibpfFixture& f)
          {
              f.data.setFunctions (withRuns (unordered (12000, 3)));
              f.editor->setViewOpacity (0.5f);
          } },
        { "lines thick enough for joints, with runs of points in one column here and there",
          [&] (MultibpfFixture& f)
          {
              f.data.setFunctions (withRuns (unordered (12000, 3)));
              f.editor->setLineThickness (4);
          } },
        { "lines thick enough for joints, values that are not numbers, a selection",
          [&] (MultibpfFixture& f)
          {
              f.data.setFunctions (withMarks (unordered (12000, 3)));
              f.editor->setLineThickness (4);
              f.editor->setSelection ({ 100, 5000, 11999 }, false);
          } },
    };
    for (const auto& c : cases)
        for (const bool vertical : { false, true })
            for (const char* shape : { "bpf", "lines" })
            {
                SCOPED_TRACE (std::string (c.what) + ", " + shape + (vertical ? ", vertical" : ""));
                TwinFixture f (unordered (12000, 3), vertical);
                showsEveryTime (f);
                c.setUp (f);
                f.twin.setFunctions (f.data.getFunctions());
                f.editor->objectChanged (VopaTypes::change_other);
                f.editor->setShape (shape);
                // Drawn reading every point, each dot and joint written as it comes.
                f.editor->setDotsHeldBack (false);
                const auto plain = f.draw (&f.twin);
                f.editor->setDotsHeldBack (true);
                EXPECT_TRUE (testkit::samePixels (f.draw (&f.data), plain)); // while keeping
                EXPECT_TRUE (testkit::samePixels (f.draw (&f.data), plain)); // from what it kept
            }
}

TEST (MultibpfKeptData, HeldBackDotsAndJointsAreWrittenBeforeALineRingOrTextDrawnOverThem)
{
    // A held-back dot or joint must reach the picture before whatever is drawn next over it: a column's
    // run of points drawn as one line, a selected point's ring, a value's text. Their anti-aliased
    // edges overlap here, in colours whose blends over themselves round differently in either order
    // (a pure colour's, as the foreground's black, do not).
    const MultibpfFixture::Functions::value_type points {
        { 20.0, 0.0 },   { 20.6, 0.2 }, // its mark spills over the next column
        { 21.05, -0.5 }, { 21.1, 0.5 }, { 21.15, -0.4 }, { 21.2, 0.4 }, // a run in one column
        { 22.0, 0.1 },   { 29.0, 0.1 }, // its mark lies under the ring of the next
        { 30.0, 0.0 },   { 31.0, -0.2 }, { 33.0, 0.0 }, // its mark lies under the next one's text
        { 33.5, noNumber }, { 40.0, 0.3 },
    };
    const Functions functions (3, points);
    struct Case
    {
        const char* what;
        const char* shape;
        int thickness;
    };
    const Case cases[] = {
        { "dots", "bpf", 1 },
        { "dots of a thick line", "bpf", 3 },
        { "joints", "lines", 4 },
        { "joints of an odd thickness", "lines", 5 },
    };
    for (const auto& c : cases)
        for (const bool vertical : { false, true })
        {
            SCOPED_TRACE (std::string (c.what) + (vertical ? ", vertical" : ""));
            TwinFixture f (functions, vertical);
            f.editor->setColorMode (juce::StringArray ("pattern"));
            f.editor->setColorPattern (
                { juce::Colour (0xff2a6fb3), juce::Colour (0xffc0503a), juce::Colour (0xff5a9a3c) }, {});
            f.editor->setShape (c.shape);
            f.editor->setLineThickness (c.thickness);
            f.editor->setSelection ({ 8 }, false);
            f.editor->setDotsHeldBack (false);
            const auto plain = f.draw (&f.data);
            f.editor->setDotsHeldBack (true);
            EXPECT_TRUE (testkit::samePixels (f.draw (&f.data), plain));
        }
}

TEST (MultibpfKeptData, OutOfOrderALaterRenderReadsOnlyWhatItsStrokesDoNotCoverYet)
{
    // Translucent, a bin is passed over only where none of its points forms a run, which draws a line
    // of its own: here, a pixel column spans 0.6 of a time and the times are noise over 110, so most
    // bins of 8. Of 90,000 points, the two translucent functions' alone were 60,000.
    struct Case
    {
        float opacity;
        int mostReads;
    };
    for (const auto& c : { Case { 1.0f, 3 * 30000 / 4 }, Case { 0.5f, 3 * 30000 / 2 } })
    {
        SCOPED_TRACE (c.opacity);
        MultibpfFixture f (true, unordered (30000, 4));
        showsEveryTime (f);
        f.editor->setViewOpacity (c.opacity);
        f.paint();
        f.data.pointReads = 0;
        f.editor->markBackgroundDirty();
        f.paint();
        EXPECT_GT (f.data.pointReads, 0);
        EXPECT_LT (f.data.pointReads, c.mostReads);
    }
}

TEST (MultibpfKeptData, ALaterRenderReadsAFewPointsAColumnAndNoRange)
{
    struct Case
    {
        const char* what;
        std::function<void (MultibpfFixture&)> before;
    };
    const Case cases[] = {
        { "nothing changed", [] (MultibpfFixture&) {} },
        { "a resize, settled: as a box tells its views",
          [] (MultibpfFixture& f)
          {
              f.setSize (210, 95);
              f.editor->sizeChanged();
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        MultibpfFixture f (true, ordered (100000, 1));
        f.editor->setViewAutoBounds (VopaTypes::autobounds_minmax);
        f.paint();
        f.data.pointReads = f.data.minMaxCalls = 0;
        c.before (f);
        f.paint();
        // 500 points a pixel column, of which a render reads a few at each end.
        EXPECT_LT (f.data.pointReads, 100000 / 10);
        EXPECT_EQ (f.data.minMaxCalls, 0);
    }
}

TEST (MultibpfKeptData, AViewOfAFewPointsOfALongFunctionReadsOnlyThose)
{
    // 100 of 100,000 points in view: keeping bins would read them all at every change.
    MultibpfFixture f (true, ordered (100000, 1));
    f.container.domainMin = 50.0;
    f.container.domainMax = 50.1;
    f.editor->objectChanged (VopaTypes::change_other);
    f.data.pointReads = 0;
    f.paint();
    EXPECT_LT (f.data.pointReads, 1000);
}

TEST (MultibpfKeptData, PointsWrittenInPlaceCostWhatTheyChanged)
{
    MultibpfFixture f (true, ordered (100000, 3));
    f.editor->setViewAutoBounds (VopaTypes::autobounds_minmax);
    f.paint();
    f.data.pointReads = f.data.minMaxCalls = 0;

    // Through the inlet: the bins over the point are filled again, and its function's range asked again.
    auto atoms = hostAtoms ({ { true, 1 }, { true, 50000 }, { false, 50.0 }, { false, 0.5 } });
    f.editor->setViewValues ((int) atoms.size(), atoms.data());
    f.editor->markBackgroundDirty(); // as the container asks after the list
    f.paint();
    EXPECT_LT (f.data.pointReads, 3 * 100000 / 10);
    EXPECT_EQ (f.data.minMaxCalls, 1);

    // Then the poll, telling the view's own write back to it: nothing is read, nor drawn, again.
    f.data.pointReads = f.data.minMaxCalls = 0;
    f.editor->ownChangeHeard (VopaTypes::change_other, 50000, 50000);
    EXPECT_FALSE (f.editor->isBackgroundDirty());
    f.paint();
    EXPECT_EQ (f.data.pointReads, 0);
    EXPECT_EQ (f.data.minMaxCalls, 0);

    // The same row written by another object: every function's range, no point read again.
    f.editor->rowsWritten (50000, 50000);
    f.paint();
    EXPECT_LT (f.data.pointReads, 3 * 100000 / 10);
    EXPECT_EQ (f.data.minMaxCalls, 3);

    // Without automatic bounds no range is asked.
    f.editor->setViewAutoBounds (VopaTypes::autobounds_off);
    f.paint();
    f.data.minMaxCalls = 0;
    f.editor->setViewValues ((int) atoms.size(), atoms.data());
    f.editor->markBackgroundDirty();
    f.paint();
    f.editor->rowsWritten (50000, 50000);
    f.paint();
    EXPECT_EQ (f.data.minMaxCalls, 0);
}

TEST (MultibpfKeptData, ItsOwnWritesHeardBackShowWhatTheyWrote)
{
    // The view follows its writes as it makes them; told of them back at the poll, it reads nothing
    // again and keeps the picture it drew since, unless the measure moves its bounds.
    struct Case
    {
        const char* what;
        std::vector<EditorAtom> atoms;
        void (MultibpfEditor::*write) (int, EditorAtom*);
        VopaTypes::change_type kind;
        int first, last;
    };
    const Case cases[] = {
        { "values written in range", hostAtoms ({ { true, 1 }, { true, 1500 }, { false, 50.0 }, { false, 0.5 } }),
          &MultibpfEditor::setViewValues, VopaTypes::change_other, 1500, 1500 },
        { "a value beyond the bounds", hostAtoms ({ { true, 2 }, { true, 10 }, { false, 0.33 }, { false, 7.5 } }),
          &MultibpfEditor::setViewValues, VopaTypes::change_other, 10, 10 },
        { "points deleted", hostAtoms ({ { true, 5 }, { true, 900 }, { true, 901 }, { true, 2500 } }),
          &MultibpfEditor::deleteViewValues, VopaTypes::change_remove, -1, -1 },
        { "points added", hostAtoms ({ { true, 0 }, { false, 20.01 }, { false, -3.0 }, { false, 99.999 }, { false, 0.2 } }),
          &MultibpfEditor::addViewValues, VopaTypes::change_add, -1, -1 },
    };
    for (const auto& c : cases)
        for (const bool automatic : { false, true })
        {
            SCOPED_TRACE (std::string (c.what) + (automatic ? ", automatic bounds" : ""));
            MultibpfFixture own (true, ordered (3000)), told (true, ordered (3000));
            for (auto* f : { &own, &told })
            {
                if (automatic)
                    f->editor->setViewAutoBounds (VopaTypes::autobounds_minmax);
                f->paint();
                auto atoms = c.atoms;
                (f->editor.get()->*c.write) ((int) atoms.size(), atoms.data());
                // As the container asks after the list.
                f->editor->markBackgroundDirty();
                f->paint();
            }
            own.editor->ownChangeHeard (c.kind, c.first, c.last);
            told.editor->changeHeard (c.kind, c.first, c.last);
            EXPECT_TRUE (testkit::samePixels (own.paint(), told.paint()));
        }
}

TEST (MultibpfKeptData, NoChangeShowsAnOldPicture)
{
    struct Case
    {
        const char* what;
        std::function<void (MultibpfFixture&)> change;
    };
    auto edited = [] (MultibpfFixture& f, Functions functions)
    {
        f.data.setFunctions (std::move (functions));
        f.editor->objectChanged (VopaTypes::change_other);
    };
    const Case cases[] = {
        { "the values rewritten, the count kept",
          [&] (MultibpfFixture& f)
          {
              auto changed = ordered (3000);
              for (auto& function : changed)
                  for (auto& p : function)
                      p.second *= -0.5;
              edited (f, changed);
          } },
        { "points removed and as many added",
          [&] (MultibpfFixture& f)
          {
              auto changed = ordered (3000);
              for (auto& function : changed)
              {
                  function.erase (function.begin() + 100, function.begin() + 400);
                  for (int i = 0; i < 300; ++i)
                      function.push_back ({ 100.0, 3.0 });
              }
              // Beyond the old range, which the bands now follow.
              f.editor->setViewAutoBounds (VopaTypes::autobounds_minmax);
              edited (f, changed);
          } },
        { "the view's own move of its selection",
          [] (MultibpfFixture& f)
          {
              f.editor->setSelection ({ 1000, 2000 }, true);
              f.editor->bpfMoveSelection (1, 0, 20);
          } },
        { "values written in place, told with their rows",
          [&] (MultibpfFixture& f)
          {
              auto changed = ordered (3000);
              for (int i = 1000; i <= 1300; ++i)
                  changed[1][(size_t) i].second = i % 7 == 0 ? noNumber : 1.5 - 0.001 * i;
              changed[2][2999].second = unbounded;
              f.data.setFunctions (std::move (changed));
              f.editor->rowsWritten (1000, 1300);
              f.editor->rowsWritten (2999, 2999);
          } },
        { "the host's list of new values",
          [] (MultibpfFixture& f)
          {
              auto atoms = hostAtoms ({ { true, 2 }, { true, 1500 }, { false, 50.0 }, { false, 0.9 } });
              f.editor->setViewValues ((int) atoms.size(), atoms.data());
          } },
        { "an edit through the editor of one function, then closed",
          [] (MultibpfFixture& f)
          {
              f.editor->openEditorForBpf (1);
              auto atoms = hostAtoms ({ { true, 1500 }, { false, 50.0 }, { false, -0.9 } });
              f.editor->getInnerEditor()->setViewValues ((int) atoms.size(), atoms.data());
              f.editor->closeInnerEditor();
          } },
        { "the view's bounds", [] (MultibpfFixture& f) { f.editor->setViewBounds (-0.5, 2.0); } },
        { "the visible domain", [] (MultibpfFixture& f) { f.container.domainMin = 30.0, f.container.domainMax = 35.0; } },
        { "the layout", [] (MultibpfFixture& f) { f.editor->setViewLayout ("superposed"); } },
        { "the shape", [] (MultibpfFixture& f) { f.editor->setShape ("steps"); } },
        { "the colours",
          [] (MultibpfFixture& f)
          {
              f.editor->setColorMode (juce::StringArray ("rainbow"));
              f.editor->setViewOpacity (0.5f);
          } },
        { "the automatic bounds", [] (MultibpfFixture& f) { f.editor->setViewAutoBounds (VopaTypes::autobounds_minmax); } },
        { "the shown functions", [] (MultibpfFixture& f) { f.editor->setVisibleIndexes (false, { 2, 0 }); } },
        { "the size", [] (MultibpfFixture& f) { f.setSize (150, 120); } },
        { "the size, settled",
          [] (MultibpfFixture& f)
          {
              f.setSize (150, 120);
              f.editor->sizeChanged();
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        MultibpfFixture warm (true, ordered (3000)), cold (true, ordered (3000));
        warm.paint();
        c.change (warm);
        c.change (cold);
        // The picture is drawn anew, as the container asks after each of these (after a jump in size
        // the old one stands in, stretched, for one paint).
        warm.editor->markBackgroundDirty();
        warm.paint();
        EXPECT_TRUE (testkit::samePixels (warm.paint(), cold.paint()));
    }
}

TEST (MultibpfKeptData, AWriteDrawsAgainOnlyTheBandsOfTheFunctionsItChanged)
{
    // Out of order every point of every function is drawn: a render reads a good share of each.
    struct Case
    {
        const char* what;
        bool changes;
        std::function<void (TwinFixture&)> write;
    };
    auto byAnotherObject = [] (TwinFixture& f, double value)
    {
        for (auto* data : { &f.data, &f.twin })
            data->set (1, 5000, data->getFunction (1)[5000].first, value);
        f.editor->rowsWritten (5000, 5000);
    };
    const Case cases[] = {
        { "through the inlet", true,
          [] (TwinFixture& f)
          {
              auto atoms = hostAtoms ({ { true, 1 }, { true, 5000 }, { false, 50.0 }, { false, 0.5 } });
              f.editor->setViewValues ((int) atoms.size(), atoms.data());
              f.twin.set (1, 5000, 50.0, 0.5);
          } },
        { "by another object", true, [&] (TwinFixture& f) { byAnotherObject (f, 0.75); } },
        { "by another object, rewriting what was there", false,
          [&] (TwinFixture& f) { byAnotherObject (f, f.data.getFunction (1)[5000].second); } },
    };
    for (const auto& c : cases)
        for (const bool vertical : { false, true })
        {
            SCOPED_TRACE (std::string (c.what) + (vertical ? ", vertical" : ""));
            TwinFixture f (unordered (12000, 4), vertical);
            showsEveryTime (f);
            f.draw (&f.data);
            f.data.pointReads = 0;
            f.draw (&f.data);
            const long everyBand = f.data.pointReads;

            c.write (f);
            f.data.pointReads = 0;
            const auto drawn = f.draw (&f.data);
            if (c.changes)
                EXPECT_LT (f.data.pointReads, everyBand / 2);
            else
                EXPECT_LT (f.data.pointReads, 100);
            EXPECT_TRUE (testkit::samePixels (drawn, f.draw (&f.twin)));
        }
}

TEST (MultibpfKeptData, AWriteWithAnotherChangeDrawsEveryBandItChanged)
{
    // The bands kept across a write serve only where nothing else their drawing reads has changed.
    // Points far enough apart to be drawn with their dots, the selected ones ringed.
    struct Case
    {
        const char* what;
        std::function<void (MultibpfFixture&)> change;
    };
    const Case cases[] = {
        { "nothing else", [] (MultibpfFixture&) {} },
        { "a zoom", [] (MultibpfFixture& f) { f.container.domainMax = 60.0; } },
        { "the view bounds", [] (MultibpfFixture& f) { f.editor->setViewBounds (-0.5, 2.0); } },
        { "the automatic bounds", [] (MultibpfFixture& f) { f.editor->setViewAutoBounds (VopaTypes::autobounds_minmax); } },
        { "the selection", [] (MultibpfFixture& f) { f.editor->setSelection ({ 10, 20 }, false); } },
        { "the line thickness", [] (MultibpfFixture& f) { f.editor->setLineThickness (3); } },
        { "the foremost function", [] (MultibpfFixture& f) { f.editor->setViewForemost (2); } },
        { "the colours",
          [] (MultibpfFixture& f)
          {
              f.editor->setColorMode (juce::StringArray ("rainbow"));
              f.editor->setViewOpacity (0.5f);
          } },
        { "the foreground", [] (MultibpfFixture& f) { f.editor->setForegroundColor (juce::Colours::red); } },
        { "the background", [] (MultibpfFixture& f) { f.editor->setBackgroundColor (juce::Colours::darkblue); } },
        { "the shown functions", [] (MultibpfFixture& f) { f.editor->setVisibleIndexes (false, { 2, 0 }); } },
        { "the names shown", [] (MultibpfFixture& f) { f.editor->setDrawNames (true); } },
        { "the shape", [] (MultibpfFixture& f) { f.editor->setShape ("envelope"); } },
        { "the size", [] (MultibpfFixture& f) { f.setSize (150, 120); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        MultibpfFixture warm (true, ordered (30)), cold (true, ordered (30));
        warm.paint();
        for (auto* f : { &warm, &cold })
        {
            f->data.set (0, 15, f->data.getFunction (0)[15].first, 0.9);
            f->editor->rowsWritten (15, 15);
            c.change (*f);
            f->editor->markBackgroundDirty(); // as the container asks after a change of the view
        }
        // After a jump in size the old picture stands in, stretched, for one paint.
        warm.paint();
        EXPECT_TRUE (testkit::samePixels (warm.paint(), cold.paint()));
    }
}
