// Values written into frames with times are drawn into the kept picture in place, only along the
// pixels whose segments changed: the picture comes out as a new view draws it whole, byte for byte.
#include "editors/frames/TracesFixture.h"

#include <cstdint>
#include <functional>
#include <random>
#include <string>

using tracestest::TracesView;

namespace
{
struct Look
{
    int frames;
    bool vertical;
    const char* shape;
    bool gradient;
};

/** A view of 100 by 60 pixels over frames with times of two traces, its name, value bounds, domain
    bounds and grid drawn over the traces, as the box draws it into its kept picture. */
struct WrittenView
{
    explicit WrittenView (const Look& l) : look (l), view (words (l.frames), 100, 60, l.vertical)
    {
        view.container.domainRulerGridVisible = true;
        view.showDomain (0.0, look.frames);
        setUp (*view.editor);
        view.editor->updateBackgroundOffscreens();
    }

    static std::vector<const char*> words (int frames)
    {
        static std::vector<std::string> kept;
        kept = { "2", "timed", "frames", std::to_string (frames), "partials", std::to_string (juce::jmax (frames / 40, 1)) };
        std::vector<const char*> out;
        for (const auto& w : kept)
            out.push_back (w.c_str());
        return out;
    }

    void setUp (TracesEditor& e)
    {
        e.setViewAutoBounds (VopaTypes::autobounds_off);
        e.setViewBounds (0.0, 3.5);
        e.setDepth ({ 0.0, 1.0 });
        e.setShape (look.shape);
        e.setForegroundColorGradient (look.gradient);
        e.setDrawViewName (true);
        e.setDrawViewBounds (true);
        e.setDrawViewDomainBounds (true);
    }

    /** Column `column` of frame `frame` (the matrix's: start, end, then value, colour and thickness of
        each trace) set through the script class, as another object of the patch sets it; the view told
        of the row. */
    void write (int column, int frame, double value)
    {
        t_atom atoms[3];
        atom_setlong (&atoms[0], column);
        atom_setlong (&atoms[1], frame);
        atom_setfloat (&atoms[2], value);
        std::string error;
        EXPECT_TRUE (zyl_script_find_class ("traces")->edit (reinterpret_cast<t_object*> (view.data.object), "set", 3,
                                                             atoms, error))
            << error;
        view.editor->rowsWritten (frame, frame);
    }

    /** A new view's picture of the object as it is now, with the change made to its settings. */
    juce::Image freshPicture (const std::function<void (TracesEditor&)>& change = {})
    {
        testkit::RecordingContainer container;
        container.vertical = look.vertical;
        container.layout = VopaTypes::layout_juxtaposed;
        container.domainRulerGridVisible = true;
        container.domainMin = view.container.domainMin;
        container.domainMax = view.container.domainMax;
        container.rangeMax = view.container.rangeMax;
        container.zoom = view.container.zoom;
        container.views.add (nullptr);
        std::unique_ptr<TracesEditor> editor (
            createTracesEditor (view.data.object, nullptr, view.record, &container, &view.listener));
        container.views.set (0, editor.get());
        editor->setSize (view.editor->getWidth(), view.editor->getHeight());
        setUp (*editor);
        if (change)
            change (*editor);
        editor->updateBackgroundOffscreens();
        return editor->getBackgroundImage().createCopy();
    }

    Look look;
    TracesView view;
};

/** A pixel's bytes as the picture holds them (premultiplied). */
uint32_t& rawPixel (juce::Image& image, int x, int y)
{
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    return *reinterpret_cast<uint32_t*> (pixels.getPixelPointer (x, y));
}

/** The pixels at which two pictures of one size differ, to the byte. */
std::vector<juce::Point<int>> differences (juce::Image a, juce::Image b)
{
    std::vector<juce::Point<int>> out;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (rawPixel (a, x, y) != rawPixel (b, x, y))
                out.push_back ({ x, y });
    return out;
}
} // namespace

TEST (TracesPictureUpdateTest, FramesWrittenAreDrawnInPlaceAsANewViewDrawsThem)
{
    // 40 frames (each drawn alone), 600 (runs of a few and frames alone) and 20,000 (runs across the
    // view); lines, steps and gradients, both orientations. Each write is in the middle half of the
    // frames, so that it never reaches the view's first pixels along the domain: a pixel there, marked
    // before the write, keeps its mark when the picture is drawn in place, and only then.
    const Look looks[] = { { 40, false, "lines", false }, { 40, true, "steps", false },   { 600, false, "lines", true },
                           { 600, true, "lines", false }, { 600, false, "steps", false }, { 20000, false, "lines", false },
                           { 20000, true, "lines", true } };
    std::mt19937 random (11);
    const auto uniform = [&random] (double low, double high)
    { return std::uniform_real_distribution<double> (low, high) (random); };
    for (const auto& look : looks)
    {
        WrittenView v (look);
        for (int write = 0; write < 10; ++write)
        {
            const int frame = look.frames / 4 + (int) (random() % (unsigned) (look.frames / 2));
            const int trace = (int) (random() % 2);
            switch (write % 4)
            {
                case 0: v.write (2 + 3 * trace, frame, uniform (0.5, 3.0)); break;
                case 1: v.write (3 + 3 * trace, frame, uniform (-0.5, 1.5)); break;
                case 2: v.write (4 + 3 * trace, frame, uniform (0.0, 0.6)); break;
                case 3:
                {
                    // A start later within its own frame: the frames keep their order.
                    double start = 0.0, end = 0.0;
                    v.view.record->getFrameTime (v.view.data.object, nullptr, frame, &start, &end);
                    v.write (0, frame, start + uniform (0.0, 0.9) * (end - start));
                    break;
                }
            }
            juce::Image picture = v.view.editor->getBackgroundImage();
            const juce::Point<int> marked = look.vertical ? juce::Point<int> (30, 0) : juce::Point<int> (0, 30);
            rawPixel (picture, marked.x, marked.y) = 0xffff00ff;
            v.view.editor->markBackgroundDirty();
            v.view.editor->updateBackgroundOffscreens();

            auto fresh = v.freshPicture();
            const auto differing = differences (v.view.editor->getBackgroundImage(), fresh);
            const auto where = std::to_string (look.frames) + (look.vertical ? " vertical " : " ") + look.shape
                               + (look.gradient ? " gradient" : "") + ", write " + std::to_string (write);
            ASSERT_EQ (differing.size(), 1u) << where;
            EXPECT_EQ (differing[0], marked) << where;
            rawPixel (picture, marked.x, marked.y) = rawPixel (fresh, marked.x, marked.y);
        }
    }
}

TEST (TracesPictureUpdateTest, AWriteWithTheLookChangedBeforeThePaintIsDrawnWhole)
{
    // Each change comes between the write and the paint: the kept picture shows the old look
    // everywhere, so only a whole drawing gives a new view's picture.
    const std::pair<const char*, std::function<void (TracesEditor&)>> changes[] = {
        { "depth", [] (TracesEditor& e) { e.setDepth ({ 0.3, 0.6 }); } },
        { "value bounds", [] (TracesEditor& e) { e.setViewBounds (0.5, 3.0); } },
        { "colour mode", [] (TracesEditor& e) { e.setColorMode ({ "faderainbow" }); } },
        { "foreground", [] (TracesEditor& e) { e.setForegroundColor (juce::Colours::darkred); } },
        { "name hidden", [] (TracesEditor& e) { e.setDrawViewName (false); } },
    };
    for (const auto& [what, change] : changes)
    {
        WrittenView v ({ 600, false, "lines", false });
        v.write (2, 300, 3.2);
        change (*v.view.editor);
        v.view.editor->markBackgroundDirty();
        v.view.editor->updateBackgroundOffscreens();
        EXPECT_TRUE (differences (v.view.editor->getBackgroundImage(), v.freshPicture (change)).empty()) << what;
    }
}
