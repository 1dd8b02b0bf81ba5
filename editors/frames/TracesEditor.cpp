// TracesEditor: the record, the parameter columns and the id buffers, the depth, colour modes and shape,
// length and value range, change handling and the configuration text.
#include "editors/frames/TracesEditor.h"


#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>

TracesEditor* createTracesEditor (void* object, void* client, _vopa_guiInterfaceTraces* record,
                                  VopaContainer* container, VopaEditorListener* listener)
{
    // The record and the container are used without a test from the constructor on, so no editor
    // is made without them. The object, the client and the listener are passed on as they come.
    if (record == nullptr || container == nullptr)
        return nullptr;
    return new TracesEditor (object, client, record, container, listener);
}

TracesEditor::TracesEditor (void* o, void* c, _vopa_guiInterfaceTraces* r, VopaContainer* cont, VopaEditorListener* l)
    : VopaEditor (o, c, l, cont), record (r)
{
    brighterBackgroundColor = backgroundColour.brighter (0.2f).withAlpha (0.5f);
    darkerBackgroundColor = backgroundColour.darker (0.2f);
    depthChannelCount = 1;
    opacity = container->getOpacity();

    // A trace's band edges are where a press starts a move or a selection; the edge machine's
    // transitions are one a step, and a plain press leaves the selection's end unset.
    selectionEdges.singleTransition = true;
    selectionEdges.endsMayBeUnset = true;

    // The columns are resolved first because the measures after them depend on the result: the
    // value range reads valueColumn and thicknessColumn, the depth reads colorColumn.
    init_column_indexes (false);
    VopaEditor::initOriginalLength (false);
    VopaEditor::init_v_range (false, VopaTypes::autobounds_minmax);
    depthFromColourColumn (false);
    init_color_mode();
    colorModeIndex = 0;

    if (auto* tool = container->getCurrentToolListener())
        addMouseListener (tool, false);

    typeName = record->header.name != nullptr ? record->header.name : "";
    viewName = typeName;
}

TracesEditor::~TracesEditor()
{
    for (auto* buffer : { firstIdBuffer, secondIdBuffer })
        if (buffer != nullptr)
            record->freeIdBuffer (object, client, buffer);
}

_vopa_guiInterface* TracesEditor::getInterface()
{
    return record != nullptr ? &record->header : nullptr;
}

void TracesEditor::replaceObject (void* newObject, _vopa_guiInterface* newRecord)
{
    object = newObject;
    // The cast holds only when newRecord is the header of a traces record, the pointer
    // getInterface hands out.
    record = reinterpret_cast<_vopa_guiInterfaceTraces*> (newRecord);
    // The id buffers came from the old object, which may be gone: the new one hands out its own, and
    // the columns given by name are found in it.
    firstIdBuffer = secondIdBuffer = nullptr;
    // This must follow the clearing of both pointers: keepIdBuffers would otherwise pass the old
    // object's buffers to freeIdBuffer together with the new object.
    init_column_indexes (true);
    objectChanged (VopaTypes::change_other);
}

//==================================================================================================
// Record calls.

TracesEditor::Addressing TracesEditor::addressingOf (void* objectToRead)
{
    // The order of the questions matters: an object that is no matrix counts as events whatever
    // isTimeTagged would say of it.
    if (record->isMatrix (objectToRead, client) == 0)
        return Addressing::events;
    return record->isTimeTagged (objectToRead, client) != 0 ? Addressing::timeTagged : Addressing::uniform;
}

bool TracesEditor::isTimeTaggedObject (void* objectToRead)
{
    return record->isTimeTagged (objectToRead, client) != 0;
}

int TracesEditor::frameCountOf (void* objectToRead)
{
    return record->getFrameCount (objectToRead, client);
}

int TracesEditor::traceCountOf (void* objectToRead)
{
    // An event list counts its traces over every event, a pass over the list that a first show asked
    // for six times: counted once until the object changes. Uniform frames are indexed by their count,
    // which is always asked.
    if (objectToRead != object || addressingOf (object) != Addressing::events)
        return record->getTraceCount (objectToRead, client);
    // A negative count means not counted yet. Zero is a valid count and is kept like the others.
    if (eventTraceCount < 0)
        eventTraceCount = record->getTraceCount (objectToRead, client);
    return eventTraceCount;
}

TracesFrameData TracesEditor::readFrames (void* objectToRead)
{
    // Each getData here is to be matched by releaseFrames once the caller is done with the values.
    // rowsWritten does both under one record lock.
    TracesFrameData frames;
    record->getData (objectToRead, client, &frames.rowStride, &frames.traceStride, &frames.values, &frames.ringOnset,
                     &frames.ringSize, &frames.ringOn);
    frames.frameCount = frameCountOf (objectToRead);
    frames.traceCount = traceCountOf (objectToRead);
    return frames;
}

void TracesEditor::releaseFrames (void* objectToRead)
{
    record->releaseData (objectToRead, client);
}

TracesEditor::Columns TracesEditor::readableColumns (const TracesFrameData* frames, void* objectToRead)
{
    // Uniform frames are read here, so a column must lie within the row; otherwise the record reads,
    // and a column must be one of its columns.
    const int count = frames == nullptr ? record->getColumnCount (objectToRead, client) : 0;
    const auto usable = [&] (int column) { return frames != nullptr ? frames->fits (column) : column >= 0 && column < count; };
    // -1 stands for a column that cannot be read. The editor's own column members are left as they
    // are, so the same index may become usable with another object.
    Columns columns;
    columns.value = usable (valueColumn) ? valueColumn : -1;
    columns.colour = usable (colorColumn) ? colorColumn : -1;
    columns.thickness = usable (thicknessColumn) ? thicknessColumn : -1;
    return columns;
}

//==================================================================================================
// Columns.

void TracesEditor::init_column_indexes (bool lock)
{
    // All start at -1, so a column the record does not write counts as none.
    int value = -1, colour = -1, thickness = -1, id = -1;
    void *first = nullptr, *second = nullptr;
    {
        const ScopedRecordLock held (lock, *this, object);
        record->getColumnIndexes (object, client, valueColumnName.toRawUTF8(), colorColumnName.toRawUTF8(),
                                  thicknessColumnName.toRawUTF8(), &value, &colour, &thickness, &id, &first, &second);
    }

    keepIdBuffers (first, second);
    // The name "-" marks a column chosen by number: the record's answer for it is dropped and the
    // number stays. The id column has no name here and takes the answer each time.
    if (valueColumnName != "-")
        valueColumn = value;
    if (colorColumnName != "-")
        colorColumn = colour;
    if (thicknessColumnName != "-")
        thicknessColumn = thickness;
    idColumn = id;
}

void TracesEditor::keepIdBuffers (void* first, void* second)
{
    // A buffer is freed only when the record did not hand it out again in either place. Holding A
    // and B and receiving B and C frees A alone; B moves to the first place.
    for (auto* held : { firstIdBuffer, secondIdBuffer })
        if (held != nullptr && held != first && held != second)
            record->freeIdBuffer (object, client, held);
    firstIdBuffer = first;
    secondIdBuffer = second;
}

void TracesEditor::setParameterColumnNames (juce::StringArray names, juce::Array<int> indexes)
{
    if (names.isEmpty())
        return;

    // A column given by index ("-") takes its index, 0 when none came with it.
    const auto take = [&] (int k, juce::String& name, int& column)
    {
        // A real name leaves the column's old number in place for now; columnsChanged has it
        // looked up at the end.
        name = names[k];
        if (name == "-")
            column = k < indexes.size() ? indexes[k] : 0;
    };
    const auto clear = [] (juce::String& name, int& column)
    {
        name = "-";
        column = -1;
    };

    // For example, names { "-", "hue" } with indexes { 3 } set valueColumn to 3, leave colorColumn
    // to the lookup in init_column_indexes, and clear the thickness to "-" and -1.
    take (0, valueColumnName, valueColumn);
    if (names.size() < 2)
    {
        clear (colorColumnName, colorColumn);
        clear (thicknessColumnName, thicknessColumn);
    }
    else
    {
        take (1, colorColumnName, colorColumn);
        if (names.size() < 3)
            clear (thicknessColumnName, thicknessColumn);
        else
            take (2, thicknessColumnName, thicknessColumn);
    }
    columnsChanged();
}

void TracesEditor::setParameterColumn (juce::String parameter, int index, juce::String column)
{
    const int count = record->getColumnCount (object, client);
    const auto change = [&] (juce::String& name, int& columnIndex)
    {
        if (column.isNotEmpty())
        {
            name = column;
            return;
        }
        // An index past the end falls back to the last column: 7 among 5 columns gives 4. Without
        // any columns, an index of 0 gives -1. A negative index passes unchanged and reads as no
        // column.
        columnIndex = index < count ? index : count - 1;
        name = "-";
    };

    // A parameter with another name changes no column, yet the drawings are still forgotten and
    // the ranges measured again below.
    if (parameter == valueParameterName)
        change (valueColumnName, valueColumn);
    else if (parameter == colorParameterName)
        change (colorColumnName, colorColumn);
    else if (parameter == thicknessParameterName)
        change (thicknessColumnName, thicknessColumn);
    columnsChanged();
}

void TracesEditor::columnsChanged()
{
    // The order counts: the names are resolved before the value range and the depth are measured,
    // since both measures read the resolved columns.
    forgetDrawings();
    init_column_indexes (true);
    VopaEditor::init_v_range (true, autoBoundsMode);
    // A depth set through setDepth stays when the columns change; only a default one follows the
    // new colour column.
    if (depthIsDefault)
        depthFromColourColumn (true);
    pictures.backgroundDirty = true;
}

juce::Array<int> TracesEditor::getParameterColumnIndexes()
{
    return { valueColumn, colorColumn, thicknessColumn };
}

juce::StringArray TracesEditor::getParameterColumnNames()
{
    return { valueColumnName, colorColumnName, thicknessColumnName };
}

juce::String TracesEditor::getParameterColumnNamesAsString()
{
    return getParameterColumnNames().joinIntoString (" ");
}

//==================================================================================================
// The depth: the colour parameter's display range.

void TracesEditor::depthFromColourColumn (bool lock)
{
    // This range stands when nothing finite is found: chunkedRange writes its results only if some
    // chunk gave a range.
    double min = 0.0, max = 1.0;
    {
        const ScopedRecordLock held (lock, *this, object);
        // Frames in chunks, as the value range: a chunk's range of one column is the column's range
        // over its frames.
        depthFromSample = false;
        // Measured whole, the depth is final. In chunks it may rest on some of them only;
        // depthFromSample then makes the background measure work it out again when it lands.
        if (! measuresInChunks (object))
            record->getColumnMinMax (object, client, colorColumn, &min, &max);
        else
            chunkedRange (depthChunks, colorColumn, -1, min, max, &depthFromSample);
    }
    // The base class's setDepth is called on purpose: this class's own would clear depthIsDefault,
    // and the depth would no longer follow the colour column.
    VopaEditor::setDepth ({ min, max });
}

bool TracesEditor::isColourParameter (int index, const juce::String& name) const
{
    // An index of 0 or more decides alone and the name is not looked at; the name counts only with
    // a negative index.
    if (index >= 0)
        return index == colorColumn;
    return name == colorColumnName || name == "color";
}

void TracesEditor::setParameterDisplayRange (int index, juce::String name, double lo, double hi)
{
    // An upper end below the lower one is raised to it, so 5 and 2 give the range 5 to 5. Going
    // through setDepth also ends the default depth.
    if (isColourParameter (index, name))
        setDepth ({ lo, juce::jmax (lo, hi) });
}

void TracesEditor::getParameterDisplayRange (int index, juce::String name, double* lo, double* hi)
{
    // For another parameter, lo and hi are left unwritten, so a caller asks
    // hasParameterDisplayRange first or presets them.
    if (! isColourParameter (index, name))
        return;
    if (lo != nullptr)
        *lo = depthLow();
    if (hi != nullptr)
        *hi = depthHigh();
}

bool TracesEditor::hasParameterDisplayRange (int index, juce::String name)
{
    return isColourParameter (index, name);
}

void TracesEditor::setDepth (juce::Array<double> values)
{
    VopaEditor::setDepth (values);
    depthIsDefault = false;
}

double TracesEditor::depthLow() const
{
    return depthMin.isEmpty() ? 0.0 : depthMin.getFirst();
}

double TracesEditor::depthHigh() const
{
    return depthMax.isEmpty() ? 0.0 : depthMax.getFirst();
}

double TracesEditor::clampToDepth (double c) const
{
    const double lo = depthLow(), hi = depthHigh();
    // A NaN fails both comparisons and comes back as NaN, so callers must expect one.
    if (c > hi)
        return hi;
    if (c < lo)
        return lo;
    return c;
}

//==================================================================================================
// Colour and shape.

void TracesEditor::setColorMode (juce::StringArray modes)
{
    if (modes.isEmpty())
        return;
    // Only the first word counts, and an unknown one keeps the current mode. Two words may share a
    // mode: "all_colors" is read back from getColorMode as "rainbow".
    const auto& word = modes[0];
    if (word == "all_colors" || word == "rainbow")
        colorModeIndex = 0;
    else if (word == "fore_color" || word == "fgcolor")
        colorModeIndex = 1;
    else if (word == "faderainbow")
        colorModeIndex = 2;
}

juce::StringArray TracesEditor::getColorMode()
{
    if (colorModeIndex == 1)
        return { "fgcolor" };
    if (colorModeIndex == 2)
        return { "faderainbow" };
    return { "rainbow" };
}

void TracesEditor::init_color_mode()
{
    setColorMode ({ "rainbow" });
}

void TracesEditor::setForegroundColorGradient (bool gradient)
{
    foregroundColorGradient = gradient;
}

bool TracesEditor::getForegroundColorGradient()
{
    return foregroundColorGradient;
}

bool TracesEditor::setShape (juce::String shape)
{
    int newShape = -1;
    if (shape == "steps")
        newShape = 0;
    else if (shape == "lines")
        newShape = 1;
    // An unknown word and the shape already in use both give false, so true means that the shape
    // did change.
    if (newShape < 0 || newShape == traceShape)
        return false;
    traceShape = newShape;
    return true;
}

juce::String TracesEditor::getShape()
{
    return traceShape != 0 ? "lines" : "steps";
}

void TracesEditor::backgroundColorChanged()
{
    brighterBackgroundColor = backgroundColour.brighter (0.2f);
    darkerBackgroundColor = backgroundColour.darker (0.2f);
    contrastColour = juce::Colour::contrasting (backgroundColour, foregroundColour);
}

void TracesEditor::foregroundColorChanged()
{
    contrastColour = juce::Colour::contrasting (backgroundColour, foregroundColour);
}

//==================================================================================================
// Domain and value range.

void TracesEditor::setStep (double newStep)
{
    step = newStep;
    // Time-tagged frames carry their own times, so the step has no part in their length. Otherwise
    // the length is made of the step and the offset and must be worked out again.
    if (! isTimeTaggedObject (object))
        VopaEditor::initOriginalLength (false);
}

void TracesEditor::setOffset (double newOffset)
{
    offset = newOffset;
    if (! isTimeTaggedObject (object))
        VopaEditor::initOriginalLength (false);
}

void TracesEditor::initOriginalLength (bool lock, void* objectToMeasure, double* length, double* hMin)
{
    const ScopedRecordLock held (lock, *this, objectToMeasure);
    *hMin = 0.0;
    // Without time tags the length is computed, not asked for: 100 frames with a step of 0.5 and
    // an offset of 2 give 52.
    if (! isTimeTaggedObject (objectToMeasure))
    {
        *length = frameCountOf (objectToMeasure) * step + offset;
        return;
    }
    // The kept length spares a call of getLength. It holds while the frame count is the same and a
    // witness, a frame known to end exactly at that length, is on record; lengthAfterWrite looks
    // after it when rows are written.
    if (objectToMeasure == object && keptLength.witness >= 0 && keptLength.frames == frameCountOf (object))
    {
        *length = keptLength.length;
        return;
    }
    *length = record->getLength (objectToMeasure, client);
    if (objectToMeasure == object)
        keepLength (*length);
}

void TracesEditor::keepLength (double length)
{
    // Frames come in time order, so the frame that ends last is found among the last few.
    constexpr int framesSearched = 64;
    const int frames = frameCountOf (object);
    // Cleared before the search, so that a length none of the searched frames ends at is not kept.
    // With 1000 frames the search runs from 999 down to 936; a longer one would cost more than it
    // saves on objects whose latest end lies far back.
    keptLength = {};
    for (int f = frames - 1; f >= juce::jmax (0, frames - framesSearched); --f)
    {
        double start = 0.0, end = 0.0;
        record->getFrameTime (object, client, f, &start, &end);
        if (end == length)
        {
            keptLength = { frames, f, length };
            return;
        }
    }
}

void TracesEditor::lengthAfterWrite (int first, int last)
{
    // As the record measures it: the latest finite end, 0 at least.
    const ScopedRecordLock lock (*this, object);
    auto& k = keptLength;
    const int frames = frameCountOf (object);
    // Cut to the frames there are, since endOf asks the record for each row from first to last.
    first = juce::jmax (first, 0);
    last = juce::jmin (last, frames - 1);
    const auto endOf = [this] (int frame)
    {
        double start = 0.0, end = 0.0;
        record->getFrameTime (object, client, frame, &start, &end);
        return end;
    };
    // A frame that still ends at the length keeps it the least the length can be.
    if (k.witness < 0 || k.frames != frames || last - first >= maxLengthRowsRead || endOf (k.witness) != k.length)
    {
        // The length may have shrunk here, or finding out would take too many reads. Dropping it
        // makes initOriginalLength ask the record again.
        k = {};
        return;
    }
    // The witness still holds, so the length can only grow, and only through the rows written.
    // With a length of 10, a written frame 12 that now ends at 11.5 becomes the new witness. The
    // finite test keeps an infinite end out; a NaN fails the comparison anyway.
    for (int f = first; f <= last; ++f)
    {
        const double end = endOf (f);
        if (std::isfinite (end) && end > k.length)
            k = { frames, f, end };
    }
}

void TracesEditor::init_v_range (bool lock, void* objectToMeasure, double* min, double* max)
{
    const ScopedRecordLock held (lock, *this, objectToMeasure);
    if (! measuresInChunks (objectToMeasure))
    {
        record->getMinMax (objectToMeasure, client, valueColumn, thicknessColumn, -1, 0, min, max);
        return;
    }

    // Measured into locals, so that min and max keep what the caller put there when no chunk has a
    // range.
    double low = 0.0, high = 0.0;
    if (chunkedRange (rangeChunks, valueColumn, thicknessColumn, low, high))
    {
        *min = low;
        *max = high;
    }
}

bool TracesEditor::measuresInChunks (void* objectToMeasure)
{
    // The chunk sets and the background measure belong to the editor's own object; another one is
    // measured whole, so that its ranges do not mix with the kept ones.
    if (objectToMeasure != object)
        return false;
    if (addressingOf (object) != Addressing::events)
        return true;
    // An event list is measured whole, as the record measures it, unless it holds more traces than a
    // measure may read at once.
    return (long long) frameCountOf (object) * juce::jmax (traceCountOf (object), 1) > framesReadAtOnce;
}

bool TracesEditor::chunkedRange (RangeChunks& r, int value, int thickness, double& low, double& high, bool* sampled)
{
    // The object's frames in chunks, each measured through the record, those measured before kept
    // unless written since: the chunks' range is the whole object's, as the record measures it.
    const int frames = frameCountOf (object);
    // Rounded up, so a last short chunk counts too: one frame more than two full chunks makes
    // three. No frames make no chunks, and the result is then false.
    const size_t count = (size_t) ((frames + rangeChunkLength - 1) / rangeChunkLength);
    // Kept ranges are good only for the same frame count and the same two columns. Any difference
    // starts the set over with each chunk stale.
    if (r.frames != frames || r.value != value || r.thickness != thickness)
    {
        r.frames = frames;
        r.value = value;
        r.thickness = thickness;
        r.lows.assign (count, 0.0);
        r.highs.assign (count, 0.0);
        r.stale.assign (count, true);
    }
    const auto measure = [&] (size_t c)
    {
        // The record writes nothing for frames without a finite value.
        r.lows[c] = std::numeric_limits<double>::infinity();
        r.highs[c] = -std::numeric_limits<double>::infinity();
        const int from = (int) c * rangeChunkLength, to = juce::jmin (from + rangeChunkLength, frames) - 1;
        record->getMinMax (object, client, value, thickness, from, to, &r.lows[c], &r.highs[c]);
        r.stale[c] = false;
    };
    // Counting at least one trace keeps this above 0: it is a divisor further down. The long long
    // keeps the product from overflowing an int.
    const long long chunkReads = (long long) rangeChunkLength * juce::jmax (traceCountOf (object), 1);
    const bool underWay = chunkMeasure.isMeasuring();
    // A measure under way brings the stale chunks but those written since it started.
    if (underWay)
        for (size_t c = 0; c < count; ++c)
            if (r.stale[c] && writtenSinceStarted ((int) c * rangeChunkLength, (int) (c + 1) * rangeChunkLength - 1))
                measure (c);
    const auto stale = (long long) std::count (r.stale.begin(), r.stale.end(), true);
    if (stale * chunkReads > framesReadAtOnce)
    {
        // A first range from chunks spread evenly across the stale ones, the rest measured meanwhile.
        if (! underWay || stale == (long long) count)
        {
            // While a measure runs, this is reached only if each chunk is still stale; otherwise
            // repeated calls would each read another sample. One chunk at least is read, however
            // many traces it has.
            const long long sampled = juce::jmax (1LL, framesReadAtOnce / rangeSampleShare / chunkReads);
            // A stale chunk is taken when its share of the way through has caught up with the
            // share already taken. With 10 stale chunks and 3 to sample, the products 0, 12 and 21
            // reach 0, 10 and 20 at chunks 0, 4 and 7, so those are measured.
            long long seen = 0, taken = 0;
            for (size_t c = 0; c < count; ++c)
                if (r.stale[c] && seen++ * sampled >= taken * stale)
                {
                    measure (c);
                    ++taken;
                }
        }
        // A measure already under way is left to finish; what was written since it started is
        // dealt with by the test above and when it lands.
        if (! underWay)
            measureChunksInBackground();
    }
    else
    {
        for (size_t c = 0; c < count; ++c)
            if (r.stale[c])
                measure (c);
    }
    bool found = false;
    // Tells the caller, through the parameter and not the local count of the same name above, that
    // some chunks are still unmeasured and the range may yet widen.
    if (sampled != nullptr)
        *sampled = std::find (r.stale.begin(), r.stale.end(), true) != r.stale.end();
    for (size_t c = 0; c < count; ++c)
    {
        // A chunk without finite values still holds plus infinity below and minus infinity above,
        // and fails the comparison. Written as a negation, the test drops a NaN range as well.
        if (r.stale[c] || ! (r.lows[c] <= r.highs[c]))
            continue;
        low = found ? juce::jmin (low, r.lows[c]) : r.lows[c];
        high = found ? juce::jmax (high, r.highs[c]) : r.highs[c];
        found = true;
    }
    return found;
}

// Sleeps at most 100 times, at least 1 ms each, and then returns even if the flag is still set.
// Callers must not take its return as proof that drawing has ended.
void TracesEditor::waitWhileDrawn (const std::atomic<bool>& drawing)
{
    // Bounded: a paint that waited for a piece would otherwise wait for ever.
    for (int waited = 0; drawing.load() && waited < 100; ++waited)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
}

bool TracesEditor::writtenSinceStarted (int first, int last) const
{
    // Both ends are inclusive: rows 10 to 20 written touch a chunk of rows 20 to 29, while a chunk
    // starting at 21 is clear of them.
    for (const auto& [from, to] : writtenInBackground)
        if (from <= last && first <= to)
            return true;
    return false;
}

void TracesEditor::measureChunksInBackground()
{
    const int frames = frameCountOf (object);
    const int count = (frames + rangeChunkLength - 1) / rangeChunkLength;
    // Both chunk sets at once, for the columns they are kept for: a set made for others since is not
    // taken in.
    struct Measured
    {
        // The columns as they are when the measure starts. The editor's own may change meanwhile,
        // and the results are matched against these when they land.
        int value, thickness, colour;
        std::vector<double> valueLows, valueHighs, colourLows, colourHighs;
    };
    // Shared by the two functions below, so the results live as long as either of them does. The
    // starting infinities mark a chunk for which the record writes nothing, as in chunkedRange.
    auto measured = std::make_shared<Measured> (
        Measured { valueColumn, thicknessColumn, colorColumn,
                   std::vector<double> ((size_t) count, std::numeric_limits<double>::infinity()),
                   std::vector<double> ((size_t) count, -std::numeric_limits<double>::infinity()),
                   std::vector<double> ((size_t) count, std::numeric_limits<double>::infinity()),
                   std::vector<double> ((size_t) count, -std::numeric_limits<double>::infinity()) });
    // The more traces, the fewer chunks in a piece, so that a piece reads about the same amount.
    // One chunk is the least, as a piece of none would get nowhere.
    const int chunksAPiece = (int) juce::jmax (
        1LL, readsAPiece / ((long long) rangeChunkLength * juce::jmax (traceCountOf (object), 1)));
    // The function for the pieces captures copies and no this, so it reads none of the editor's
    // members while it runs. Only the function that takes the results in uses the editor.
    chunkMeasure.startAfterThisMessage (
        count, chunksAPiece,
        [r = record, o = object, c = client, frames, measured, drawing = drawingObject] (int from, int to)
        {
            waitWhileDrawn (*drawing);
            // Locked anew for each piece, so others can reach the object between pieces. The lock
            // and unlock calls are optional in a record, hence the tests.
            if (r->header.lock != nullptr)
                r->header.lock (o, c, 0);
            auto& m = *measured;
            for (int k = from; k <= to; ++k)
            {
                const int first = k * rangeChunkLength, last = juce::jmin (first + rangeChunkLength, frames) - 1;
                r->getMinMax (o, c, m.value, m.thickness, first, last, &m.valueLows[(size_t) k], &m.valueHighs[(size_t) k]);
                r->getMinMax (o, c, m.colour, -1, first, last, &m.colourLows[(size_t) k], &m.colourHighs[(size_t) k]);
            }
            if (r->header.unlock != nullptr)
                r->header.unlock (o, c);
        },
        [this, frames, measured]
        {
            const auto takeIn = [&] (RangeChunks& r, int value, int thickness, const std::vector<double>& lows,
                                     const std::vector<double>& highs)
            {
                // The same frame count also means the same number of chunks, which keeps k within
                // lows and highs below.
                if (r.frames != frames || r.value != value || r.thickness != thickness)
                    return;
                // Only stale chunks are filled, as one measured in the meantime is at least as
                // recent. A chunk written since the start stays stale, because its rows may have
                // been read before the write.
                for (size_t k = 0; k < r.stale.size(); ++k)
                    if (r.stale[k]
                        && ! writtenSinceStarted ((int) k * rangeChunkLength, (int) (k + 1) * rangeChunkLength - 1))
                    {
                        r.lows[k] = lows[k];
                        r.highs[k] = highs[k];
                        r.stale[k] = false;
                    }
            };
            const auto& m = *measured;
            // Both sets are filled before the bounds and the depth are worked out again below:
            // depthFromColourColumn reads depthChunks anew.
            takeIn (rangeChunks, m.value, m.thickness, m.valueLows, m.valueHighs);
            takeIn (depthChunks, m.colour, -1, m.colourLows, m.colourHighs);
            // The gathering of bins relies on the same list of writes, so it is emptied only once
            // that has finished too.
            if (! binGathering.isMeasuring())
                writtenInBackground.clear();
            // Bounds that follow the range measured from a sample (a new view's) follow the whole one.
            const bool followed = viewMin == contentMin && viewMax == contentMax;
            VopaEditor::init_v_range (true, followed ? VopaTypes::autobounds_minmax : autoBoundsMode);
            if (depthIsDefault && depthFromSample)
                depthFromColourColumn (true);
            if (autoBoundsMode != VopaTypes::autobounds_off)
                createAndDrawRangeRulerBackground();
            showLandedRead();
        });
}

void TracesEditor::rowsWritten (int first, int last)
{
    // Rows are frames unless a ring moves them, or the object is an event list.
    const bool framesAreRows = [&]
    {
        // This lock ends with the lambda, before the steps below, some of which take the record
        // lock themselves.
        const ScopedRecordLock lock (*this, object);
        if (addressingOf (object) == Addressing::events)
            return false;
        const auto frames = readFrames (object);
        releaseFrames (object);
        return ! frames.samples (0, 0).isRing();
    }();
    if (! framesAreRows)
    {
        // Row numbers cannot be matched to frames here, so everything drawn or kept is forgotten
        // instead of single pieces.
        objectChanged (VopaTypes::change_other);
        return;
    }
    frameBins.markStale (first, last);
    // Notes the rows for a measure under way: what it read of them may be out of date, and
    // writtenSinceStarted looks here before its results are used.
    if (isMeasuringData())
        writtenInBackground.emplace_back (first, last);
    // Bins are whole stretches of timeBinLength rows and both end bins are included, so a write of
    // two rows across a boundary marks two bins. A negative first row starts at bin 0.
    if (timeBins.frames >= 0)
        for (int b = juce::jmax (first, 0) / timeBinLength; b <= last / timeBinLength && b < (int) timeBins.gathered.size(); ++b)
            timeBins.gathered[(size_t) b] = false;
    for (int b = juce::jmax (first, 0) / timeBinLength; b <= last / timeBinLength && ! binReads.bins.empty(); ++b)
        if (const auto found = binReads.bins.find (b); found != binReads.bins.end())
        {
            // The size is taken off the total before the erase, which makes found invalid.
            binReads.kept -= found->second.size();
            binReads.bins.erase (found);
        }
    // A frame's segments end at the next frame's values. A long write forgets them all rather than
    // look for each frame.
    if (last - first >= timeBinLength)
        segmentReads.frames = -1;
    else
        for (int f = juce::jmax (first - 1, 0); f <= last; ++f)
            segmentReads.frameAt.erase (f);
    forgetRunSums (first, last);
    // Both sets are marked, since a row holds the value, the thickness and the colour alike. The
    // chunks not touched keep their ranges, and measuring again reads little.
    for (auto* chunks : { &rangeChunks, &depthChunks })
        for (int c = juce::jmax (first, 0) / rangeChunkLength; c <= last / rangeChunkLength && c < (int) chunks->stale.size(); ++c)
            chunks->stale[(size_t) c] = true;
    // This must come before measureAfterWrite, whose new length may be taken straight from
    // keptLength. Uniform frames need no witness, as their length is computed.
    if (addressingOf (object) == Addressing::timeTagged)
        lengthAfterWrite (first, last);
    // The order matters: written takes note of valid before the next line clears it, and once true
    // it stays true over further writes.
    walkRecord.written = walkRecord.written || walkRecord.valid;
    walkRecord.valid = false;
    measureAfterWrite();
}

void TracesEditor::setViewAutoBounds (VopaTypes::autobounds_mode mode)
{
    // The mode is kept as well as applied, because later writes and column changes measure again
    // with it.
    autoBoundsMode = mode;
    VopaEditor::init_v_range (true, mode);
}

void TracesEditor::sizeChanged()
{
    // The picture was drawn again at the new size as the size came (resized).
    if (! noRepaint)
        repaint();
}

void TracesEditor::objectChanged (VopaTypes::change_type)
{
    forgetDrawings();
    measureAfterWrite();
}

void TracesEditor::measureAfterWrite()
{
    // The length and the value range are measured before the ruler is drawn and the repaint asked
    // for, so that both show the new bounds.
    pictures.backgroundDirty = true;
    VopaEditor::initOriginalLength (true);
    VopaEditor::init_v_range (true, autoBoundsMode);
    if (autoBoundsMode != VopaTypes::autobounds_off)
        createAndDrawRangeRulerBackground();
    if (! noRepaint)
        repaint();
}

void TracesEditor::objectChanged (VopaTypes::change_type, int from, int to)
{
    forgetDrawings();
    pictures.backgroundDirty = true;
    VopaEditor::initOriginalLength (true);
    if (autoBoundsMode != VopaTypes::autobounds_off)
    {
        // Starting from the view's own bounds, a record that writes nothing leaves both as they
        // are and nothing widens.
        double min = viewMin, max = viewMax;
        {
            const ScopedRecordLock lock (*this, object);
            record->getMinMax (object, client, valueColumn, thicknessColumn, from, to, &min, &max);
        }
        // The view bounds only widen.
        bool widened = false;
        // For example, with a view of 0 to 10, rows that range from -2 to 4 move only the lower
        // bound: the view becomes -2 to 10 and viewRange 12.
        if (min < viewMin)
        {
            viewMin = min;
            widened = true;
        }
        if (max > viewMax)
        {
            viewMax = max;
            widened = true;
        }
        if (widened)
        {
            viewRange = std::abs (viewMax - viewMin);
            // The content bounds follow the view, so the view still counts as showing the whole
            // range when measureChunksInBackground compares the two.
            contentMin = viewMin;
            contentMax = viewMax;
        }
        createAndDrawRangeRulerBackground();
    }
    if (! noRepaint)
        repaint();
}

//==================================================================================================
// Configuration text.

juce::String TracesEditor::getConfigAsString()
{
    // Beyond the basic text, a setting is written only where it differs from what its test leaves
    // out. Colour mode 2 with the shape "steps" adds ", colormode faderainbow" and later ", shape
    // steps", while rainbow and lines add nothing.
    auto text = "interface traces, " + getBasicConfigAsString();
    if (colorModeIndex != 0)
        text << ", colormode " << getColorMode()[0];
    if (valueColumnName != valueParameterName || colorColumnName != colorParameterName
        || thicknessColumnName != thicknessParameterName)
        text << ", paramcols " << getParameterColumnNamesAsString();
    if (traceShape != 1)
        text << ", shape " << getShape();
    if (foregroundColorGradient)
        text << ", fgcolorgradient 1";
    if (! depthIsDefault)
        text << ", depth " << juce::String (depthLow()) << " " << juce::String (depthHigh());
    return text;
}

//==================================================================================================
// Mappings of fractional frame indices.

int TracesEditor::editorGetXFromIndex (double index)
{
    return indexPixel (index);
}

double TracesEditor::editorGetInvXIndex (double pixel)
{
    return indexAtPixel (pixel);
}
