/*
 * Supplies the shared behaviour behind the views' editors: calls into the object's record,
 * refreshes, stored settings, pixel mappings, gesture state, measuring and replacement
 * bookkeeping. A setting is stored, passed to the inner editor where it applies there too, and
 * then shown through setterRefresh, which marks cached pictures stale and asks the container to
 * refresh. Measuring fills the content length and range from the record, and the automatic bounds
 * turn that range into the view bounds the mappings read. The domain axis belongs to the container
 * and the value axis to the editor, and a vertical container swaps which of them runs along x. The
 * record, its entries and the listener are tested before use, while most methods rely on a
 * container being present.
 */
#include "framework/VopaEditor.h"

#include "framework/EditorPlaceholder.h"
#include "framework/PixelConversion.h"
#include "framework/TimeRangeEdges.h"
#include "framework/VopaUtilities.h"

#include <cmath>
#include <limits>

namespace
{
// Inner- and parent-editor chains are one or two long; the bound only keeps a broken chain from
// hanging us.
constexpr int maxInnerChain = 64;

// Start value for the searches of a minimum, and negated of a maximum, so that the first ordinary
// measurement replaces it.
constexpr double largestDouble = std::numeric_limits<double>::max();

// Pixel coordinates along an axis of `size` pixels to units of a range spread over it.
double pixelsToUnits (double pixels, int size, double range)
{
    // Without a size there is no scale, and the division below would be by zero. With 200 pixels
    // over a range of 10, pixel 50 becomes 50 / (200 / 10) = 2.5 units.
    if (size <= 0)
        return 0.0;
    return pixels / ((double) size / PixelConversion::usableRange (range));
}
} // namespace

// The container must not be null, since the colours are read from it at once. Object, client,
// listener and container are kept as plain pointers that the destructor does not delete, so they
// have to outlive their use here.
VopaEditor::VopaEditor (void* o, void* c, VopaEditorListener* l, VopaContainer* cont)
    : object (o), client (c), listener (l), container (cont)
{
    setOpaque (false);
    setInterceptsMouseClicks (true, true);
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (true);
    setFocusContainerType (FocusContainerType::focusContainer);

    // The background comes first because the contrast colour and the upper gradient colour are
    // derived from it.
    backgroundColour = container->getBackgroundColor();
    contrastColour = juce::Colour::contrasting (backgroundColour, foregroundColour);
    staveColour = foregroundColour;
    gradientLow = foregroundColour;
    gradientHigh = backgroundColour;

    // The colour setters, setPlaceholder and layoutChanged use the placeholder without a null
    // test, so it has to exist for as long as they can be called.
    placeholder = std::make_unique<EditorPlaceholder> (this, container);
    visible = true;

    if (getWidth() > 0 && getHeight() > 0)
        pictures.backgroundImage = juce::Image (juce::Image::ARGB, getWidth(), getHeight(), true);
}

VopaEditor::~VopaEditor()
{
    // The placeholder leaves the child list before it is deleted. The replacements are not deleted
    // in this body; deleteReplacements or handReplacementsTo deals with them.
    if (placeholder != nullptr)
    {
        removeChildComponent (placeholder.get());
        placeholder.reset();
    }
    parentEditor = nullptr;
    pictures.rangeRulerImage = {};
    pictures.backgroundImage = {};
    innerComponent.reset();
}

//==================================================================================================
// Record calls.

int VopaEditor::getRecordBufferCount()
{
    // A record may leave entries null. A count of 0 then makes getShownBufferIndices return an
    // empty list, so the loops over buffers do nothing.
    auto* record = getInterface();
    if (record == nullptr || record->getBufferCount == nullptr)
        return 0;
    return record->getBufferCount (object, client);
}

// The index goes to the record unchecked, so callers take it from getShownBufferIndices. A null
// answer is possible, and the measuring loops skip it.
void* VopaEditor::getRecordBuffer (int index)
{
    auto* record = getInterface();
    if (record == nullptr || record->getBuffer == nullptr)
        return nullptr;
    return record->getBuffer (object, client, index);
}

// The target is passed where other record calls pass the object, so the caller decides what is
// locked. Unlock with the same target; a record without the entry makes the call do nothing.
void VopaEditor::lockRecord (void* target, int flag)
{
    auto* record = getInterface();
    if (record != nullptr && record->lock != nullptr)
        record->lock (target, client, flag);
}

void VopaEditor::unlockRecord (void* target)
{
    auto* record = getInterface();
    if (record != nullptr && record->unlock != nullptr)
        record->unlock (target, client);
}

juce::Array<int> VopaEditor::getShownBufferIndices()
{
    // The object may have lost buffers since the list was set: an index never reaches the record
    // unchecked.
    const int count = getRecordBufferCount();
    juce::Array<int> shown;
    // With the all flag set, the stored list is ignored and the count is asked afresh, so buffers
    // the object gained since then are included.
    if (visibleBuffersAll)
    {
        for (int i = 0; i < count; ++i)
            shown.add (i);
    }
    else
    {
        // The stored list stays as it is and only the answer is filtered: with three buffers left,
        // a list of 0, 2, 5 gives 0 and 2, and 5 shows again if the object regains that many.
        for (auto e : visibleBufferIndices)
            if (e >= 0 && e < count)
                shown.add (e);
    }
    return shown;
}

//==================================================================================================
// Refresh after a change.

VopaEditor* VopaEditor::getInnermostEditor()
{
    auto* innermost = this;
    for (int i = 0; i < maxInnerChain && innermost->innerEditor != nullptr; ++i)
        innermost = innermost->innerEditor;
    return innermost;
}

VopaEditor* VopaEditor::getOutermostEditor()
{
    // The walk also stops before a parent link that leads back to this editor, so a ring ends at
    // its last distinct member.
    auto* outermost = this;
    for (int i = 0; i < maxInnerChain && outermost->parentEditor != nullptr && outermost->parentEditor != this; ++i)
        outermost = outermost->parentEditor;
    return outermost;
}

// Marks this editor and each one inside it, since a change here can alter what the inner ones
// draw. The strip is redrawn by the innermost editor alone, and a single container refresh at the
// end covers the whole chain.
void VopaEditor::setterRefresh (bool redrawStrip)
{
    auto* innermost = this;
    innermost->markBackgroundDirty();
    for (int i = 0; i < maxInnerChain && innermost->innerEditor != nullptr; ++i)
    {
        innermost = innermost->innerEditor;
        innermost->markBackgroundDirty();
    }

    if (redrawStrip)
    {
        innermost->markOpacityDirty();
        innermost->createAndDrawRangeRulerBackground();
    }

    if (innermost->container != nullptr)
        innermost->container->refresh();
}

// The outward counterpart of setterRefresh: the enclosing editors are marked, and the outermost
// one redraws the strip and reaches the container.
void VopaEditor::parentChainRefresh (bool redrawStrip)
{
    auto* outermost = this;
    outermost->markBackgroundDirty();
    for (int i = 0; i < maxInnerChain && outermost->parentEditor != nullptr; ++i)
    {
        outermost = outermost->parentEditor;
        outermost->markBackgroundDirty();
    }

    if (redrawStrip)
    {
        outermost->markOpacityDirty();
        outermost->createAndDrawRangeRulerBackground();
    }

    if (outermost->container != nullptr)
        outermost->container->refresh();
}

//==================================================================================================
// The contract's base bodies.

void VopaEditor::selectAllAndRefresh()
{
    // The picture is marked stale before the listener hears of the refresh, so a redraw made
    // during that call already rebuilds it. The noRepaint flag holds back only the component's own
    // repaint, not the message to the listener.
    editorSelectAll();
    pictures.backgroundDirty = true;
    if (listener != nullptr)
        listener->doAction ("refresh");
    if (! noRepaint)
        repaint();
}

void VopaEditor::showLandedRead()
{
    pictures.backgroundDirty = true;
    repaint();
    if (listener != nullptr)
        listener->doAction ("refresh");
}

// Returns true when the key belongs to the clipboard set, even if nothing could be done with it,
// and false to let other keys go on to the caller. Codes are compared with lowercase letters, so
// the caller passes them in that form.
bool VopaEditor::clipboardKeyPressed (int keyCode, bool command, bool shift, bool alt,
                                      const std::function<int()>& contentSize,
                                      const std::function<void()>& contentResized)
{
    const int letter = keyCode;
    if (letter != 'a' && letter != 'c' && letter != 'x' && letter != 'v' && letter != 'b' && letter != 't')
        return false;
    // A plain letter of the set counts as handled but has no effect.
    if (! command)
        return true;
    if (letter == 'a')
    {
        selectAllAndRefresh();
        return true;
    }

    auto* host = container->getVopaListener();
    if (host == nullptr)
        return true;
    // An inner editor asks with the index of the view it is shown in.
    const int view = container->getIndexOfView (getOutermostEditor());
    const auto bounds = getSelectionBounds();
    if (letter == 'c' || letter == 'x')
    {
        // Copy and cut share one call; the last argument is true for cut.
        host->copyFromView (view, bounds.getX(), bounds.getWidth(), letter == 'x');
    }
    else if (letter == 'v')
    {
        // The size before the paste tells whether the content grew or shrank. A size of 0, also
        // used when no size function was given, skips the callback, and testing it first keeps an
        // empty function from being called.
        const int before = contentSize ? contentSize() : 0;
        host->pasteToView (view, bounds.getX(), bounds.getWidth(), shift);
        if (before != 0 && contentSize() != before && contentResized)
            contentResized();
    }
    else if (alt)
    {
        // Only b and t get here, and they need alt as well as command; without alt they are
        // consumed with no effect.
        letter == 'b' ? host->pasteAddBuffer() : host->pasteAddTrack();
    }
    return true;
}

void VopaEditor::replaceInnerEditor (juce::Component*, juce::Component*) {}
void VopaEditor::reset() {}

juce::String VopaEditor::getConfigAsString()
{
    return getBasicConfigAsString();
}

void VopaEditor::drawHighlight (juce::Graphics&) {}
void VopaEditor::drawHighlight (juce::Graphics&, float) {}

void VopaEditor::setBackgroundColor (juce::Colour colour)
{
    // The colour is stored before the hook runs, so an override of the hook reads the new one. The
    // inner editor gets it through its own setter, and so its own hook and refresh run before this
    // editor's refresh.
    backgroundColour = colour;
    backgroundColorChanged();
    if (innerEditor != nullptr)
        innerEditor->setBackgroundColor (colour);
    placeholder->updateColors();
    setterRefresh (true);
    // Set once more after the refresh, so the background still counts as stale if drawing during
    // the refresh cleared the flag.
    pictures.backgroundDirty = true;
}

void VopaEditor::setForegroundColor (juce::Colour colour)
{
    foregroundColour = colour;
    foregroundColorChanged();
    if (innerEditor != nullptr)
        innerEditor->setForegroundColor (colour);
    placeholder->updateColors();
    setterRefresh (true);
    pictures.backgroundDirty = true;
}

void VopaEditor::setStaveColor (juce::Colour colour)
{
    staveColour = colour;
    if (innerEditor != nullptr)
        innerEditor->setStaveColor (colour);
    setterRefresh (true);
    pictures.backgroundDirty = true;
}

void VopaEditor::setColorMode (juce::StringArray modes)
{
    colorMode = modes;
}

void VopaEditor::setColorPattern (juce::Array<juce::Colour> colours, juce::StringArray names)
{
    colorPattern = colours;
    colorPatternNames = names;
}

juce::StringArray VopaEditor::getColorPatternNames() { return colorPatternNames; }
juce::StringArray VopaEditor::getColorMode() { return colorMode; }

void VopaEditor::setColorGradientBounds (juce::Colour low, juce::Colour high)
{
    gradientLow = low;
    gradientHigh = high;
}


void VopaEditor::setViewLayout (juce::String layout) { viewLayout = layout; }
juce::String VopaEditor::getViewLayout() { return viewLayout; }

void VopaEditor::setMixedLayoutGroup (juce::String group)
{
    mixedLayoutGroup = group;
    pictures.layoutChanged = true;
}

juce::String VopaEditor::getMixedLayoutGroup() { return mixedLayoutGroup; }

void VopaEditor::setOpacity (float newOpacity)
{
    if (newOpacity == opacity)
        return;
    opacity = newOpacity;
    pictures.opacityDirty = true;
    setterRefresh (true);
}

void VopaEditor::setViewOpacity (float newOpacity)
{
    // A value outside 0 to 1, NaN included, leaves the previous opacity in place. Nothing is
    // refreshed here.
    if (newOpacity >= 0.0f && newOpacity <= 1.0f)
        viewOpacity = newOpacity;
}

void VopaEditor::setForemost (bool isForemost)
{
    if (isForemost == foremost)
        return;
    foremost = isForemost;
    // An editor that loses the front place drops its selection, unless a selecting gesture is
    // still running, whose selection must survive. Gaining the front place changes only the flag.
    if (! isForemost && ! gesture.selecting)
    {
        editorDeselectAll();
        setterRefresh (false);
    }
}

void VopaEditor::setViewForemost (int index) { viewForemost = index; }

void VopaEditor::setHighlightColour (juce::Colour colour)
{
    highlightColour = colour;
    markBackgroundDirty();
}

void VopaEditor::setHighlightMode (int mode)
{
    highlightMode = mode;
    markBackgroundDirty();
}

void VopaEditor::setBuffersOpacity (float newOpacity)
{
    buffersOpacity = newOpacity;
    markBackgroundDirty();
}

void VopaEditor::setForemostVisibleBuffer (int buffer)
{
    foremostVisibleBuffer = buffer;
    markBackgroundDirty();
}

void VopaEditor::setForcedDomainStart (bool forced, double start)
{
    forcedHMinOn = forced;
    forcedHMin = start;
}

bool VopaEditor::setDomainAlignGroup (const juce::String& group)
{
    if (domainAlignGroup == group)
        return false;
    domainAlignGroup = group;
    return true;
}

void VopaEditor::setViewMin (double min)
{
    // The setters of the view bounds recompute viewRange each time, because the mappings read it
    // rather than the maximum. It is a distance and never negative: bounds of 10 and -10 give 20.
    // None of them refreshes the view.
    viewMin = min;
    viewRange = std::abs (viewMax - viewMin);
}

void VopaEditor::setViewMax (double max)
{
    viewMax = max;
    viewRange = std::abs (viewMax - viewMin);
}

void VopaEditor::setViewBounds (double min, double max)
{
    viewMin = min;
    viewMax = max;
    viewRange = std::abs (viewMax - viewMin);
}

void VopaEditor::setViewBounds (float*, float*, int) {}
void VopaEditor::setViewBoundsToContent() {}
void VopaEditor::setViewBoundsDefault() {}

void VopaEditor::setViewAutoBounds (VopaTypes::autobounds_mode mode) { autoBoundsMode = mode; }
VopaTypes::autobounds_mode VopaEditor::getViewAutoBounds() { return autoBoundsMode; }
void VopaEditor::setViewNoRepaint (bool shouldNotRepaint) { noRepaint = shouldNotRepaint; }

void VopaEditor::getViewBounds (double* min, double* max)
{
    *min = viewMin;
    *max = viewMax;
}

void VopaEditor::setDepth (juce::Array<double> values)
{
    depthMin.clear();
    depthMax.clear();
    // Values come as pairs of minimum and maximum, one pair for each channel. A last value without
    // a partner is dropped, and so are pairs beyond the channel count: 0, 1, 2, 3, 4 fills two
    // channels, if there are that many, and ignores the 4.
    for (int i = 0; i < values.size() - 1; i += 2)
    {
        if (i / 2 < depthChannelCount)
        {
            depthMin.add (values[i]);
            depthMax.add (values[i + 1]);
        }
    }
}

juce::Array<double> VopaEditor::getDepth()
{
    juce::Array<double> depth;
    for (int channel = 0; channel < depthChannelCount; ++channel)
    {
        // The answer has two numbers for each channel whatever was set, with 0 for channels that
        // got no pair.
        depth.add (channel < depthMin.size() ? depthMin[channel] : 0.0);
        depth.add (channel < depthMax.size() ? depthMax[channel] : 0.0);
    }
    return depth;
}


void VopaEditor::setLineThickness (int thickness)
{
    if (thickness == lineThickness)
        return;
    // Anything below 1 is stored as 1. The upper limit is applied only when drawing, by
    // getDrawnLineThickness.
    lineThickness = juce::jmax (thickness, 1);
    setterRefresh (false);
}

int VopaEditor::getDrawnLineThickness() const
{
    // The stored thickness is capped by the present size and not changed, so it returns when the
    // view grows. A view of 100 by 50 draws at most 2 * 150 = 300 pixels, and one without size
    // draws 1.
    return juce::jmin (lineThickness, juce::jmax (1, 2 * (getWidth() + getHeight())));
}

float VopaEditor::getDrawnFontHeight (int size) const
{
    // The cap is the longer side but at least 64: in a view of 100 by 50, a size of 500 is drawn
    // at 100 and a size of 20 stays 20.
    return (float) juce::jmin (size, juce::jmax (64, getWidth(), getHeight()));
}

void VopaEditor::setPointDiameter (double diameter)
{
    if (diameter == pointDiameter)
        return;
    pointDiameter = diameter >= 3.0 ? diameter : 3.0; // NaN gives the smallest diameter too
    setterRefresh (false);
}

void VopaEditor::setStep (double newStep) { step = newStep; }
void VopaEditor::setOffset (double newOffset) { offset = newOffset; }


void VopaEditor::setDrawViewName (bool draw) { drawViewNameFlag = draw; }
bool VopaEditor::getDrawViewName() { return drawViewNameFlag; }
void VopaEditor::setDrawViewDomainBounds (bool draw) { drawViewDomainBoundsFlag = draw; }
bool VopaEditor::getDrawViewDomainBounds() { return drawViewDomainBoundsFlag; }
void VopaEditor::setDrawViewBounds (bool draw) { drawViewBoundsFlag = draw; }
bool VopaEditor::getDrawViewBounds() { return drawViewBoundsFlag; }

bool VopaEditor::isOpaque() { return false; }

void VopaEditor::setWeights (juce::Array<double> newWeights)
{
    weights = newWeights;
    pictures.backgroundDirty = true;
}

juce::Array<float> VopaEditor::getSamples (int, bool) { return {}; }
juce::Array<float> VopaEditor::getSamples (int, bool, double, double) { return {}; }


void VopaEditor::setViewName (juce::String name)
{
    viewName = name;
    setterRefresh (false);
    pictures.backgroundDirty = true;
}

juce::String VopaEditor::getViewName() { return viewName; }
void VopaEditor::setLinkedViewName (juce::String name) { linkedViewName = name; }
juce::String VopaEditor::getLinkedViewName() { return linkedViewName; }
void VopaEditor::setLinkedViewIndex (int index) { linkedViewIndex = index; }
int VopaEditor::getLinkedViewIndex() { return linkedViewIndex; }




void VopaEditor::setFontSize (int size)
{
    if (size == fontSize)
        return;
    fontSize = size;
    // fontSize keeps the size asked for, which getFontSize returns, while the font gets the height
    // capped for the view's size at the time of this call.
    font.setHeight (getDrawnFontHeight (size));
    setterRefresh (true);
}

int VopaEditor::getFontSize() { return fontSize; }
void VopaEditor::setFontStyle (juce::Font::FontStyleFlags style) { fontStyle = style; }
juce::Font::FontStyleFlags VopaEditor::getFontStyle() { return (juce::Font::FontStyleFlags) fontStyle; }

void VopaEditor::setAllBuffersVisible (bool allVisible)
{
    // Two flags work together: allBuffersVisible makes the measuring go buffer by buffer instead
    // of through the whole object, and visibleBuffersAll says whether those are all the buffers or
    // the listed ones. When both hold, the list is rebuilt for the record's present count; the
    // indices passed along are not read in that case.
    allBuffersVisible = allVisible;
    if (allVisible && visibleBuffersAll)
        setVisibleBufferIndices (true, juce::Array<int> (visibleBufferIndices));
    setterRefresh (true);
}

juce::Array<int> VopaEditor::getVisibleBufferIndices() { return visibleBufferIndices; }

void VopaEditor::setVisibleBufferIndices (bool all, juce::Array<int> indices)
{
    const int count = getRecordBufferCount();
    visibleBuffersAll = all;
    if (all)
    {
        visibleBufferIndices.clear();
        for (int i = 0; i < count; ++i)
            visibleBufferIndices.add (i);
        return;
    }

    juce::Array<int> valid;
    for (auto e : indices)
        if (e >= 0 && e < count)
            valid.addIfNotAlreadyThere (e);
    // When no index is valid the previous list stays, although the all flag is already off. With
    // three buffers, 1, 1, 7 gives just 1, while 7 alone changes nothing in the list.
    if (! valid.isEmpty())
        visibleBufferIndices = valid;
}

juce::Array<int> VopaEditor::getInactiveBufferIndices() { return inactiveBufferIndices; }

void VopaEditor::setInactiveBufferIndices (bool all, juce::Array<int> indices)
{
    const int count = getRecordBufferCount();
    // Unlike the visible list, this one is emptied first, so a request without a valid index
    // leaves no buffer inactive.
    inactiveBufferIndices.clear();
    if (all)
    {
        for (int i = 0; i < count; ++i)
            inactiveBufferIndices.add (i);
        return;
    }

    for (auto e : indices)
        if (e >= 0 && e < count)
            inactiveBufferIndices.addIfNotAlreadyThere (e);
}

void VopaEditor::setHideWhenNotForemost (bool hide) { hideWhenNotForemost = hide; }
bool VopaEditor::getHideWhenNotForemost() { return hideWhenNotForemost; }


VopaEditor* VopaEditor::getParentEditor() { return parentEditor; }
void VopaEditor::setParentEditor (VopaEditor* parent) { parentEditor = parent; }

void VopaEditor::reportInnerCell (int row, int column, const juce::String&, const EditorAtom& value)
{
    auto* host = container != nullptr ? container->getVopaListener() : nullptr;
    if (host == nullptr)
        return;
    // The atoms live on the stack for the length of the call, so a listener has to copy what it
    // wants to keep. The count handed over must match the array: the word, the row, the column and
    // the value.
    EditorAtom atoms[] = { EditorAtom::fromText ("set"), EditorAtom::fromInteger (row), EditorAtom::fromInteger (column),
                           value };
    host->outputChangedValues (container->getIndexOfView (getOutermostEditor()), 4, atoms);
}

//==================================================================================================
// Mappings. A zero range acts as 1 and every pixel goes through the saturating conversion, so flat
// data, equal bounds, far-away or non-finite values never divide by zero or overflow an int.

int VopaEditor::editorGetX (double v)
{
    // In a vertical container x carries the value, otherwise the domain. The 0.5 is added so that
    // the conversion rounds to the nearest pixel: in 200 pixels over 0 to 10, the value 2.5 gives
    // 50.5 before conversion.
    const double w = getWidth();
    if (container->isVertical())
        return PixelConversion::toPixel (w / PixelConversion::usableRange (viewRange) * (v - viewMin) + 0.5);

    const double domainRange = container->getDomainRange();
    // A domain without extent puts every position at the left edge.
    if (domainRange == 0.0)
        return 0;
    return PixelConversion::toPixel (w / PixelConversion::usableRange (domainRange) * (v - container->getDomainMin()) + 0.5);
}

int VopaEditor::editorGetY (double v)
{
    const double h = getHeight();
    if (container->isVertical())
        return PixelConversion::toPixel (h / PixelConversion::usableRange (container->getDomainRange())
                                             * (v - container->getDomainMin())
                                         + 0.5);

    // Pixels count downward while values grow upward, so the scaled value is subtracted from the
    // height. In 100 pixels over 0 to 10, the value 10 gives 0.5 and 0 gives 100.5 before
    // conversion. The domain in the vertical branch runs downward and is not flipped.
    return PixelConversion::toPixel (h - h / PixelConversion::usableRange (viewRange) * (v - viewMin) + 0.5);
}

// Undoes editorGetX without its rounding term, so going to a pixel and back is exact only to
// within about a pixel. Nothing is clamped: a position outside the view gives a value outside the
// range.
double VopaEditor::editorGetInvX (double x)
{
    if (container->isVertical())
        return pixelsToUnits (x, getWidth(), viewRange) + viewMin;
    return container->getDomainMin() + pixelsToUnits (x, getWidth(), container->getDomainRange());
}

double VopaEditor::editorGetInvY (double y)
{
    if (container->isVertical())
        return container->getDomainMin() + pixelsToUnits (y, getHeight(), container->getDomainRange());
    return pixelsToUnits (getHeight() - y, getHeight(), viewRange) + viewMin;
}

double VopaEditor::editorGetInvXIndex (double) { return -1.0; }

//==================================================================================================
// Interaction defaults.

bool VopaEditor::isSelecting() { return gesture.selecting; }
bool VopaEditor::isSelectingRegion() { return gesture.selectingRegion; }
bool VopaEditor::isMovingSelection() { return gesture.movingSelection; }
bool VopaEditor::isDrawing() { return gesture.drawing; }
void VopaEditor::setSelectingRegion (bool isSelectingRegion) { gesture.selectingRegion = isSelectingRegion; }
void VopaEditor::endDrawing() { gesture.drawing = false; }

void VopaEditor::letGoOfElements (VopaTypes::change_type change)
{
    // This editor lets go before the nested one, and the nested one passes the call on to its own
    // nested editor in turn.
    letGoOfOwnElements (change);
    if (auto* nested = getNestedEditor())
        nested->letGoOfElements (change);
}

void VopaEditor::letGoOfOwnElements (VopaTypes::change_type change)
{
    // A change that keeps elements in place ends here before dropHeldElements is asked. If that
    // method returns false, the gesture goes on untouched.
    if (VopaTypes::keepsElementsInPlace (change) || ! dropHeldElements (change))
        return;
    // A region is a span of the domain, which holds no element: its drag goes on.
    const bool region = gesture.selectingRegion;
    // The reset ends selecting, moving and drawing together. The region flag is put back and letGo
    // set only afterwards, as the reset would wipe both.
    gesture = {};
    gesture.selectingRegion = region;
    gesture.letGo = true;
}

// Returns a reference so that the slot can be assigned as well as read. Each thread has its own
// slot, which starts as null, so getWritingEditor reports only an editor recorded on the calling
// thread.
VopaEditor*& VopaEditor::ScopedRecordLock::writing()
{
    static thread_local VopaEditor* editor = nullptr;
    return editor;
}

VopaEditor* VopaEditor::getWritingEditor()
{
    return ScopedRecordLock::writing();
}
VopaEditor* VopaEditor::getInnerEditor() { return nullptr; }

//==================================================================================================
// Measuring what the view shows.

void VopaEditor::initOriginalLength (bool lock)
{
    if (! allBuffersVisible)
    {
        // The present values go in as defaults, so a measurement that writes nothing leaves the
        // length and start as they were.
        double length = contentLength, hMin = contentHMin;
        initOriginalLength (lock, object, &length, &hMin);
        contentLength = length;
        contentHMin = hMin;
        return;
    }

    // Across buffers the longest length and the earliest start win: lengths of 100 and 250 with
    // starts of 20 and 0 give 250 and 0.
    double length = 0.0, hMin = largestDouble;
    bool measured = false;
    for (auto index : getShownBufferIndices())
    {
        auto* buffer = getRecordBuffer (index);
        if (buffer == nullptr)
            continue;
        double bufferLength = 0.0, bufferHMin = largestDouble;
        initOriginalLength (lock, buffer, &bufferLength, &bufferHMin);
        if (bufferLength > length)
            length = bufferLength;
        if (bufferHMin < hMin)
            hMin = bufferHMin;
        measured = true;
    }

    // No buffer, or none that answered: the same as an object without data, never a domain that
    // starts at the largest double.
    if (! measured)
    {
        length = 1.0;
        hMin = 0.0;
    }

    contentLength = length;
    contentHMin = hMin;
}

void VopaEditor::init_v_range (bool lock, VopaTypes::autobounds_mode mode)
{
    double min = largestDouble, max = -largestDouble;

    if (! allBuffersVisible)
    {
        init_v_range (lock, object, &min, &max);
    }
    else
    {
        const auto shown = getShownBufferIndices();
        if (shown.isEmpty())
        {
            min = 0.0;
            max = 1.0;
        }
        // The first buffer's range is taken as it is and later ones widen it. If the first buffer
        // is null, the start values above let the next ordinary range win the comparisons.
        for (int i = 0; i < shown.size(); ++i)
        {
            auto* buffer = getRecordBuffer (shown[i]);
            if (buffer == nullptr)
                continue;
            double bufferMin = largestDouble, bufferMax = -largestDouble;
            init_v_range (lock, buffer, &bufferMin, &bufferMax);
            if (i == 0 || bufferMax > max)
                max = bufferMax;
            if (i == 0 || bufferMin < min)
                min = bufferMin;
        }
    }

    // Each end is repaired on its own, so a minimum of NaN beside a maximum of 5 gives 0 to 5.
    if (! VopaUtilities::isFiniteAsFloat (min))
        min = 0.0;
    if (! VopaUtilities::isFiniteAsFloat (max))
        max = 1.0;

    // The content range is recorded in every mode, but the view bounds follow it only in the
    // automatic modes tested below. Listeners are told last, when the bounds and viewRange already
    // agree, and also when the bounds did not change.
    contentMin = min;
    contentMax = max;

    if (mode >= VopaTypes::autobounds_minmax)
    {
        viewMin = min;
        viewMax = max;
        viewRange = std::abs (max - min);
        for (auto* boundsListener : autoBoundsListeners)
            boundsListener->autoBoundsChanged (this, (float) viewMin, (float) viewMax);
    }
}

void VopaEditor::init_v_range (bool lock)
{
    init_v_range (lock, autoBoundsMode);
}

void VopaEditor::changeHeard (VopaTypes::change_type change, int first, int last)
{
    // Only change_other with a proper row span takes the partial path: rows 3 to 3 mean one row,
    // while a negative first row or a reversed span falls back to objectChanged.
    if (change == VopaTypes::change_other && first >= 0 && first <= last)
        rowsWritten (first, last);
    else
        objectChanged (change);
}

void VopaEditor::measureAfterChange (VopaTypes::change_type change)
{
    // The length is measured again only for a replacement; the value range is measured for every
    // change that comes here. The strip follows the range, so it is redrawn after the measuring,
    // and only if automatic bounds are on.
    if (change == VopaTypes::change_replace)
        initOriginalLength (true);
    init_v_range (true, autoBoundsMode);
    if (autoBoundsMode != VopaTypes::autobounds_off)
        createAndDrawRangeRulerBackground();
    if (! noRepaint)
        repaint();
}

void VopaEditor::pressTimeRange (TimeRangeEdges& edges, int x, int y, bool shift, double& start, double& end,
                                 double& cursor, double noCursor)
{
    // axisDelta picks the coordinate along the domain, so one path serves both orientations.
    const double at = domainAt (axisDelta (x, y).x);
    gesture.selecting = true;
    cursor = at;
    // The old selection is cleared before the press is evaluated, as start and end are references
    // and may be the very values the clearing resets. Shift keeps them so that the press can work
    // on the existing range.
    if (! shift)
        editorDeselectAll();
    if (! edges.press (at, shift, start, end))
        cursor = noCursor;
}

void VopaEditor::dragTimeRange (TimeRangeEdges& edges, int x, int y, int dx, int dy, double& start, double& end)
{
    const int pressed = axisDelta (x, y).x;
    const int distance = axisDelta (dx, dy).x;
    // Both ends of the drag are converted from pixels separately: a press at 40 moved by 25 is
    // passed on as the domain values at 40 and at 65, along with the distance in pixels.
    edges.drag (distance, domainAt (pressed), domainAt (pressed + distance), start, end);
}

void VopaEditor::keepDomainForNewLength (double lastTime, int lastPixel)
{
    if (! VopaUtilities::isFiniteAsFloat (lastTime))
        return;
    // The old length is saved before it is overwritten, because the next test needs it. The shared
    // end moves if the new length goes past it, or if this view's old length was that end. With an
    // end of 1000, going from 1000 to 800 pulls it in to 800; with an end of 1200 it stays.
    const double old = contentLength;
    contentLength = lastTime;
    if (lastTime > container->getRangeMax() || container->getRangeMax() == old)
        container->setRangeMax (lastTime);

    const int extent = domainExtent();
    // The transposition is minus the domain minimum, so this is the distance from the domain's
    // start to the last time.
    const double shown = lastTime + container->getTransposition();
    if (extent > 0 && shown != 0.0)
    {
        // With a shared end of 1000, a last time 1000 from the start, lastPixel 600 and an extent
        // of 300, this gives 1000 * 600 / (1000 * 300) = 2. A result that is zero, negative or not
        // finite leaves the present zoom alone.
        const double zoom = container->getRangeMax() * lastPixel / (shown * extent);
        if (zoom > 0.0 && std::isfinite (zoom))
            container->setZoom (zoom);
    }
    // The domain scrollbar keeps the visible range: reset to the whole range, it would move it.
    container->updateContainer (false, true);
}

void VopaEditor::exportAsPostScript (juce::Graphics& g)
{
    // The lock lasts until the end of the scope, so the object stays locked for the whole of the
    // painting.
    const ScopedRecordLock held (*this, object);
    paintEditor (g);
}

//==================================================================================================
// Placeholder, layout, range-ruler strip.

void VopaEditor::setPlaceholder (bool isVisible)
{
    // The argument tells whether the view itself is visible, so the bar appears for a hidden view.
    // The layout conditions are those of isLayoutSuperposedLike; keep the two in step.
    const bool show = ! isVisible
                      && container->getUsePlaceholders()
                      && ! container->isLayoutSuperposed()
                      && ! (container->isLayoutMixedJuxtaposed() && mixedLayoutGroup == "superposed")
                      && ! container->isLayoutMixedSuperposed();
    if (show)
    {
        addAndMakeVisible (placeholder.get());
        // The bar is 10 pixels thick, along the left edge in a vertical container and along the
        // top otherwise. Its length is the view's size at this moment, so a later resize needs the
        // bounds set again.
        if (container->isVertical())
            placeholder->setBounds (0, 0, 10, getHeight());
        else
            placeholder->setBounds (0, 0, getWidth(), 10);
    }
    else
    {
        removeChildComponent (placeholder.get());
    }
}

void VopaEditor::layoutChanged (VopaTypes::layout_type layout)
{
    // An inner editor deals with its own placeholder, so this editor's is touched only when there
    // is none inside.
    if (innerEditor != nullptr)
        innerEditor->layoutChanged (layout);
    else
        placeholder->setVisible (! visible && container->isLayoutJuxtaposed());
    pictures.layoutChanged = true;
}

void VopaEditor::createAndDrawRangeRulerBackground()
{
    const int w = getWidth(), h = getHeight();
    if (w <= 0 || h <= 0 || ! container->isRangeRulerVisible())
        return;

    const int size = container->getRangeRulerSize();
    const bool vertical = container->isVertical();
    // The strip lies along the value axis: in a view of 300 by 100 with a ruler size of 40 it is
    // 40 by 100, or 300 by 40 when vertical.
    const int stripWidth = juce::jmax (1, vertical ? w : size);
    const int stripHeight = juce::jmax (1, vertical ? size : h);

    // The image is reused while its size fits, which is why it is filled with the background
    // before each drawing; otherwise the previous ruler would show through.
    if (! pictures.rangeRulerImage.isValid() || pictures.rangeRulerImage.getWidth() != stripWidth
        || pictures.rangeRulerImage.getHeight() != stripHeight)
        pictures.rangeRulerImage = juce::Image (juce::Image::ARGB, stripWidth, stripHeight, true);

    pictures.rangeRulerImage.clear (pictures.rangeRulerImage.getBounds(), backgroundColour);
    juce::Graphics g (pictures.rangeRulerImage);
    drawInfoBackground (g);
}

//==================================================================================================
// Replacements, interface change, selection listeners.

void VopaEditor::setReplacement (juce::Component* editor, juce::String name)
{
    // Names and editors are parallel lists in which one index means the same replacement, so they
    // must change together. The list takes over the editor, which the delete methods below
    // destroy.
    replacementNames.add (name);
    replacements.add (editor);
}

void VopaEditor::deleteReplacements()
{
    // Each leaves the list before it is deleted, so its destructor never finds itself there.
    while (! replacements.isEmpty())
        delete replacements.removeAndReturn (0);
    replacementNames.clear();
}

void VopaEditor::deleteReplacement (int index)
{
    // An index out of range is ignored. As in deleteReplacements, the editor is out of the list
    // before its destructor runs.
    if (! juce::isPositiveAndBelow (index, replacements.size()))
        return;
    replacementNames.remove (index);
    delete replacements.removeAndReturn (index);
}

void VopaEditor::handReplacementsTo (VopaEditor& successor, const juce::String& ownInterface)
{
    // The successor may itself be among the replacements and must not end up in its own list,
    // where it would be deleted by itself. This editor joins the list under its own interface
    // name, so it can be found again.
    for (int i = 0; i < replacements.size(); ++i)
        if (replacements[i] != &successor)
            successor.setReplacement (replacements[i], replacementNames[i]);
    successor.setReplacement (this, ownInterface);
    // The lists are emptied without deleting anything, because the successor now holds these
    // editors and a second owner would delete them twice.
    replacements.clear();
    replacementNames.clear();
}

void VopaEditor::changeInterface (juce::String name)
{
    // A record that is missing or has no name counts as an empty name. Asking for the current
    // interface does nothing, and the listener is called last, with no member read after it
    // returns.
    auto* record = getInterface();
    const juce::String current (record != nullptr && record->name != nullptr ? record->name : "");
    if (name != current && listener != nullptr)
        listener->changeEditorInterface (this, object, client, name, current);
}

void VopaEditor::notifySelectionListenersByIndex (int index, juce::Array<int> indices)
{
    // Each listener receives a copy of its own, so one that alters the array does not affect the
    // next.
    for (auto* selectionListener : selectionListeners)
        selectionListener->selectionByIndexChanged (index, juce::Array<int> (indices));
}

void VopaEditor::notifySelectionListenersByEvent (int index, juce::Array<void*> events)
{
    for (auto* selectionListener : selectionListeners)
        selectionListener->selectionByEventChanged (index, juce::Array<void*> (events));
}

bool VopaEditor::isLayoutSuperposedLike()
{
    // Under the mixed juxtaposed layout the answer depends on this editor's group, so two editors
    // in the same container can answer differently.
    return container->isLayoutSuperposed() || container->isLayoutMixedSuperposed()
           || (container->isLayoutMixedJuxtaposed() && mixedLayoutGroup == "superposed");
}
