/*
 * Turns the interfaces of the current view into a row of icons, draws them and acts on presses. A
 * container change leads to updateToEditor, which copies the names and labels; their number fixes
 * the length, and with it whether the strip is clipped and can scroll. getIconStart and placeAlong
 * map an icon's index to the screen and getImageSelectedIndex maps a point back, so these must
 * change together. The icons are kept in an offscreen picture that has to be rebuilt after a
 * change of icons or colour, while the highlights are drawn over it on each paint. Pointer moves
 * set the hovered index, and the press and the tooltip rely on it.
 */
#include "chrome/EditorToolbar.h"

#include "chrome/HostModifiers.h"

EditorToolbar* createEditorToolbar (EditorToolbarOwner* container, bool showTools)
{
    return new EditorToolbar (container, showTools);
}

EditorToolbar::EditorToolbar (EditorToolbarOwner* ownerToUse, bool shouldShowTools)
    : VopaComponent ("toolbar"), owner (ownerToUse), showTools (shouldShowTools)
{
    setOpaque (false);
    setInterceptsMouseClicks (true, true);
    owner->addEditorContainerListener (this);

    tooltip = std::make_unique<EditorTooltip>();
    // The tooltip lies outside the strip, where a child of the toolbar would be clipped away, so
    // it goes into the parent. It is added hidden; showTooltip makes it visible.
    owner->getToolbarParent().addChildComponent (*tooltip);
    tooltip->setAlwaysOnTop (true);

    // The toolbar has no size yet, so the clipped flag found here is provisional; resized() works
    // it out again.
    updateToEditor (owner->getCurrentEditor());
}

EditorToolbar::~EditorToolbar()
{
    // The toolbar goes only with its container, which still holds it in its listener list until then.
    if (auto* parent = tooltip->getParentComponent())
        parent->removeChildComponent (tooltip.get());
    backgroundImage = {};
    tooltip.reset();
}

//==================================================================================================
// Geometry.

bool EditorToolbar::isStacked()
{
    const auto position = owner->getToolbarPosition();
    const bool onSide = position == VopaTypes::position_left || position == VopaTypes::position_right;
    // The container's orientation inverts the answer: a toolbar on the left is stacked in a
    // horizontal container and a row in a vertical one, and one at the top the other way round.
    return owner->isVertical() ? ! onSide : onSide;
}

bool EditorToolbar::isMirrored()
{
    return owner->isVertical() && ! isStacked();
}

int EditorToolbar::getLongLength()
{
    return isStacked() ? getHeight() : getWidth();
}

int EditorToolbar::getThickness()
{
    return isStacked() ? getWidth() : getHeight();
}

// With tools this is the place where one more icon would start: for thickness 30 and 3 interfaces,
// 6 * 30 - 19 + 25 * 3 = 236, while the last icon covers 211 to 235. The constants have to follow
// those of getIconStart.
int EditorToolbar::getToolsLength()
{
    const int count = interfaceNames.size();
    return showTools ? 6 * getThickness() - 19 + getPitch() * count : 9 + getPitch() * count;
}

int EditorToolbar::getIconStart (int index)
{
    // Past the tools come the two separator lines and their gap.
    const int c = getPitch();
    // With a pitch of 25 the last tool starts at 3 + 125 = 128 and the first interface at 11 + 150
    // = 161, 8 pixels later than the pitch alone would put it.
    if (! showTools)
        return 3 + index * c;
    return index < 6 ? 3 + index * c : 11 + index * c;
}

// Maps a place along the strip to the toolbar's own coordinates. The mirrored strip measures from
// the right edge: in a width of 300, an icon of 24 at 3 gets x = 273. The scroll offset is added
// in screen direction in all three cases, so the mirrored strip needs a positive offset to show
// its last icons and the others a negative one.
juce::Rectangle<int> EditorToolbar::placeAlong (int p0, int size, int across, int acrossSize)
{
    if (isMirrored())
        return { scrollOffset + getWidth() - p0 - size, across, size, acrossSize };
    if (isStacked())
        return { across, p0 + scrollOffset, acrossSize, size };
    return { p0 + scrollOffset, across, size, acrossSize };
}

juce::Rectangle<int> EditorToolbar::getIconSquare (int index)
{
    return placeAlong (getIconStart (index), getIconSide(), 3, getIconSide());
}

int EditorToolbar::getImageSelectedIndex (int x, int y)
{
    // A toolbar of 5 pixels or less has no room for icons.
    const int c = getPitch();
    // This also keeps the divisions by the pitch below from dividing by zero.
    if (c < 1)
        return -1;
    const int count = interfaceNames.size();

    // Along the strip from its start; the mirrored strip starts at its right end.
    const int a = isMirrored() ? getWidth() - 1 - (x - scrollOffset) : (isStacked() ? y : x) - scrollOffset;

    if (! showTools)
    {
        // The first 3 pixels are sorted out before the division, which rounds towards zero and
        // would give them to the first icon. The pixel between two icons belongs to the one before
        // it.
        const int j = a >= 3 ? (a - 3) / c : -1;
        return j < count ? j : -1;
    }
    // With tools the margin does count for the first tool. For a pitch of 25 the tools answer up
    // to 152, and 153 to 161 are the separator.
    if (a < 6 * c + 3)
        return std::max (0, (a - 3) / c);
    if (a <= 6 * c + 11)
        return -1;
    if (a > 6 * c + 11 + c * count)
        return -1;
    // The last position let through is one pitch past the last icon's start, which the division
    // would count as a further icon: with 3 interfaces and a pitch of 25, 236 gives 75 / 25 = 3,
    // held to 2. Without interfaces this line is not reached.
    return 6 + std::min ((a - 6 * c - 11) / c, count - 1);
}

void EditorToolbar::resized()
{
    clipped = getToolsLength() > getLongLength();
    // An offset from the old size may lie outside the new reach, or have the wrong sign if the
    // strip has become mirrored.
    scrollOffset = 0;
    forgetHover();
}

void EditorToolbar::moved()
{
    forgetHover();
}

void EditorToolbar::forgetHover()
{
    // The icons moved from under the pointer: none is hovered until it moves again.
    if (hoveredIndex < 0)
        return;
    // The index is cleared first, since showTooltip reads it and hides the tooltip when it is
    // negative.
    hoveredIndex = -1;
    showTooltip();
}

//==================================================================================================
// The interfaces of the current view.

void EditorToolbar::updateToEditor (VopaEditor* editor)
{
    // Only the lists and the clipped flag are brought up to date here. The offscreen picture still
    // shows the old icons until the caller rebuilds it.
    const int longLength = getLongLength();
    currentEditor = editor;
    interfaceNames.clear();
    interfaceLabels.clear();

    auto* record = editor != nullptr ? editor->getInterface() : nullptr;
    currentObject = editor != nullptr ? editor->getObject() : nullptr;
    currentInterfaceName = record != nullptr && record->name != nullptr ? juce::String (record->name) : juce::String();

    if (record != nullptr && record->listInterfaces != nullptr)
    {
        // The record fills these arrays itself and must not write more than maxInterfaces entries;
        // the clamp after the call bounds only the reading. Entries left null become empty
        // strings, so names and labels stay the same length.
        const char* names[maxInterfaces] = {};
        const char* labels[maxInterfaces] = {};
        int count = 0;
        record->listInterfaces (editor->getObject(), editor->getClient(), &count, names, labels);
        count = juce::jlimit (0, maxInterfaces, count);
        for (int j = 0; j < count; ++j)
        {
            interfaceNames.add (juce::String (names[j] != nullptr ? names[j] : ""));
            interfaceLabels.add (juce::String (labels[j] != nullptr ? labels[j] : ""));
        }
    }

    clipped = getToolsLength() > longLength;
}

int EditorToolbar::getCurrentInterfaceIndex()
{
    const int first = showTools ? 6 : 0;
    const int j = interfaceNames.indexOf (currentInterfaceName);
    return first + std::max (0, j);
}

juce::Image EditorToolbar::getImageForInterface (const juce::String& name)
{
    // Tested in this order, so that "multibpf" is never taken for "bpf", nor "multiwave" for "wave".
    const std::pair<const char*, VopaTypes::interface_name> families[] = {
        { "multibpf", VopaTypes::interface_multibpf }, { "bpf", VopaTypes::interface_bpf },
        { "markers", VopaTypes::interface_markers },   { "matrix", VopaTypes::interface_matrix },
        { "multiwave", VopaTypes::interface_multiwave }, { "score", VopaTypes::interface_score },
        { "sonogram", VopaTypes::interface_sonogram }, { "pixels", VopaTypes::interface_pixels },
        { "traces", VopaTypes::interface_traces },     { "wave", VopaTypes::interface_wave },
    };
    const std::pair<const char*, VopaTypes::interface_name> exact[] = {
        { "summary", VopaTypes::interface_summary }, { "spline", VopaTypes::interface_spline },
        { "info", VopaTypes::interface_info },       { "scatterplot", VopaTypes::interface_scatterplot },
    };

    // A name that matches nothing keeps the matrix icon.
    auto interface = VopaTypes::interface_matrix;
    bool found = false;
    for (auto& [word, value] : families)
        if (! found && name.contains (word))
        {
            interface = value;
            found = true;
        }
    // These words have to be the whole name, and count only if no family word was found in it:
    // "spline" gets its own icon, "spline2" the matrix one.
    for (auto& [word, value] : exact)
        if (! found && name == word)
        {
            interface = value;
            found = true;
        }
    return owner->getInterfaceImage (interface);
}

juce::String EditorToolbar::getTooltip()
{
    const int k = hoveredIndex;
    if (showTools)
    {
        const char* const tools[] = { "edit", "draw", "scrollzoom", "cursor", "region", "lock" };
        if (k >= 0 && k < 6)
            return tools[k];
        // Tools come first in the joint index, so 6 is the first label. An index past the end,
        // possible after the list has shrunk, gives an empty string from StringArray. The caller
        // must rule out a negative index, as showTooltip does.
        return interfaceLabels[k - 6];
    }
    return interfaceNames[k];
}

//==================================================================================================
// Container changes.

void EditorToolbar::containerChanged()
{
    auto* editor = owner->getCurrentEditor();
    // A deleted view leaves the held pointer null like the container's answer, but its object and
    // icons behind: they go too.
    const void* object = editor != nullptr ? editor->getObject() : nullptr;
    if (editor != currentEditor.getComponent() || object != currentObject)
    {
        updateToEditor (editor);
        // paint() rebuilds the picture only for a new size or during a drag, so new icons have to
        // be drawn into it here.
        initBackgroundOffscreen();
    }
    repaintUnlessSuppressed();
}

void EditorToolbar::containerNoRepaint (bool shouldNotRepaint)
{
    noRepaint = shouldNotRepaint;
}

void EditorToolbar::setToolbarBackgroundColor (juce::Colour colour)
{
    backgroundColour = colour;
    initBackgroundOffscreen();
    repaintUnlessSuppressed();
}

void EditorToolbar::repaintUnlessSuppressed()
{
    if (! noRepaint)
        repaint();
}

//==================================================================================================
// Drawing.

void EditorToolbar::initBackgroundOffscreen()
{
    if (getWidth() < 1 || getHeight() < 1)
        return;
    if (backgroundImage.isNull() || backgroundImage.getBounds() != getLocalBounds())
        backgroundImage = juce::Image (juce::Image::ARGB, getWidth(), getHeight(), true);
    // The background colour may be translucent, as the default is; without clearing, each rebuild
    // would lay it over the previous picture and the strip would grow denser.
    backgroundImage.clear (backgroundImage.getBounds(), juce::Colours::transparentWhite);
    juce::Graphics g (backgroundImage);
    paintToolbar (g);
}

void EditorToolbar::paintToolbar (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (juce::Colours::grey);
    g.drawRect (getLocalBounds(), 1);
    // A folded strip gets only its background and border.
    if (owner->isToolbarRetracted())
        return;

    const int i = getIconSide();
    if (i < 1)
        return;
    auto drawIcon = [&] (const juce::Image& image, int index)
    {
        const auto square = getIconSquare (index);
        g.drawImageWithin (image, square.getX(), square.getY(), square.getWidth(), square.getHeight(),
                           juce::RectanglePlacement::centred);
    };

    if (showTools)
    {
        // The cast relies on tool_name numbering the tools from 0 in icon order, the order in
        // which getTooltip names them too.
        for (int k = 0; k < 6; ++k)
            drawIcon (owner->getToolImage ((VopaTypes::tool_name) k), k);
        const int c = getPitch();
        g.setColour (juce::Colours::grey);
        // For a pitch of 25 the lines lie at 155 and 157, between the last tool, which ends at
        // 152, and the first interface at 161.
        for (const int p0 : { 6 * c + 5, 6 * c + 7 })
            g.fillRect (placeAlong (p0, 1, 6, i - 6));
    }

    const int first = showTools ? 6 : 0;
    for (int j = 0; j < interfaceNames.size(); ++j)
        drawIcon (getImageForInterface (interfaceNames[j]), first + j);
}

void EditorToolbar::paint (juce::Graphics& g)
{
    // During a drag the icons move with the offset at an unchanged size, so the picture is rebuilt
    // on each paint.
    if (backgroundImage.isNull() || backgroundImage.getBounds() != getLocalBounds() || dragScrolling)
        initBackgroundOffscreen();
    g.drawImageAt (backgroundImage, 0, 0);

    // A folded toolbar still shows where its highlights are, a pixel wide in a horizontal container.
    int side = getIconSide();
    if (! owner->isVertical())
        side = std::max (1, side);
    auto square = [this, side] (int index) { return placeAlong (getIconStart (index), side, 3, side).toFloat(); };
    auto highlight = [&] (int index)
    {
        g.setColour (juce::Colours::white.withAlpha (0.4f));
        g.fillRoundedRectangle (square (index), 5.0f);
        g.setColour (juce::Colours::white);
        g.drawRoundedRectangle (square (index), 5.0f, 2.0f);
    };

    if (showTools)
    {
        // An unknown tool name means the edit tool.
        const int tool = owner->getCurrentToolName();
        highlight (tool >= 0 && tool < 6 ? tool : 0);
    }
    // The held pointer turns null when the view is deleted, and the interface highlight then
    // disappears even before the container reports a change.
    if (currentEditor != nullptr)
        highlight (getCurrentInterfaceIndex());
    // The list may have become shorter since the pointer last moved.
    if (hoveredIndex >= 0 && hoveredIndex < getIconCount())
    {
        g.setColour (juce::Colours::white);
        g.drawRoundedRectangle (square (hoveredIndex), 5.0f, 2.0f);
    }
}

//==================================================================================================
// The pointer.

void EditorToolbar::mouseEnter (const juce::MouseEvent&)
{
    if (owner->getToolbarVisibility() == VopaTypes::toolbar_retractable)
    {
        // The flag is set before the owner lays itself out, so that the new layout gives the strip
        // its full thickness.
        owner->setToolbarRetracted (false);
        owner->resized();
        needsRedraw = true;
    }
    else
    {
        needsRedraw = false;
    }
    mouseInside = true;
}

void EditorToolbar::mouseMove (const juce::MouseEvent& e)
{
    needsRedraw = false;
    if (! mouseInside)
        return;
    const int before = hoveredIndex;
    hoveredIndex = getImageSelectedIndex (e.x, e.y);
    showTooltip();
    needsRedraw = hoveredIndex != before;
    if (! noRepaint)
    {
        repaint();
        // The tooltip lies in the parent, beyond the strip's own bounds, so repainting the strip
        // alone would not cover it.
        owner->getToolbarParent().repaint();
    }
}

void EditorToolbar::mouseExit (const juce::MouseEvent& e)
{
    // An exit reported with the pointer still inside the bounds keeps the hovered icon; a
    // retractable toolbar folds in that case too.
    if (! getLocalBounds().contains (e.getPosition()))
    {
        mouseInside = false;
        const int before = hoveredIndex;
        hoveredIndex = -1;
        showTooltip();
        needsRedraw = before != -1;
        repaintUnlessSuppressed();
    }
    if (owner->getToolbarVisibility() == VopaTypes::toolbar_retractable)
    {
        owner->setToolbarRetracted (true);
        owner->resized();
        needsRedraw = true;
    }
}

void EditorToolbar::mouseDown (const juce::MouseEvent& e)
{
    // The action happens on the press; Command only arms the scrolling.
    if (! HostModifiers::anyHeld (e.mods, HostModifiers::command))
    {
        // The press acts on the icon found by the last move, not on its own position. After
        // forgetHover it does nothing until the pointer has moved again.
        const int k = hoveredIndex;
        const int first = showTools ? 6 : 0;
        if (showTools && k >= 0 && k < 6)
        {
            owner->setTool ((VopaTypes::tool_name) k);
            if (auto* listener = owner->getVopaListener())
                listener->outputProperty (-1, "tool");
        }
        else if (k >= first && k - first < interfaceNames.size() && currentEditor != nullptr)
        {
            currentEditor->changeInterface (interfaceNames[k - first]);
        }
    }
    // Only a strip too short for its icons can scroll, and any press on it arms the drag, with or
    // without Command.
    dragScrolling = clipped;
}

void EditorToolbar::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragScrolling)
        return;
    const int distance = isStacked() ? e.getDistanceFromDragStartY() : e.getDistanceFromDragStartX();
    // The icons follow the pointer and stop two pixels past the last one. They may have come to fit
    // since the press armed the drag (another view's icons, a longer toolbar): then they stay put.
    const int reach = std::max (0, getToolsLength() - getLongLength() + 2);
    // The distance is added to the offset left by the previous release. With 236 pixels of icons
    // on a strip of 200 the reach is 38, so the offset runs from -38 to 0, or from 0 to 38 when
    // mirrored.
    scrollOffset = isMirrored() ? juce::jlimit (0, reach, dragStartOffset + distance)
                                : juce::jlimit (-reach, 0, dragStartOffset + distance);
    // This moves the tooltip along with its icon and also asks for the repaint that shows the new
    // offset.
    showTooltip();
}

void EditorToolbar::mouseUp (const juce::MouseEvent&)
{
    dragScrolling = false;
    dragStartOffset = scrollOffset;
}

void EditorToolbar::showTooltip()
{
    const int k = hoveredIndex;
    if (k < 0)
    {
        tooltip->text = {};
        tooltip->setVisible (false);
        repaintUnlessSuppressed();
        return;
    }

    tooltip->text = getTooltip();
    const int w = tooltip->font.getStringWidth (tooltip->text);
    const int h = (int) tooltip->font.getHeight();
    const bool vertical = owner->isVertical();
    tooltip->vertical = vertical;

    const int X = getX(), Y = getY(), W = getWidth(), H = getHeight();
    const int t = getThickness(), c = getPitch(), S = scrollOffset;
    // Interfaces lie 8 pixels further along than the pitch alone would put them.
    const int e = k > 5 ? 8 : 0;
    const auto position = owner->getToolbarPosition();
    // Beside the toolbar on the side of the views, centred on the icon where the toolbar runs across.
    const int centred = S + k * c - (w + 6 - t) / 2 + 3 + e;
    juce::Rectangle<int> bounds;
    // The box is 4 pixels longer than the text and 2 higher. For thickness 30, text width 40 and
    // icon 2 without scrolling, the centred start is 50 - 8 + 3 = 45, so the box covers 45 to 89
    // around the icon at 53 to 77.
    if (! vertical)
    {
        switch (position)
        {
            case VopaTypes::position_top:   bounds = { X + centred, Y + H + 2, w + 4, h + 2 }; break;
            case VopaTypes::position_left:  bounds = { X + W + 1, Y + S + k * c + 3 + e, w + 4, h + 2 }; break;
            case VopaTypes::position_right: bounds = { X - 3 - w, Y + S + k * c + 3 + e, w + 4, h + 2 }; break;
            case VopaTypes::position_bottom:
            default:                        bounds = { X + centred, Y - 2 - h, w + 4, h + 2 }; break;
        }
    }
    else
    {
        // Follows the mirrored strip from its right end. The 11 holds the margin of 3 and the gap
        // of 8, which tools get back. For width 300, thickness 30, text height 15 and icon 2 this
        // is 300 + 4 - 11 - 75 + 8 = 226, and the box of 17 sits within the icon at 223 to 247.
        const int along = X + S + W + (t - 6 - h) / 2 - 11 - (k + 1) * c + (k < 6 ? 8 : 0);
        switch (position)
        {
            case VopaTypes::position_top:   bounds = { X - 2 - h, Y + centred, h + 2, w + 4 }; break;
            case VopaTypes::position_left:  bounds = { along, Y + H + 1, h + 2, w + 4 }; break;
            case VopaTypes::position_right: bounds = { along, Y - 3 - w, h + 2, w + 4 }; break;
            case VopaTypes::position_bottom:
            default:                        bounds = { X + W + 2, Y + centred, h + 2, w + 4 }; break;
        }
    }
    tooltip->setBounds (bounds);
    tooltip->setVisible (true);
    repaintUnlessSuppressed();
}
