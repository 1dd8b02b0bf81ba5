// The score view's model: construction, record access, shape and pitch bounds, configuration text and
// the mappings between notes and pixels.
#include "editors/events/ScoreEditor.h"

#include "framework/PixelConversion.h"

#include <cmath>

// A null record is refused here because the constructor reads its header at once.
VopaEditor* createScoreEditor (void* object, void* client, _vopaGuiInterfaceScore* record, VopaContainer* container,
                               VopaEditorListener* listener)
{
    if (record == nullptr)
        return nullptr;
    return new ScoreEditor (object, client, record, container, listener);
}

ScoreEditor::ScoreEditor (void* o, void* c, _vopaGuiInterfaceScore* record, VopaContainer* cont,
                          VopaEditorListener* l)
    : VopaEditor (o, c, l, cont), scoreInterface (record)
{
    staveLightColour = staveColour.withAlpha (0.2f);
    opacity = container->getOpacity();
    VopaEditor::initOriginalLength (false);
    viewMin = 0.0;
    viewMax = 127.0;
    viewRange = 127.0;
    // The current tool hears this view's own mouse events; false leaves out those of nested
    // children.
    if (auto* tool = container->getCurrentToolListener())
        addMouseListener (tool, false);
    typeName = record->header.name;
    viewName = record->header.name;
}

ScoreEditor::~ScoreEditor()
{
    stavesImage = {};
    pianorollImage = {};
}

//==================================================================================================
// The record.

_vopa_guiInterface* ScoreEditor::getInterface()
{
    return &scoreInterface->header;
}

bool ScoreEditor::isIndexed()
{
    // Decides the addressing used throughout: by index when the record calls itself a vector, by
    // event pointer otherwise.
    return scoreInterface->isVector() != 0;
}

int ScoreEditor::getScoreSize (void* objectToRead)
{
    return scoreInterface->getSize (objectToRead, client);
}

// The values start at 0, so a record that writes nothing yields a note of zeros.
ScoreEditor::NoteValues ScoreEditor::readNote (void* objectToRead, int index)
{
    NoteValues n;
    scoreInterface->getNote (objectToRead, client, index, &n.onset, &n.pitch, &n.duration);
    return n;
}

ScoreEditor::NoteValues ScoreEditor::readEvent (void* objectToRead, void* event)
{
    NoteValues n;
    scoreInterface->getEvent (objectToRead, client, event, &n.onset, &n.pitch, &n.duration);
    return n;
}

void ScoreEditor::replaceObject (void* newObject, _vopa_guiInterface* record)
{
    object = newObject;
    // Valid only for the header of a score record: the cast turns the header's address back into
    // the whole record's. Object and record are both replaced before the new length is measured.
    scoreInterface = reinterpret_cast<_vopaGuiInterfaceScore*> (record);
    VopaEditor::initOriginalLength (true);
    objectChanged (VopaTypes::change_other);
}

void ScoreEditor::objectChanged (VopaTypes::change_type)
{
    // The view grows with the score but never shrinks with it. Grown, it keeps the visible domain, as
    // every view does when its content lengthens; a score that was empty (measured as 1) is shown whole.
    const double length = std::trunc (scoreInterface->getLength (object, client));
    // If an empty score, held as 1, now measures 500.8, the length becomes 500 and updateContainer
    // gets false as its second argument; growing from 500 to 800 passes true.
    if (length > contentLength)
    {
        const bool wasEmpty = contentLength <= 1.0;
        contentLength = length;
        container->updateContainer (false, ! wasEmpty);
    }
    pictures.backgroundDirty = true;
    if (autoBoundsMode != VopaTypes::autobounds_off)
        setViewBoundsToContent();
    if (! noRepaint)
        repaint();
}

void ScoreEditor::objectChanged (VopaTypes::change_type change, int, int)
{
    objectChanged (change);
}

bool ScoreEditor::dropHeldElements (VopaTypes::change_type change)
{
    // Indexes are let go on every change, since the same number may then name another note: once
    // note 2 is removed, index 3 would name the former note 4.
    if (! isIndexed() && VopaTypes::keepsElementsAlive (change))
        return false;
    editorDeselectAll();
    // The gesture's state goes with the selection, or a drag under way would go on with an axis
    // and a displacement chosen for notes no longer held.
    selectionRect = {};
    dragAxisChosen = changingDuration = false;
    dragAlongX = -1;
    dragDeltaX = dragDeltaY = 0;
    return true;
}

void ScoreEditor::initOriginalLength (bool lock, void* objectToMeasure, double* length, double* hMin)
{
    const ScopedRecordLock held (lock, *this, objectToMeasure);
    // An empty score measures 1 rather than 0, the value objectChanged() recognises as empty.
    const double measured = scoreInterface->getLength (objectToMeasure, client);
    *length = measured > 0.0 ? measured : 1.0;
    *hMin = 0.0;
}

//==================================================================================================
// Shape and pitch bounds.

bool ScoreEditor::setShape (juce::String newShape)
{
    const int chosen = newShape == "staves" ? ScorePitchScale::staves
                                            : (newShape == "pianoroll" ? ScorePitchScale::pianoroll : -1);
    if (chosen < 0 || chosen == shape)
        return false;

    shape = chosen;
    // Band edges depend on the shape, so bounds fitted to the notes must be worked out again for
    // the new one.
    if (boundsToContent)
        applyContentBounds();
    else
        VopaEditor::setViewBounds (0.0, 127.0);
    parentChainRefresh (true);
    return true;
}

juce::String ScoreEditor::getShape()
{
    return shape == ScorePitchScale::staves ? "staves" : "pianoroll";
}

void ScoreEditor::setViewAutoBounds (VopaTypes::autobounds_mode mode)
{
    autoBoundsMode = mode;
    if (mode != VopaTypes::autobounds_off)
        setViewBoundsToContent();
    else
        setViewBoundsDefault();
}

void ScoreEditor::setViewBoundsToContent()
{
    // Kept apart from autoBoundsMode: a single fit with the mode off sets this flag, so setShape()
    // refits, while objectChanged() refits only when the mode is on.
    boundsToContent = true;
    applyContentBounds();
    parentChainRefresh (true);
}

void ScoreEditor::setViewBoundsDefault()
{
    boundsToContent = false;
    VopaEditor::setViewBounds (0.0, 127.0);
    parentChainRefresh (true);
}

void ScoreEditor::applyContentBounds()
{
    // Without notes the whole range stays: the bands of "no pitch" would give inverted bounds.
    int low = 0, high = 0;
    if (! getPitchRangeInScore (low, high))
    {
        VopaEditor::setViewBounds (0.0, 127.0);
        return;
    }
    VopaEditor::setViewBounds (ScorePitchScale::bandBottom (shape, low), ScorePitchScale::bandTop (shape, high));
}

bool ScoreEditor::getPitchRangeInScore (int& low, int& high)
{
    ScopedRecordLock lock (*this, object);
    bool any = false;
    // The limits start crossed so that the first pitch sets both: 60 gives low 60 and high 60,
    // then 48 lowers only low. They stay crossed when there is no note.
    low = 127;
    high = 0;
    auto take = [&] (double pitch)
    {
        const int whole = PixelConversion::toPixel (pitch);
        high = juce::jmax (high, whole);
        low = juce::jmin (low, whole);
        any = true;
    };

    if (isIndexed())
    {
        // The size is read again after each note, so a score that shrinks meanwhile ends the walk.
        for (int i = 0; i < getScoreSize (object); ++i)
            take (readNote (object, i).pitch);
    }
    else
    {
        NoteValues n;
        // The record fills n along with each event it returns, so the pitch is taken without a
        // second read; null ends the walk.
        for (void* e = scoreInterface->getFirstEvent (object, client, &n.onset, &n.pitch, &n.duration); e != nullptr;
             e = scoreInterface->getNextEvent (object, client, e, &n.onset, &n.pitch, &n.duration))
            take (n.pitch);
    }
    return any;
}

int ScoreEditor::getMaximumPitchInScore()
{
    int low = 0, high = 0;
    getPitchRangeInScore (low, high);
    return ScorePitchScale::bandTop (shape, high);
}

int ScoreEditor::getMinimumPitchInScore()
{
    int low = 0, high = 0;
    getPitchRangeInScore (low, high);
    return ScorePitchScale::bandBottom (shape, low);
}

//==================================================================================================
// Settings.

juce::String ScoreEditor::getConfigAsString()
{
    auto text = "interface score, " + getBasicConfigAsString();
    // The piano roll is the initial shape, so a text without a shape means that one.
    if (shape == ScorePitchScale::staves)
        text << ", shape staves";
    return text;
}

void ScoreEditor::backgroundColorChanged()
{
    contrastColour = juce::Colour::contrasting (backgroundColour, foregroundColour);
}

void ScoreEditor::foregroundColorChanged()
{
    contrastColour = juce::Colour::contrasting (backgroundColour, foregroundColour);
}

void ScoreEditor::setStaveColor (juce::Colour colour)
{
    // The light colour is derived, so it must be renewed with each new stave colour.
    staveLightColour = colour.withAlpha (0.2f);
    VopaEditor::setStaveColor (colour);
}

void ScoreEditor::resized()
{
    const int w = getWidth(), h = getHeight();
    if (w <= 0 || h <= 0)
        return;
    markPicturesIfResized();
    setPlaceholder (visible);
}

//==================================================================================================
// Mappings. Time runs along x horizontally and along y vertically; pitch along the other axis,
// mirrored from the right edge in the vertical orientation.

namespace
{
// Pixels per time unit at zoom 1, in single precision as the time axis has always been computed.
float pixelsPerUnit (VopaContainer& container, int size)
{
    // A width of 500 over a usable range of 1000 gives 0.5 pixels per unit, before the zoom.
    return (float) ((double) size / PixelConversion::usableRange (container.getRange()));
}

int timeToPixel (VopaContainer& container, int size, double t)
{
    const double k = pixelsPerUnit (container, size);
    // With 0.5 pixels per unit, zoom 2 and transposition -100, time 300 gives 2 * 0.5 * 200 + 0.5
    // = 200.5, which toPixel() makes whole.
    return PixelConversion::toPixel (container.getZoom() * k * (container.getTransposition() + t) + 0.5);
}

double pixelToTime (VopaContainer& container, int size, float position)
{
    // Undoes timeToPixel() without its half pixel: with the same figures, pixel 200 gives 200 /
    // 0.5 / 2 + 100 = 300.
    return (double) (position / pixelsPerUnit (container, size)) / container.getZoom() - container.getTransposition();
}
} // namespace

int ScoreEditor::editorGetX (double v)
{
    // Rows are counted from viewMax, so taking them from the width puts higher pitches further
    // right.
    if (isVerticalOrientation())
        return getWidth() - ScorePitchScale::pitchRow (shape, v, viewMax);
    return timeToPixel (*container, getWidth(), v);
}

int ScoreEditor::editorGetY (double v)
{
    if (isVerticalOrientation())
        return timeToPixel (*container, getHeight(), v);
    return ScorePitchScale::pitchRow (shape, v, viewMax);
}

double ScoreEditor::editorGetInvX (float x)
{
    if (! isVerticalOrientation())
        return pixelToTime (*container, getWidth(), x);

    // Undoes the mirroring of editorGetX() before the row is turned into a pitch.
    return withinViewBounds (ScorePitchScale::pitchAtRow (shape, (float) getWidth() - x, viewMax));
}

double ScoreEditor::getInvY (float y)
{
    if (isVerticalOrientation())
        return pixelToTime (*container, getHeight(), y);
    return ScorePitchScale::pitchAtRow (shape, y, viewMax);
}

double ScoreEditor::readY (int y)
{
    const double v = std::trunc (getInvY ((float) y));
    // Vertically y is a time, which the pitch bounds must not touch: 5000 would come back as 127.
    return isVerticalOrientation() ? v : withinViewBounds (v);
}

double ScoreEditor::withinViewBounds (double pitch)
{
    // Not jlimit: bounds given by the patch may come in either order.
    if (pitch > viewMax)
        pitch = viewMax;
    // With reversed bounds this second test wins: for viewMin 100 and viewMax 20, a pitch of 60
    // becomes 20 and then 100.
    if (pitch < viewMin)
        pitch = viewMin;
    return pitch;
}

double ScoreEditor::timeAt (int pixel)
{
    return isVerticalOrientation() ? readY (pixel) : editorGetInvX ((float) pixel);
}

double ScoreEditor::timeDistance (int pixels)
{
    const int size = isVerticalOrientation() ? getHeight() : getWidth();
    // A distance leaves out the transposition, which cancels between two positions: 30 pixels at
    // 0.5 per unit and zoom 2 span 30 units.
    return (double) (pixels / pixelsPerUnit (*container, size)) / container->getZoom();
}

double ScoreEditor::pitchAt (int pixel)
{
    // Both ways end in withinViewBounds(), so a pointer dragged outside the view still reads a
    // pitch held to the bounds.
    return isVerticalOrientation() ? editorGetInvX ((float) pixel) : readY (pixel);
}
