// MarkersEditor: construction, the object and its columns, the data length, the configuration text,
// the view's properties, and the look-ups that turn pixels and times into markers.
#include "editors/events/MarkersEditor.h"

#include "editors/events/MarkersInspector.h"
#include "framework/TextBytes.h"

#include <cmath>
#include <unordered_set>

namespace
{
// The earliest time a marker covers. Only a negative offset reaches back: time 5 with offset -2
// gives 3, with offset 2 it gives 5.
double extentStart (const MarkersEditor::Values& v)
{
    return v.time + juce::jmin (v.offset, 0.0);
}

// The latest time a marker covers, the further of duration and offset: time 5, duration 1 and
// offset 3 give 8. A negative offset with duration 0 leaves the marker's own time.
double extentEnd (const MarkersEditor::Values& v)
{
    return v.time + juce::jmax (v.duration, v.offset);
}
} // namespace

MarkersEditor* createMarkersEditor (void* object, void* client, _vopaGuiInterfaceMarkers* record,
                                    VopaContainer* container, VopaEditorListener* listener)
{
    return new MarkersEditor (object, client, record, container, listener);
}

MarkersEditor::MarkersEditor (void* o, void* c, _vopaGuiInterfaceMarkers* record, VopaContainer* cont,
                              VopaEditorListener* l)
    : VopaEditor (o, c, l, cont), markersInterface (record)
{
    rulerLightColour = container->getBackgroundColor().brighter (0.2f);
    rulerShadowColour = container->getBackgroundColor().darker (0.2f);
    selectionRangeColour = contrastColour.brighter (0.7f);
    foregroundColorChanged();
    opacity = container->getOpacity();

    // The columns are looked up before the length, because getLength is told which columns hold
    // duration and offset.
    init_column_indexes (false);
    VopaEditor::initOriginalLength (false);
    markersFont = juce::Font ((float) fontSize, juce::Font::italic);

    if (auto* tool = container->getCurrentToolListener())
        addMouseListener (tool, false);

    typeName = viewName = TextBytes::text (record->header.name != nullptr ? record->header.name : "");

    // The object's own configuration: read as items, never used as a format.
    if (record->header.getConfigString != nullptr)
    {
        // Applied last, so that what the text sets is not overwritten by the defaults above. A
        // null or empty text leaves them as they are.
        const char* text = record->header.getConfigString (object, client);
        if (text != nullptr && *text != 0)
            setConfigByString (TextBytes::text (text));
    }
}

MarkersEditor::~MarkersEditor()
{
    // The nested editor goes first, while the members and the base of this editor still exist.
    markersInspector.reset();
}

_vopa_guiInterface* MarkersEditor::getInterface()
{
    return &markersInterface->header;
}

// Decides how a marker is named throughout this class: by its row index when true, by an event
// pointer when false. Each kind has its own selection list and drag reference, and its own look-up
// by pixel.
bool MarkersEditor::isRows()
{
    return markersInterface->isVector() != 0;
}

int MarkersEditor::getMarkerCount()
{
    return juce::jmax (0, markersInterface->getSize (object, client));
}

//==================================================================================================
// The object.

void MarkersEditor::replaceObject (void* newObject, _vopa_guiInterface* record)
{
    // Object and record change together, before anything is measured, since every read passes the
    // object to the record's functions. The record has to be a markers record that begins with the
    // header: the cast does not check it.
    object = newObject;
    markersInterface = reinterpret_cast<_vopaGuiInterfaceMarkers*> (record);
    VopaEditor::initOriginalLength (true);
    if (markersInspector != nullptr)
    {
        // The nested editor keeps its own record and only gets the new object.
        auto* inner = markersInspector->inspectorEditor.get();
        inner->replaceObject (newObject, inner->getInterface());
    }
    // The length was measured above, so change_other is passed rather than change_replace, which
    // would measure it again.
    objectChanged (VopaTypes::change_other);
}

void MarkersEditor::objectChanged (VopaTypes::change_type change)
{
    // Whatever changed, rows past the end and removed events are never used again.
    dropStaleSelection();
    pictures.backgroundDirty = true;
    // Only a replaced content measures the length anew; after other changes the domain stays as it
    // was.
    if (change == VopaTypes::change_replace)
        VopaEditor::initOriginalLength (true);
    if (markersInspector != nullptr)
        markersInspector->inspectorEditor->objectChanged (change);
    if (! noRepaint)
        repaint();
}

// The two numbers are ignored: a partial change refreshes the whole view.
void MarkersEditor::objectChanged (VopaTypes::change_type change, int, int)
{
    objectChanged (change);
}

// Forgets the selection and any drag under way, and tells whether it did. Events survive a change
// that keeps the elements alive, since their pointers still hold. Rows are dropped on every
// change, because an index may then stand for another marker.
bool MarkersEditor::dropHeldElements (VopaTypes::change_type change)
{
    if (! isRows() && VopaTypes::keepsElementsAlive (change))
        return false;
    editorDeselectAll();
    changingDuration = changingOffset = backgroundRedrawPending = false;
    dragDeltaX = dragDeltaY = 0;
    dragReferenceIndex = -1;
    dragReferenceEvent = nullptr;
    return true;
}

VopaEditor* MarkersEditor::getNestedEditor()
{
    return markersInspector != nullptr ? markersInspector->inspectorEditor.get() : nullptr;
}

// Removes what no longer exists from the selection and from the drag reference. A row is tested by
// range only, so an index still below the count stays selected even if its content changed. Event
// pointers are compared with those now in the list and are not followed, as they may point to
// removed events.
void MarkersEditor::dropStaleSelection()
{
    ScopedRecordLock lock (*this, object);
    const int count = getMarkerCount();
    selectedIndexes.removeIf ([count] (int row) { return row < 0 || row >= count; });
    if (dragReferenceIndex >= count)
        dragReferenceIndex = -1;

    // Spares the walk through the whole list when no event is held.
    if (selectedEvents.isEmpty() && dragReferenceEvent == nullptr)
        return;

    const auto events = getAllEvents (object);
    // A hash set keeps each test short, where searching the array would walk it once per selected
    // event.
    const std::unordered_set<void*> live (events.begin(), events.end());
    selectedEvents.removeIf ([&live] (void* e) { return live.count (e) == 0; });
    if (dragReferenceEvent != nullptr && live.count (dragReferenceEvent) == 0)
        dragReferenceEvent = nullptr;
}

void MarkersEditor::reset()
{
    setInspectorVisible (false);
    resized();
}

void MarkersEditor::resized()
{
    const int w = getWidth(), h = getHeight();
    if (w <= 0 || h <= 0)
        return;

    markPicturesIfResized();
    setPlaceholder (visible);

    if (markersInspector != nullptr && inspectorVisible)
    {
        // The inspector takes the lower part of the view: with a height of 200 and a relative size
        // of 0.25 it starts at 150 and is 50 high.
        const double r = inspectorRelativeSize;
        markersInspector->setBounds (0, (int) ((1.0 - r) * h), w, (int) (h * r));
    }
}

//==================================================================================================
// Columns and length.

void MarkersEditor::init_column_indexes (bool lock)
{
    // Names, indexes and results share one order: duration, offset, cue, cue2, label. The arrays
    // in the two setters below follow it too, so a change of order has to be made in all of them.
    const juce::String* names[] = { &durationColumnName, &offsetColumnName, &cueColumnName, &cue2ColumnName,
                                    &labelColumnName };
    int* indexes[] = { &durationColumn, &offsetColumn, &cueColumn, &cue2Column, &labelColumn };
    int found[5] = { -1, -1, -1, -1, -1 };
    {
        const ScopedRecordLock held (lock, *this, object);
        markersInterface->findColumns (object, client, names[0]->toRawUTF8(), names[1]->toRawUTF8(),
                                       names[2]->toRawUTF8(), names[3]->toRawUTF8(), names[4]->toRawUTF8(),
                                       &found[0], &found[1], &found[2], &found[3], &found[4]);
    }
    // The name "-" marks a column that was chosen by index or is not shown. Its index is kept,
    // where the looked-up result would overwrite it.
    for (int i = 0; i < 5; ++i)
        if (*names[i] != "-")
            *indexes[i] = found[i];
}

void MarkersEditor::initOriginalLength (bool lock, void* from, double* length, double* hMin)
{
    const ScopedRecordLock held (lock, *this, from);

    // The measured length is used only when it is positive and finite. An empty object therefore
    // gets a length of 1, and the domain has a width to convert pixels with.
    const double measured = markersInterface->getLength (from, client, durationColumn, offsetColumn);
    *length = (measured > 0.0 && std::isfinite (measured)) ? measured : 1.0;

    // A forced start replaces the first marker's time but passes the same test: -50 starts the
    // domain at -50, while 20 leaves it at 0.
    double start = getFirstTime (from);
    if (forcedHMinOn)
        start = forcedHMin;
    // A start after 0, or one that is no number, leaves the domain starting at 0.
    *hMin = (start < 0.0 && std::isfinite (start)) ? start : 0.0;
}

// Nothing is written to the two outputs, so a caller keeps the values it passed in.
void MarkersEditor::init_v_range (bool, void*, double*, double*) {}

void MarkersEditor::setParameterColumnNames (juce::StringArray names, juce::Array<int> indexes)
{
    // An empty list changes nothing, not even the columns that a shorter list would hide.
    if (names.isEmpty())
        return;

    juce::String* columnNames[] = { &durationColumnName, &offsetColumnName, &cueColumnName, &cue2ColumnName,
                                    &labelColumnName };
    int* columnIndexes[] = { &durationColumn, &offsetColumn, &cueColumn, &cue2Column, &labelColumn };
    for (int k = 0; k < 5; ++k)
    {
        // Example: the names "dur" and "-" with the indexes 0 and 2 look up the duration by name,
        // fix the offset at column 2, hide both cues and look up "label".
        if (k < names.size())
        {
            *columnNames[k] = names[k];
            // A column given by index takes the entry at the same position of indexes, or column 0
            // when that list is too short.
            if (names[k] == "-")
                *columnIndexes[k] = k < indexes.size() ? indexes[k] : 0;
        }
        else if (k > 0)
        {
            // Columns left out are not shown; the label is looked up by its default name.
            *columnNames[k] = k == 4 ? "label" : "-";
            *columnIndexes[k] = -1;
        }
    }
    // The look-up needs the final names, and the length needs the final columns, hence this order.
    init_column_indexes (true);
    VopaEditor::initOriginalLength (true);
    pictures.backgroundDirty = true;
}

void MarkersEditor::setParameterColumn (juce::String column, int index, juce::String name)
{
    const int count = markersInterface->getColumnCount (object, client);
    juce::String* columnNames[] = { &durationColumnName, &offsetColumnName, &cueColumnName, &cue2ColumnName,
                                    &labelColumnName };
    int* columnIndexes[] = { &durationColumn, &offsetColumn, &cueColumn, &cue2Column, &labelColumn };

    // The column is addressed by its default name, whose position selects the name and index to
    // change. An unknown name gives -1 and changes neither.
    const int k = defaultColumnNames.indexOf (column);
    if (k >= 0)
    {
        // A name takes precedence over the index. Without one, an index past the end is cut to the
        // last column, 9 of 4 columns becoming 3, and the name "-" keeps the look-up below from
        // replacing it.
        if (name.isNotEmpty())
        {
            *columnNames[k] = name;
        }
        else
        {
            *columnIndexes[k] = index < count ? index : count - 1;
            *columnNames[k] = "-";
        }
    }
    init_column_indexes (true);
    VopaEditor::initOriginalLength (true);
    pictures.backgroundDirty = true;
}

juce::Array<int> MarkersEditor::getParameterColumnIndexes()
{
    return { durationColumn, offsetColumn, cueColumn, cue2Column, labelColumn };
}

juce::StringArray MarkersEditor::getParameterColumnNames()
{
    return { durationColumnName, offsetColumnName, cueColumnName, cue2ColumnName, labelColumnName };
}

bool MarkersEditor::isParameterColumnNamesDefault()
{
    return getParameterColumnNames() == defaultColumnNames;
}

juce::String MarkersEditor::getParameterColumnNamesAsString()
{
    return getParameterColumnNames().joinIntoString (" ");
}

//==================================================================================================
// Properties.

juce::String MarkersEditor::getConfigAsString()
{
    // Writes only the settings that differ from the values compared with here. If a default
    // changes, its comparison has to follow, or a reader of the text would end up with another
    // setting.
    juce::String text = "interface markers, " + getBasicConfigAsString();
    if (! isParameterColumnNamesDefault())
        text << ", paramcols " << getParameterColumnNamesAsString();
    if (lineThickness != 1)
        text << ", thickness " << lineThickness;
    if (fontSize != 10)
        text << ", fontsize " << fontSize;
    if (fontStyle != 0)
        text << ", fontstyle " << fontStyle;
    if (markerShape != 0)
        text << ", shape " << getShape();
    return text;
}

// Any text other than "solid" selects the slight shape. The result tells whether the shape
// changed; repainting is left to the caller.
bool MarkersEditor::setShape (juce::String shape)
{
    const int newShape = shape == "solid" ? 1 : 0;
    const bool changed = newShape != markerShape;
    markerShape = newShape;
    return changed;
}

juce::String MarkersEditor::getShape()
{
    return markerShape == 1 ? "solid" : "slight";
}

void MarkersEditor::setFontSize (int size)
{
    if (size == fontSize)
        return;
    fontSize = size;
    markersFont.setHeight (getDrawnFontHeight (size));
    setterRefresh (true);
}

void MarkersEditor::setFontStyle (juce::Font::FontStyleFlags style)
{
    if (style == fontStyle)
        return;
    fontStyle = style;
    markersFont.setStyleFlags (style);
    setterRefresh (true);
}

void MarkersEditor::backgroundColorChanged()
{
    rulerShadowColour = backgroundColour.darker (0.2f);
    // The contrast depends on both colours, so both colour handlers compute it, and before
    // selectionRangeColour, which is derived from it.
    contrastColour = juce::Colour::contrasting (backgroundColour, foregroundColour);
    selectionRangeColour = contrastColour.brighter (0.7f);
    rulerLightColour = backgroundColour.brighter (0.2f);
}

void MarkersEditor::foregroundColorChanged()
{
    contrastColour = juce::Colour::contrasting (backgroundColour, foregroundColour);
    selectionRangeColour = contrastColour.brighter (0.7f);
    // Selected bands are denser than plain ones: 0.4 against 0.2 for the duration, 0.3 against 0.1
    // for the offset.
    selectedBandColour = foregroundColour.withAlpha (0.4f);
    bandColour = foregroundColour.withAlpha (0.2f);
    offsetBandColour = foregroundColour.withAlpha (0.1f);
    selectedOffsetBandColour = foregroundColour.withAlpha (0.3f);
}

void MarkersEditor::setHighlightedIndexes (juce::Array<int> indexes, int buffer)
{
    // Indexes are checked against the buffer they refer to, not the object shown. Out-of-range and
    // repeated ones are dropped: 2, 2, 7 in a buffer of 5 rows leaves 2. A null buffer counts as 0
    // rows and empties the list.
    auto* from = getRecordBuffer (buffer);
    const int count = from != nullptr ? markersInterface->getSize (from, client) : 0;
    highlightedBufferIndex = buffer;
    highlightedIndexes.clear();
    for (auto i : indexes)
        if (i >= 0 && i < count)
            highlightedIndexes.addIfNotAlreadyThere (i);
}

bool MarkersEditor::isHighlighted()
{
    return ! highlightedIndexes.isEmpty();
}

//==================================================================================================
// Fixed answers.

bool MarkersEditor::keyStateChanged (bool) { return false; }
bool MarkersEditor::isChangingPosition() { return changingPosition; }

//==================================================================================================
// Pixels and times.

double MarkersEditor::timeAt (int pixel)
{
    return domainAt (pixel);
}

int MarkersEditor::pixelOf (double t)
{
    return domainPixel (t);
}

int MarkersEditor::domainCoordinate (int x, int y)
{
    // The coordinate along the time axis, which runs down the view when it is vertical.
    return isVerticalOrientation() ? y : x;
}

// Reads a row with the columns now in use. The range is taken from the object passed in, and a row
// outside it returns false with v untouched.
bool MarkersEditor::readRow (void* from, int row, Values& v)
{
    if (row < 0 || row >= markersInterface->getSize (from, client))
        return false;
    markersInterface->getMarker (from, client, row, &v.time, &v.duration, &v.offset, &v.cue, &v.cue2, &v.label,
                                 durationColumn, offsetColumn, cueColumn, cue2Column, labelColumn);
    return true;
}

// Fills the three times only; cues and label in v keep what they held.
void MarkersEditor::readTimes (void* from, void* event, Values& v)
{
    markersInterface->getMarkerTimes (from, client, event, &v.time, &v.duration, &v.offset);
}

//==================================================================================================
// Look-ups.

void* MarkersEditor::getFirstVisibleEvent (void* from, double* time, double* duration, double* offset, double* cue,
                                           double* cue2, char** label)
{
    // Finds where drawing starts: the last event of the leading run that ends before the visible
    // domain, or the first event when that one already reaches it. With a start of 10 and plain
    // markers at 2, 5 and 12, the result is the one at 5. An empty list gives null and leaves the
    // outputs unwritten.
    const double start = timeAt (0);
    const int count = markersInterface->getSize (from, client);
    Values v;
    void* current = firstEvent (from, v);
    if (current != nullptr && extentEnd (v) < start)
    {
        Values nv;
        // Bounded by the count, so a list that loops never hangs us.
        for (int steps = 0; steps < count; ++steps)
        {
            // Cleared before each read, so a field the record does not write cannot carry over
            // from the previous event.
            nv = Values();
            void* next = nextEvent (from, current, nv);
            if (next == nullptr || ! (extentEnd (nv) < start))
                break;
            current = next;
            v = nv;
        }
    }
    if (current != nullptr)
    {
        *time = v.time;
        *duration = v.duration;
        *offset = v.offset;
        *cue = v.cue;
        *cue2 = v.cue2;
        *label = v.label;
    }
    return current;
}

void* MarkersEditor::getNextAfterLastVisibleEvent (void* from)
{
    // Finds the event at which drawing can stop: the first one after the list's first whose extent
    // starts at or after the visible end. Null means that none does. With an end of 100, a marker
    // at 130 with offset -40 starts at 90 and is therefore still passed over.
    const double end = timeAt (domainExtent());
    const int count = markersInterface->getSize (from, client);
    Values v;
    void* current = firstEvent (from, v);
    for (int steps = 0; current != nullptr && steps < count; ++steps)
    {
        v = Values();
        void* next = nextEvent (from, current, v);
        if (next != nullptr && extentStart (v) >= end)
            return next;
        current = next;
    }
    return nullptr;
}

int MarkersEditor::getFirstVisibleIndex (void* from, double* time)
{
    // The rows of the object read, so that a buffer with fewer rows is never read past its end.
    const int count = markersInterface->getSize (from, client);
    const double start = timeAt (0);
    if (count < 2)
    {
        *time = 0.0;
        return 0;
    }
    // Looks for the first row at or after the visible start and steps back one, so that a marker
    // reaching in from the left is included. With a start of 10 and times 2, 5, 12 and 20 the
    // result is row 1. The last row is not tested, and when no tested row qualifies the index is
    // 0.
    for (int i = 0; i <= count - 2; ++i)
    {
        const double t = markersInterface->getMarkerTime (from, client, i);
        if (t >= start)
        {
            if (i == 0)
            {
                *time = t;
                return 0;
            }
            *time = markersInterface->getMarkerTime (from, client, i - 1);
            return i - 1;
        }
    }
    *time = markersInterface->getMarkerTime (from, client, count - 2);
    return 0;
}

int MarkersEditor::getLastVisibleIndex (void* from, double* time)
{
    const int count = markersInterface->getSize (from, client);
    const double end = timeAt (domainExtent());
    // The result is one row past the first that starts beyond the end, while time is that of the
    // row found. With an end of 10 and times 2, 8, 12, 15 and 20, this gives index 3 and time 12.
    // Stopping at count - 2 keeps i + 1 inside the rows.
    for (int i = 0; i <= count - 2; ++i)
    {
        Values v;
        readRow (from, i, v);
        if (extentStart (v) > end)
        {
            *time = v.time;
            return i + 1;
        }
    }
    *time = count >= 2 ? markersInterface->getMarkerTime (from, client, count - 2) : 0.0;
    return juce::jmax (0, count - 1);
}

void* MarkersEditor::markersGetEventAt (void* from, int pixel)
{
    // The time is taken one pixel back, except at pixel 0, and a press may miss by two pixels'
    // worth of time.
    const double t = timeAt (pixel > 0 ? pixel - 1 : pixel);
    const double tolerance = timeAt (2) - timeAt (0);
    const int count = markersInterface->getSize (from, client);

    Values c, n;
    void* current = firstEvent (from, c);
    if (current == nullptr)
        return nullptr;
    void* next = nextEvent (from, current, n);
    // Walks until next is the first later event at or after t; current is then the one before it.
    // The count bounds the walk if the list loops.
    for (int steps = 0; next != nullptr && n.time < t && steps < count; ++steps)
    {
        current = next;
        c = n;
        n = Values();
        next = nextEvent (from, current, n);
    }

    // The later marker is tried first, so it wins where two overlap. At one time unit per pixel
    // from 0, pixel 51 gives t = 50 and tolerance 2: a marker at 60 is too far by its time, but an
    // offset of -15 reaches back to 45 and makes it the hit.
    if (next != nullptr && t + tolerance > n.time)
        return next;
    if (next != nullptr && n.offset < 0.0 && t + tolerance > n.time + n.offset)
        return next;
    if (extentEnd (c) > t - tolerance && t + tolerance > c.time)
        return current;
    return nullptr;
}

int MarkersEditor::markersGetIndexAt (void* from, int pixel)
{
    double ignored = 0.0;
    const int first = getFirstVisibleIndex (from, &ignored);
    const int last = getLastVisibleIndex (from, &ignored);

    int hit = -1;
    {
        ScopedRecordLock lock (*this, from);
        // The count is read again under the lock, and the last visible row is cut to it in case
        // the object shrank in between.
        const int count = markersInterface->getSize (from, client);
        if (count <= 0)
            return -1;

        const double t = timeAt (pixel > 0 ? pixel - 1 : pixel);
        // Rows allow three pixels, one more than events.
        const double tolerance = timeAt (3) - timeAt (0);

        // Down from the last visible row to the first row before t; the first visible row at the latest.
        int c = juce::jmin (last, count - 1);
        Values cv;
        readRow (from, c, cv);
        // Written as a negation so that a time that is no number is stepped over as well.
        while (c > first && ! (cv.time < t))
        {
            cv = Values();
            readRow (from, --c, cv);
        }

        Values nv;
        // False when c is the last row; the tests on the following row are then skipped.
        const bool hasNext = readRow (from, c + 1, nv);
        // Row c is tried before the one after it, the reverse of the order for events. With t = 50
        // and a tolerance of 3, a row at 30 with duration 18 ends at 48, past 47, and is hit. The
        // next row is hit through its time and duration, or through a negative offset, where no
        // tolerance applies.
        if (t + tolerance > cv.time && extentEnd (cv) > t - tolerance)
            hit = c;
        else if (hasNext && t + tolerance >= nv.time && nv.time + nv.duration >= t - tolerance)
            hit = c + 1;
        else if (hasNext && nv.offset < 0.0 && nv.time + nv.offset < t && t < nv.time)
            hit = c + 1;
    }
    return hit;
}

bool MarkersEditor::isOnMarker (void* from, int x, int y)
{
    // markersGetIndexAt takes the same lock again, so it must be one that a thread can hold twice.
    ScopedRecordLock lock (*this, from);
    const int at = domainCoordinate (x, y);
    return isRows() ? markersGetIndexAt (from, at) >= 0 : markersGetEventAt (from, at) != nullptr;
}

void* MarkersEditor::firstEvent (void* from, Values& v)
{
    return markersInterface->getFirstMarker (from, client, &v.time, &v.duration, &v.offset, &v.cue, &v.cue2, &v.label);
}

void* MarkersEditor::nextEvent (void* from, void* event, Values& v)
{
    return markersInterface->getNextMarker (from, client, event, &v.time, &v.duration, &v.offset, &v.cue, &v.cue2,
                                            &v.label);
}

void* MarkersEditor::previousEvent (void* from, void* event, Values& v)
{
    return markersInterface->getPreviousMarker (from, client, event, &v.time, &v.duration, &v.offset, &v.cue,
                                                &v.cue2, &v.label);
}

double MarkersEditor::getFirstTime (void* from)
{
    // An empty object answers 0 before the record is asked for a first marker it does not have.
    if (markersInterface->getSize (from, client) <= 0)
        return 0.0;
    if (isRows())
        return markersInterface->getMarkerTime (from, client, 0);
    Values v;
    firstEvent (from, v);
    return v.time;
}

// The events in list order, so that a position in the array is the event's index. The count ends
// the walk even if the list loops.
juce::Array<void*> MarkersEditor::getAllEvents (void* from)
{
    const int count = markersInterface->getSize (from, client);
    juce::Array<void*> events;
    Values v;
    for (void* e = firstEvent (from, v); e != nullptr && events.size() < count; e = nextEvent (from, e, v))
        events.add (e);
    return events;
}

// An event that is not found gives the number of events, one past the last index, and not -1: with
// four events the answer is 4. Only rows give -1.
int MarkersEditor::getIndexOf (void* from, void* event)
{
    if (isRows())
        return -1;
    const auto events = getAllEvents (from);
    const int position = events.indexOf (event);
    return position < 0 ? events.size() : position;
}

// The reverse of getIndexOf, walking from the first event on each call. Rows and indexes out of
// range give null.
void* MarkersEditor::getEventByIndex (void* from, int index)
{
    if (isRows() || index < 0 || index >= markersInterface->getSize (from, client))
        return nullptr;
    Values v;
    void* e = firstEvent (from, v);
    for (int i = 0; i < index && e != nullptr; ++i)
        e = nextEvent (from, e, v);
    return e;
}

// The index of the first marker at exactly this time, without tolerance. The search relies on
// times that do not decrease and stops at the first later one: among 1, 2, 2 and 5, time 2 gives 1
// and time 3 gives -1.
int MarkersEditor::markersGetIndexByTime (void* from, double time)
{
    const int count = markersInterface->getSize (from, client);
    if (isRows())
    {
        for (int i = 0; i < count; ++i)
        {
            const double t = markersInterface->getMarkerTime (from, client, i);
            if (t == time)
                return i;
            if (t > time)
                break;
        }
        return -1;
    }

    Values v;
    int position = 0;
    for (void* e = firstEvent (from, v); e != nullptr && position < count; e = nextEvent (from, e, v), ++position)
    {
        if (v.time == time)
            return position;
        if (v.time > time)
            break;
    }
    return -1;
}
