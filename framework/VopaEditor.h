#pragma once
// The base of every editor view: one data object shown through its GUI-interface record. It keeps
// what all views share (colours, value bounds, domain length, view flags, off-screen pictures, an
// optional inner editor, the object's buffers, editors kept from interface changes) and declares the
// operations through which the container, the tools, the host and the chrome drive any editor.
//
// Its state (settings, colours, what it measured, its links, its pictures and the gesture under way)
// is the base's and the families' own: other folders read it through getters and change it through
// calls, which mark what must be redrawn.
//
// Derived editors that override one overload of an overloaded operation (objectChanged,
// initOriginalLength, init_v_range, setViewBounds, getSelection, setSelection, drawHighlight,
// getSamples, setToolbarVisible, setHeaderFontStyle) should bring the others back with a
// using-declaration.
#include "framework/EditorRoles.h"
#include "framework/VopaContainer.h"
#include "framework/VopaEditorAutoBoundsListener.h"
#include "framework/VopaEditorListener.h"
#include "framework/VopaEditorSelectionListener.h"
#include "framework/VopaGuiInterface.h"
#include "framework/VopaTypes.h"
#include "framework/EditorAtom.h"
#include "framework/PictureFootprint.h"
#include "framework/PictureTiles.h"
#include "framework/PixelConversion.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class TimeRangeEdges;

class VopaEditor : public juce::Component,
                   public SelectionRole,
                   public GestureRole,
                   public HostEditRole,
                   public DrawingOptionsRole,
                   public ParameterColumnsRole,
                   public TableSettingsRole
{
public:
    class EditorPlaceholder;

    VopaEditor (void* object, void* client, VopaEditorListener* listener, VopaContainer* container);
    ~VopaEditor() override;

    //==============================================================================================
    // Calls through which the container, the host and the chrome change a view: each marks what must
    // be redrawn where the change shows in the pictures.

    /** The background picture is re-rendered at the next paint. */
    void markBackgroundDirty() { pictures.backgroundDirty = true; }
    /** The opacity picture is refilled at the next paint. */
    void markOpacityDirty() { pictures.opacityDirty = true; }
    /** The layout moved or resized the view since its background picture was drawn. */
    void markLayoutChanged() { pictures.layoutChanged = true; }
    /** The view's size has settled (a box's resize): a picture still at an older size is drawn anew at
        the next paint, not stretched. */
    void markSizeSettled() { pictures.sizeSettled = pictureSizeJumped(); }
    bool isBackgroundDirty() const { return pictures.backgroundDirty; }
    bool isOpacityDirty() const { return pictures.opacityDirty; }
    bool hasLayoutChanged() const { return pictures.layoutChanged; }
    /** The background picture, made whole where it is kept in tiles. */
    juce::Image getBackgroundImage() const
    {
        return pictures.tiles.isValid() ? pictures.tiles.copy() : pictures.backgroundImage;
    }
    /** The area the opacity picture covers: the view's bounds when it was last filled. */
    juce::Rectangle<int> getOpacityArea() const { return pictures.opacityArea; }
    /** This view's strip of the range ruler, drawn by createAndDrawRangeRulerBackground. */
    const juce::Image& getRangeRulerImage() const { return pictures.rangeRulerImage; }

    void setHighlightColour (juce::Colour colour);
    /** 0 highlights by index, 1 by value. */
    void setHighlightMode (int mode);
    void setViewOrientation (VopaTypes::vieworientation_type orientation) { viewOrientation = orientation; }
    /** 0 to 1. */
    void setBuffersOpacity (float newOpacity);
    /** -1 for none. */
    void setForemostVisibleBuffer (int buffer);
    /** A domain start the container imposes on what initOriginalLength measures, or none. */
    void setForcedDomainStart (bool forced, double start);
    /** Answers whether the group changed. */
    bool setDomainAlignGroup (const juce::String& group);
    /** Whether the layout shows the view; the caller places and sizes it. */
    void setShown (bool shouldBeShown) { visible = shouldBeShown; }
    void setTypeName (const juce::String& name) { typeName = name; }
    /** The editor opened over this one, or nullptr when it closes. */
    void setInnerEditor (VopaEditor* editor) { innerEditor = editor; }
    void addAutoBoundsListener (VopaEditorAutoBoundsListener* l) { autoBoundsListeners.addIfNotAlreadyThere (l); }
    void addSelectionListener (VopaEditorSelectionListener* l) { selectionListeners.addIfNotAlreadyThere (l); }
    void removeSelectionListener (VopaEditorSelectionListener* l) { selectionListeners.removeAllInstancesOf (l); }
    /** Deletes the editor kept in reserve at index. */
    void deleteReplacement (int index);
    /** Hands every editor kept in reserve, and this one under its interface name, to the editor shown
        in this one's place, which owns them from then on. */
    void handReplacementsTo (VopaEditor& successor, const juce::String& ownInterface);

    //==============================================================================================
    // What other folders read of the view's state.

    void* getObject() const { return object; }
    /** The host's record, passed back to every record call. */
    void* getClient() const { return client; }
    VopaContainer* getContainer() const { return container; }
    VopaEditorListener* getListener() const { return listener; }
    /** The record's interface name. */
    const juce::String& getTypeName() const { return typeName; }
    double getViewMin() const { return viewMin; }
    double getViewMax() const { return viewMax; }
    double getViewRange() const { return viewRange; }
    /** The data's value range and its domain length and start, as the view last measured them. */
    double getContentMin() const { return contentMin; }
    double getContentMax() const { return contentMax; }
    double getContentLength() const { return contentLength; }
    double getContentHMin() const { return contentHMin; }
    /** Whether the layout shows the view (its "visible" property; Component::isVisible is JUCE's). */
    bool isViewVisible() const { return visible; }
    bool isForemost() const { return foremost; }
    int getViewForemost() const { return viewForemost; }
    /** The container's opacity for this view, and the view's own. */
    float getOpacity() const { return opacity; }
    float getViewOpacity() const { return viewOpacity; }
    double getStep() const { return step; }
    double getOffset() const { return offset; }
    int getLineThickness() const { return lineThickness; }
    /** The thickness lines are drawn with: the stored one, at most twice the view's width and height
        together, which covers the whole view from any point in it. Past that a thickness shows nothing
        more, and the arithmetic and the outlines built from it stay the view's size. */
    int getDrawnLineThickness() const;
    /** The height texts are drawn with for a font size: at most the view's larger side (64 pixels
        before it has one), past which a text shows no more of itself while its glyphs would still be
        built whole. */
    float getDrawnFontHeight (int size) const;
    const juce::String& getDomainAlignGroup() const { return domainAlignGroup; }
    bool getAllBuffersVisible() const { return allBuffersVisible; }
    /** The view has a value axis for the range ruler. */
    bool hasValueAxis() const { return hasRangeRuler; }
    EditorPlaceholder* getPlaceholder() const { return placeholder.get(); }

    juce::Colour getBackgroundColour() const { return backgroundColour; }
    juce::Colour getForegroundColour() const { return foregroundColour; }
    juce::Colour getContrastColour() const { return contrastColour; }
    juce::Colour getStaveColour() const { return staveColour; }
    juce::Colour getHighlightColour() const { return highlightColour; }
    juce::Colour getGradientLow() const { return gradientLow; }
    juce::Colour getGradientHigh() const { return gradientHigh; }
    juce::Colour getDefaultBackgroundColour() const { return defaultBackgroundColour; }
    juce::Colour getDefaultForegroundColour() const { return defaultForegroundColour; }
    bool usesDefaultColours() const { return useDefaultColours; }
    /** The colours the view draws with: its reference colours while it uses them, else its own. */
    juce::Colour getDrawnBackgroundColour() const { return useDefaultColours ? defaultBackgroundColour : backgroundColour; }
    juce::Colour getDrawnForegroundColour() const { return useDefaultColours ? defaultForegroundColour : foregroundColour; }

    /** The editors kept from interface changes, and the index of the one kept under an interface
        name (-1 for none). */
    int getNumReplacements() const { return replacements.size(); }
    juce::Component* getReplacement (int index) const { return replacements[index]; }
    int indexOfReplacement (const juce::String& name) const { return replacementNames.indexOf (name); }

    //==============================================================================================
    // The contract. Every view answers for its record, its object, its changes, its two paints and its
    // two measures; the rest (onsets, strips, colour hooks, the settings every view stores) have
    // defaults here, and the roles (framework/EditorRoles.h: selection, gestures, host edits, drawing
    // options, parameter columns, table settings) do nothing by default, so a view overrides only
    // what it does.

    virtual _vopa_guiInterface* getInterface() = 0;
    virtual void replaceInnerEditor (juce::Component* oldEditor, juce::Component* newEditor);
    virtual void replaceObject (void* newObject, _vopa_guiInterface* record) = 0;
    virtual void reset();
    virtual void objectChanged (VopaTypes::change_type change) = 0;
    virtual void objectChanged (VopaTypes::change_type change, int first, int second) = 0;
    /** Values written in place into rows first .. last of the object, its length kept, as a library
        that tells its rows tells them. By default as any values written. */
    virtual void rowsWritten (int first, int last)
    {
        juce::ignoreUnused (first, last);
        objectChanged (VopaTypes::change_other);
    }
    /** A change of its object told at a poll: rowsWritten when it wrote values in place into known
        rows (first 0 or more), else objectChanged. */
    void changeHeard (VopaTypes::change_type change, int first, int last);
    /** The same for a change that only the view's own writes made, each under its record lock, since
        it was last told of one: a view that follows its writes as it makes them has nothing to read
        again. By default as any change. */
    virtual void ownChangeHeard (VopaTypes::change_type change, int first, int last)
    {
        changeHeard (change, first, last);
    }
    /** The view's size changed (told by the layout at once, and again once a box's resize settles).
        A view rebuilds what depends on its size; by default it reads its object again, as after
        values written. */
    virtual void sizeChanged() { objectChanged (VopaTypes::change_other); }
    /** Asked to draw again while no change of its object was heard since it was last told of one (a
        redraw forced with nothing pending). By default as any values written. */
    virtual void redrawUnchanged() { objectChanged (VopaTypes::change_other); }
    virtual void setDataOnset (int) {}
    virtual int getDataOnset() { return 0; }
    virtual juce::String getConfigAsString();
    /** Draws the range-ruler strip. */
    virtual void drawInfoBackground (juce::Graphics&) {}
    virtual void drawHighlight (juce::Graphics& g);
    virtual void drawHighlight (juce::Graphics& g, float value);
    /** The view without its other buffers: background, object, name and bounds. */
    virtual void paintEditor (juce::Graphics& g);
    virtual void paintEditorForeground (juce::Graphics& g, void* objectToPaint) = 0;
    virtual void paintEditorBackground (juce::Graphics& g) = 0;
    /** A view that knows what changed since its picture was last drawn may bring the kept picture up to
        date itself, drawing again only where it changed, to the pixels a whole drawing gives; answers
        whether it did. Asked only while the picture keeps its size and the view shows no other buffer. */
    virtual bool updatePictureInPlace (juce::Image& picture)
    {
        juce::ignoreUnused (picture);
        return false;
    }
    /** Whether the view may ever answer updatePictureInPlace with true: a picture kept in tiles is made
        whole for it only then, as a copy that a picture drawn anew would throw away. */
    virtual bool updatesPictureInPlace() const { return false; }
    /** Whether the view draws its picture through the Graphics it is given alone, never writing the
        picture's pixels itself (pictures.foregroundImage): a superposed view's solid shapes may then
        be kept as spans until its picture is kept, rather than written on the shared canvas. */
    virtual bool drawsPictureThroughGraphicsAlone() const { return false; }
    virtual void setBackgroundColor (juce::Colour colour);
    virtual void backgroundColorChanged() {}
    virtual void setForegroundColor (juce::Colour colour);
    virtual void foregroundColorChanged() {}
    virtual void setStaveColor (juce::Colour colour);
    virtual void setColorMode (juce::StringArray modes);
    virtual void setColorPattern (juce::Array<juce::Colour> colours, juce::StringArray names);
    virtual juce::StringArray getColorPatternNames();
    virtual juce::StringArray getColorMode();
    virtual void setColorGradientBounds (juce::Colour low, juce::Colour high);
    virtual void setViewLayout (juce::String layout);
    virtual juce::String getViewLayout();
    virtual void setMixedLayoutGroup (juce::String group);
    virtual juce::String getMixedLayoutGroup();
    virtual void setOpacity (float newOpacity);
    virtual void setViewOpacity (float newOpacity);
    virtual void setForemost (bool isForemost);
    virtual void setViewForemost (int index);
    virtual void setViewMin (double min);
    virtual void setViewMax (double max);
    virtual void setViewBounds (double min, double max);
    virtual void setViewBounds (float* mins, float* maxs, int count);
    virtual void setViewBoundsToContent();
    virtual void setViewBoundsDefault();
    virtual void setViewAutoBounds (VopaTypes::autobounds_mode mode);
    virtual VopaTypes::autobounds_mode getViewAutoBounds();
    virtual void setViewNoRepaint (bool shouldNotRepaint);
    virtual void getViewBounds (double* min, double* max);
    virtual void setDepth (juce::Array<double> values);
    virtual void setLineThickness (int thickness);
    virtual void setPointDiameter (double diameter);
    virtual void setStep (double newStep);
    virtual void setOffset (double newOffset);
    virtual void setDrawViewName (bool draw);
    virtual bool getDrawViewName();
    virtual void setDrawViewDomainBounds (bool draw);
    virtual bool getDrawViewDomainBounds();
    virtual void setDrawViewBounds (bool draw);
    virtual bool getDrawViewBounds();
    /** Hides juce::Component::isOpaque() const, which JUCE's own painting still asks. */
    virtual bool isOpaque();
    virtual void setWeights (juce::Array<double> newWeights);
    virtual juce::Array<float> getSamples (int index, bool all);
    virtual juce::Array<float> getSamples (int index, bool all, double start, double end);
    virtual void setViewName (juce::String name);
    virtual juce::String getViewName();
    virtual void setLinkedViewName (juce::String name);
    virtual juce::String getLinkedViewName();
    virtual void setLinkedViewIndex (int index);
    virtual int getLinkedViewIndex();
    virtual void setFontSize (int size);
    virtual int getFontSize();
    virtual void setFontStyle (juce::Font::FontStyleFlags style);
    virtual juce::Font::FontStyleFlags getFontStyle();
    virtual void setAllBuffersVisible (bool allVisible);
    virtual juce::Array<int> getVisibleBufferIndices();
    virtual void setVisibleBufferIndices (bool all, juce::Array<int> indices);
    virtual juce::Array<int> getInactiveBufferIndices();
    virtual void setInactiveBufferIndices (bool all, juce::Array<int> indices);
    virtual void setHideWhenNotForemost (bool hide);
    virtual bool getHideWhenNotForemost();
    virtual VopaEditor* getParentEditor();
    virtual void setParentEditor (VopaEditor* parent);
    /** Reports a cell that a table shown inside this view wrote (its row, its column and the column's
        name, the value stored), in this view's own edit forms. The base reports it in the table's
        form, "set ROW COLUMN VALUE", under the index of the view the table is shown in. */
    virtual void reportInnerCell (int row, int column, const juce::String& columnName, const EditorAtom& value);
    /** Data to pixels and back. Horizontal container: x is the domain, y the value (upwards);
        vertical container: x is the value, y the domain (downwards). */
    virtual int editorGetX (double v);
    virtual int editorGetY (double v);
    virtual double editorGetInvX (double x);
    virtual double editorGetInvY (double y);
    virtual double editorGetInvXIndex (double x);
    virtual bool isSelecting();
    virtual bool isSelectingRegion();
    virtual bool isMovingSelection();
    virtual bool isDrawing();
    virtual void setSelectingRegion (bool isSelectingRegion);
    virtual void endDrawing();
    /** A change made elsewhere that may have moved the elements (VopaTypes::keepsElementsInPlace is
        false for it): the view and its nested editor let go of every element they hold by place (the
        selection, the pressed element, the gesture under way; dropHeldElements), so that no key, drag
        or release lands on another element. The press under way then changes nothing more until the
        next press. */
    void letGoOfElements (VopaTypes::change_type change);
    /** The same for the view alone, its nested editor keeping what it holds: the change was the
        nested editor's own edit. */
    void letGoOfOwnElements (VopaTypes::change_type change);
    /** The editor shown inside this one that edits on its own (the inner editor, or a panel's), or
        nullptr. */
    virtual VopaEditor* getNestedEditor() { return innerEditor; }
    /** The editor whose record lock (ScopedRecordLock) this thread holds, the innermost one: a change
        its object tells meanwhile is that editor's own edit. nullptr outside any. */
    static VopaEditor* getWritingEditor();
    /** Whether the press under way lost its elements that way (letGoOfElements). */
    bool isPressLetGo() const { return gesture.letGo; }
    /** A new press starts a gesture afresh. */
    void beginPress() { gesture.letGo = false; }
    virtual void closeInnerEditor() {}
    virtual VopaEditor* getInnerEditor();
    /** Domain length and start of one object; takes the record's lock itself when lock is true. */
    virtual void initOriginalLength (bool lock, void* objectToMeasure, double* length, double* hMin) = 0;
    /** Domain length and start of what the view shows, into contentLength and contentHMin. */
    virtual void initOriginalLength (bool lock);
    /** Value range of one object; takes the record's lock itself when lock is true. */
    virtual void init_v_range (bool lock, void* objectToMeasure, double* min, double* max) = 0;
    /** Value range of what the view shows, into contentMin and contentMax, and into the view bounds
        unless mode is off. */
    virtual void init_v_range (bool lock, VopaTypes::autobounds_mode mode);
    virtual void init_v_range (bool lock);
    virtual void exportAsPostScript (juce::Graphics& g);

    //==============================================================================================
    // Shared behaviour.

    /** Shows the placeholder bar in place of a hidden view where the layout uses one. */
    void setPlaceholder (bool isVisible);
    void layoutChanged (VopaTypes::layout_type layout);
    /** Redraws this view's strip of the range ruler. */
    void createAndDrawRangeRulerBackground();
    void setReplacement (juce::Component* editor, juce::String name);
    void deleteReplacements();
    juce::Array<double> getDepth();
    /** The low and the high end of the first depth channel, 0 where the depth has none. */
    double depthLow() const { return depthMin.isEmpty() ? 0.0 : depthMin.getFirst(); }
    double depthHigh() const { return depthMax.isEmpty() ? 0.0 : depthMax.getFirst(); }
    /** Asks the host to show the object under another interface. */
    void changeInterface (juce::String name);
    void notifySelectionListenersByIndex (int index, juce::Array<int> indices);
    void notifySelectionListenersByEvent (int index, juce::Array<void*> events);

    // Configuration text (VopaEditorConfig.cpp).
    juce::String getBasicConfigAsString();
    void setConfigByString (juce::String text);
    void setPropertyByString (juce::String item);

    // Painting (VopaEditorPainting.cpp).
    /** The first steps of a view's paint: the pictures re-rendered when missing or stale (not during
        a range drag or a move, whose feedback is drawn over the last picture), the opacity picture
        under the background picture (except for a stacked view behind the foremost one when the
        opacity is not progressive, and unless withOpacityPicture is off), and the frame of the
        foremost view. */
    void paintPictures (juce::Graphics& g, bool withOpacityPicture = true);
    /** Re-renders the background picture: the view's content, with its other buffers behind it when
        all buffers are visible. While the size jumps, shows the old picture stretched instead. */
    void updateBackgroundOffscreens();
    /** Takes the opacity picture's area and colour from the view's size and colours, and clears its
        dirty mark. */
    void updateOpacityOffscreen();
    /** Draws the opacity picture as it was last filled, by filling its area with its colour. */
    void drawOpacityPicture (juce::Graphics& g);
    /** The background colour, its alpha lowered to the opacity. */
    juce::Colour opacityColour() const;
    void paintOpacityBackground (juce::Graphics& g);
    void drawRegionSelection (juce::Graphics& g);
    /** Fills the area under a segment, its ends given along the domain and the value axis, down to
        the view's low-value edge (its bottom, or its left side when vertical). */
    void fillAreaUnderSegment (juce::Graphics& g, int a, int valueA, int b, int valueB);
    void drawViewName (juce::Graphics& g);
    void drawViewBounds (juce::Graphics& g);
    void drawViewDomainBounds (juce::Graphics& g);
    void drawDomainRulerGrid (juce::Graphics& g);
    juce::TextLayout getTextLayout (juce::String text, juce::Font textFont, juce::Colour colour, float width);

    /** The last editor of the inner-editor chain that starts here. */
    VopaEditor* getInnermostEditor();
    /** The first editor up the parent chain: the view in the container that an inner editor is shown
        in, whose index its reports carry. */
    VopaEditor* getOutermostEditor();

    /** What a setter does after a change that alters the picture: marks the background dirty along
        the inner-editor chain and asks the innermost editor's container to refresh; with
        redrawStrip, also marks the innermost opacity dirty and redraws its range-ruler strip. The
        container does the same after writing a view's field itself. */
    void setterRefresh (bool redrawStrip);
    /** The record's buffer count for the object, 0 without a record or its word. */
    int getRecordBufferCount();

    /** What a change of the object makes a view of points measure again: its time length when the
        object was replaced, its value range (into the view's bounds in an automatic-bounds mode, whose
        strip is then redrawn); then a repaint unless repainting is off. */
    void measureAfterChange (VopaTypes::change_type change);

    /** A press off the data at (x, y) that starts selecting a time range: the selecting flag is set;
        without Shift the selection empties and the range collapses to the time there, with Shift an
        existing range is extended (TimeRangeEdges); the paste cursor goes to that time, or away for a
        Shift-press without a range. */
    void pressTimeRange (TimeRangeEdges& edges, int x, int y, bool shift, double& start, double& end,
                         double& pasteCursor, double noCursor);
    /** One drag step of that range: (x, y) the press point and (dx, dy) the distance from it. */
    void dragTimeRange (TimeRangeEdges& edges, int x, int y, int dx, int dy, double& start, double& end);

    /** After the content's last point moved or was added: the content length becomes that point's
        time, the container's range grows to it (or follows it where it ended with the content) and the
        zoom changes so that the point stays at its pixel along the domain axis: the visible domain
        stays. A time that is not finite changes nothing. */
    void keepDomainForNewLength (double lastTime, int lastPixel);

    // Both orientations (VopaEditorAxes.cpp). The domain axis runs along x in a horizontal container
    // and down y in a vertical one; the value axis is the other one, values growing upwards or to the
    // right. Views draw and hit-test once against these helpers.
    bool isVerticalOrientation();
    /** The whole pixel of a domain value along the domain axis, of a value along the value axis. */
    int domainPixel (double t);
    int valuePixel (double v);
    /** The domain value and the value at a pixel of each axis, unrounded. */
    double domainAt (double pixel);
    double valueAt (double pixel);
    /** The pixel along the domain axis of a fractional sample or frame index, placed at index * step +
        offset and mapped through the container's zoom, transposition and range; and, unrounded, the
        index at a pixel (0 for a view of no extent). */
    int indexPixel (double index);
    double indexAtPixel (double pixel);
    /** What a move of the given pixels along the domain axis, or along the value axis as valuePixel
        counts them, spans in data units at the current mappings. Moves and nudges add it to what they
        move rather than reading the moved pixel back: a move of no pixels changes nothing, and a move
        and its reverse are exact opposites, so a coordinate the user did not move keeps its value. */
    double domainDistance (int pixels);
    double valueDistance (int pixels);
    /** Both for a screen displacement: along the domain (x of the result) and the value axis (y). */
    juce::Point<double> dataDistance (int dx, int dy);
    /** How many pixels the value axis advances from a to b: positive when b lies above a. */
    int valuePixelDistance (double a, double b);
    /** The view's size along each axis. */
    int domainExtent();
    int valueExtent();
    /** A screen point from its coordinates along the domain and the value axis. */
    juce::Point<int> screenPoint (int domainPix, int valuePix);
    /** A screen rectangle from its origin and sizes along the domain and the value axis. */
    juce::Rectangle<int> screenRect (int domainPix, int valuePix, int domainSize, int valueSize);
    /** The screen rectangle between two domain edges and two value edges, each pair in either order. */
    juce::Rectangle<int> screenRectBetween (int domainA, int domainB, int valueA, int valueB);
    /** A screen displacement as its parts along the domain (x of the result) and the value axis (y). */
    juce::Point<int> axisDelta (int dx, int dy);
    /** The screen displacement of parts along the domain and the value axis. */
    juce::Point<int> screenDelta (int domainDelta, int valueDelta);
    /** The view's mappings as they stand, for one drawing pass over many points: the pixels that
        domainPixel and valuePixel give for the base's mappings, without asking the container each
        time. Valid while the view's size, its value bounds and the container's domain stay. */
    class AxisPixels
    {
    public:
        int domain (double t) const { return zeroDomain ? 0 : map (t, domainOffset, domainScale, domainOrigin); }
        int value (double v) const { return map (v, valueOffset, valueScale, valueOrigin); }

    private:
        friend class VopaEditor;
        // The same arithmetic as editorGetX and editorGetY, in the same order, so the pixels agree.
        static int map (double x, double offset, double scale, double origin)
        {
            return PixelConversion::toPixel (offset + scale * (x - origin) + 0.5);
        }
        bool zeroDomain = false;
        double domainOffset = 0.0, domainScale = 0.0, domainOrigin = 0.0;
        double valueOffset = 0.0, valueScale = 0.0, valueOrigin = 0.0;
    };
    AxisPixels getAxisPixels();
    /** One-pixel lines: along the domain axis at a value pixel across the whole view, and along the
        value axis at a domain pixel from one value pixel up to (not including) another. */
    void drawLineAcrossDomain (juce::Graphics& g, int valuePix);
    void drawLineAlongValue (juce::Graphics& g, int domainPix, int fromValuePix, int toValuePix);
    /** A one-pixel line along the domain axis at a value pixel, from one domain pixel up to (not
        including) another. */
    void drawLineAlongDomain (juce::Graphics& g, int valuePix, int fromDomainPix, int toDomainPix);
    /** Text turned a quarter turn clockwise, reading downwards: laid out in the font and colour at
        the width, drawn into (0, 0, width, height) and moved to (x, y); it covers x - height to x. */
    void drawTurnedText (juce::Graphics& g, const juce::String& text, const juce::Font& textFont,
                         juce::Colour colour, float width, float height, float x, float y);
    /** The colour of the grids across a view: contrasting with the innermost editor's background
        (its reference background while it draws with the reference colours). */
    juce::Colour getGridLineColour();
    /** Whether this view draws the grids: always, but in the stacked layouts only the foremost one. */
    bool drawsGrids();

protected:
    //==============================================================================================
    // The view's state, in four groups. Other folders read it through the getters above and change
    // it through the calls above, which mark what must be redrawn.

    // Its object and who it answers to.
    void* object = nullptr;
    /** The host's record, passed back to every record call. */
    void* client = nullptr;
    VopaEditorListener* listener = nullptr;
    VopaContainer* container = nullptr;
    /** The record's interface name; derived constructors set it. */
    juce::String typeName;
    juce::String viewName;

    // Its settings, as the container, the host and the configuration text give them.
    VopaTypes::autobounds_mode autoBoundsMode = VopaTypes::autobounds_off;
    /** Derived editors skip repainting while it is set. */
    bool noRepaint = false;
    int fontSize = 10;
    /** Stored only. */
    int fontStyle = 0;
    /** The overlay texts' font. */
    juce::Font font { 10.0f, juce::Font::italic };
    double step = 1.0;
    double offset = 0.0;
    /** At least 1. */
    int lineThickness = 1;
    /** At least 3. */
    double pointDiameter = 5.0;
    /** The container's opacity for this view; derived constructors take it from the container. */
    float opacity = 0.0f;
    float viewOpacity = 1.0f;
    juce::String viewLayout;
    /** "superposed" or "juxtaposed": the view's group in the mixed layouts. */
    juce::String mixedLayoutGroup { "superposed" };
    double viewMin = -1.0, viewMax = 1.0;
    /** abs (viewMax - viewMin) after every bounds setter. */
    double viewRange = 2.0;
    int viewForemost = 0;
    /** Per depth channel, the low and high ends of the depth (colour) range. */
    juce::Array<double> depthMin, depthMax;
    /** A domain start forced by the container, read by derived initOriginalLength. */
    bool forcedHMinOn = false;
    double forcedHMin = 0.0;
    bool foremost = false;
    bool visible = true;
    /** Hidden unless foremost. */
    bool hideWhenNotForemost = false;
    /** The overlay texts of the view's name, domain bounds and value bounds. */
    bool drawViewNameFlag = false, drawViewDomainBoundsFlag = false, drawViewBoundsFlag = false;
    /** Paint the object's other buffers behind it. */
    bool allBuffersVisible = false;
    /** The visible buffers are all buffers (false: the listed indices). */
    bool visibleBuffersAll = true;
    /** 0-based buffer indices painted behind the object when not all are. */
    juce::Array<int> visibleBufferIndices;
    juce::Array<int> inactiveBufferIndices;
    /** 0 to 1, read by editors that paint buffers. */
    float buffersOpacity = 0.0f;
    /** -1 for none. */
    int foremostVisibleBuffer = -1;
    float highlightValue = 0.0f;
    int highlightIndex = -1;
    int highlightMode = 0;
    /** Empty: the view aligns with no group. */
    juce::String domainAlignGroup { "time" };
    int linkedViewIndex = -1;
    juce::String linkedViewName;
    juce::Array<double> weights;
    /** Stored only. */
    VopaTypes::vieworientation_type viewOrientation {};
    bool auxiliaryFlag = false;

    // Its colours.
    juce::Colour backgroundColour;
    juce::Colour foregroundColour { juce::Colours::black };
    /** Contrasts with both background and foreground; derived editors keep it up to date. */
    juce::Colour contrastColour;
    juce::Colour staveColour { juce::Colours::black };
    juce::Colour highlightColour { juce::Colours::yellowgreen };
    /** Laid over the background where an editor draws its highlight; nothing changes it. */
    juce::Colour highlightOverlayColour { juce::Colours::transparentBlack };
    /** The reference colours: the configuration text writes the view's colours where they differ. */
    juce::Colour defaultBackgroundColour { juce::Colours::white };
    juce::Colour defaultForegroundColour { juce::Colours::black };
    /** Draw with the reference colours instead of the view's own. */
    bool useDefaultColours = false;
    juce::StringArray colorMode;
    juce::Array<juce::Colour> colorPattern;
    juce::StringArray colorPatternNames;
    juce::Colour gradientLow { juce::Colours::black };
    juce::Colour gradientHigh;
    juce::Colour auxiliaryColour { juce::Colours::lightgrey };

    // What it measured of its data, and what its family says of it.
    /** The data's value range as init_v_range last found it. */
    double contentMin = -1.0, contentMax = 1.0;
    /** Domain length and start of the data (initOriginalLength). */
    double contentLength = 1.0;
    double contentHMin = 0.0;
    int depthChannelCount = 0;
    /** The view has a value axis for the range ruler. */
    bool hasRangeRuler = true;

    // The editors and listeners it is linked to.
    /** An editor opened over this one; the setters follow this chain. Not owned. */
    VopaEditor* innerEditor = nullptr;
    /** Owned holder of an inner editor. */
    std::unique_ptr<juce::Component> innerComponent;
    VopaEditor* parentEditor = nullptr;
    std::unique_ptr<EditorPlaceholder> placeholder;
    /** Editors kept from interface changes, with their interface names. */
    juce::StringArray replacementNames;
    juce::Array<juce::Component*> replacements;
    juce::Array<VopaEditorAutoBoundsListener*> autoBoundsListeners;
    /** Not owned. */
    juce::Array<VopaEditorSelectionListener*> selectionListeners;

    /** The view's off-screen pictures and what must be redrawn in them. */
    struct Pictures
    {
        juce::Image backgroundImage, rangeRulerImage;
        /** Where the background picture may hold anything but cleared pixels: known where it was drawn
            from cleared or stretched, the whole picture otherwise (a picture brought up to date in place,
            or written pixel by pixel). */
        PictureFootprint footprint;
        /** A superposed view's picture drawn into the box, kept as its footprint's tiles instead of
            backgroundImage (then invalid): a stack of views keeps what their drawing covers. */
        PictureTiles tiles;
        /** The opacity picture is one colour over the view: its area (empty until it is first filled)
            and that colour (transparent until then) are all there is to keep of it. */
        juce::Rectangle<int> opacityArea;
        juce::Colour opacityFill;
        /** While updateBackgroundOffscreens has paintEditorForeground draw, the image its untransformed
            Graphics draws into, for a view that writes the pixels of many small shapes itself; else null. */
        juce::Image* foregroundImage = nullptr;
        bool backgroundDirty = true, opacityDirty = true;
        /** The layout changed since the background picture was last drawn. */
        bool layoutChanged = false;
        /** The view's size settled since the background picture was last drawn. */
        bool sizeSettled = false;
        /** While the size jumps, a superposed view's old picture (backgroundImage, with its footprint)
            stands in stretched to this size, blended stretched straight into the box: a stack of views
            makes no picture of the new size each, which would cost the box's pixels times the views.
            Empty when the picture is what it shows. */
        juce::Rectangle<int> standIn;
        /** The picture is about to be drawn into the box (drawPictures), which may take a stand-in. */
        bool drawnIntoBox = false;
    };
    Pictures pictures;

    /** The gesture under way, set by the family's mouse handling and read through isSelecting and
        its siblings: the pictures are not rebuilt while a range or a selection is dragged. */
    struct Gesture
    {
        bool selecting = false, selectingRegion = false, movingSelection = false, drawing = false;
        /** The elements went under the press (letGoOfElements). */
        bool letGo = false;
    };
    Gesture gesture;

    /** What letGoOfElements drops of a family's own state: by default the selection. A family that
        keeps a pressed element or a drag of its own drops it too; one whose record names its
        elements by address (track events) follows them through a change that frees none
        (VopaTypes::keepsElementsAlive), keeps them and answers false: its gesture goes on. */
    virtual bool dropHeldElements (VopaTypes::change_type)
    {
        editorDeselectAll();
        return true;
    }

    /** What an edit or a selection change does: marks the background dirty on this view and every
        editor up its parent chain and asks the outermost one's container to refresh; with
        redrawStrip, the outermost one also marks its opacity dirty and redraws its range-ruler strip
        first. */
    void parentChainRefresh (bool redrawStrip);

    /** After a resize: when the background picture exists and no longer has the view's size, marks
        both pictures for re-rendering. */
    void markPicturesIfResized();
    /** Whether there is a background picture, whole or in tiles. */
    bool hasPicture() const { return pictures.backgroundImage.isValid() || pictures.tiles.isValid(); }
    /** The background picture's own size, whole or in tiles. */
    juce::Rectangle<int> pictureBounds() const
    {
        return pictures.tiles.isValid() ? pictures.tiles.getBounds() : pictures.backgroundImage.getBounds();
    }
    /** Makes a picture kept in tiles whole again, for what reads or writes it in place. */
    void makePictureWhole();
    /** The size of the background picture the view shows: the stand-in's, while there is one. */
    juce::Rectangle<int> shownPictureBounds() const;
    /** Makes the picture a stand-in shows, where a picture of its size is needed. */
    void makeStandInPicture();
    /** Whether the background picture's size is more than 2 pixels off the view's either way: a jump,
        which its first paint bridges with the old picture stretched. */
    bool pictureSizeJumped() const;
    /** The two pictures, as a family's paint draws them first: re-renders the background one when it
        is missing or rebuild is set, refreshes the opacity one when dirty, and draws both; the
        opacity picture is left out for a stacked view that is not in front, unless the container's
        opacity is progressive, so that the views below show through, and unless withOpacityPicture is
        off. */
    void drawPictures (juce::Graphics& g, bool rebuild, bool withOpacityPicture = true);
    /** The background picture at the view's origin, blended only where its footprint may hold anything. */
    void drawBackgroundPicture (juce::Graphics& g);
    /** The foremost view's frame, 2 pixels thick, where the container shows it (not in the
        superposed layout). */
    void drawForemostFrame (juce::Graphics& g);
    /** The Command-A of the views with a selection: selects all, marks the picture dirty, asks the host
        for "refresh" and repaints unless told not to. */
    void selectAllAndRefresh();
    /** What a read that lands off the message thread shows: the picture marked dirty and repainted,
        and the host asked for "refresh". */
    void showLandedRead();
    /** The clipboard keys of the views with a selection (the key codes of the lower-case letters),
        whatever their modifiers: with Command "a"
        selects all (selectAllAndRefresh), "c" and "x" copy and cut the selected range and "v" pastes at
        it (passing Shift on), with Alt too "b" and "t" paste a buffer or a track, through the host.
        Answers whether the key is one of them. A paste that changes contentSize (read before and after
        it) from a size above 0 calls contentResized. */
    bool clipboardKeyPressed (int keyCode, bool command, bool shift, bool alt,
                              const std::function<int()>& contentSize = {},
                              const std::function<void()>& contentResized = {});

    /** Holds the record's lock on an object for as long as it lives; the flag is 0 but where a family
        says otherwise. */
    class ScopedRecordLock
    {
    public:
        ScopedRecordLock (VopaEditor& e, void* lockedObject, int flag = 0)
            : ScopedRecordLock (true, e, lockedObject, flag) {}
        /** Locks only when shouldLock is set: the measures take a flag because their callers may hold
            the lock already. */
        ScopedRecordLock (bool shouldLock, VopaEditor& e, void* lockedObject, int flag = 0)
            : editor (e), target (shouldLock ? lockedObject : nullptr), locked (shouldLock)
        {
            if (! locked)
                return;
            outerWriter = writing();
            writing() = &editor;
            editor.lockRecord (target, flag);
        }
        ~ScopedRecordLock()
        {
            if (! locked)
                return;
            // The record tells what changed under its lock as the lock goes: still this editor's edit.
            editor.unlockRecord (target);
            writing() = outerWriter;
        }

    private:
        friend class VopaEditor;
        static VopaEditor*& writing();

        VopaEditor& editor;
        void* target;
        bool locked;
        VopaEditor* outerWriter = nullptr;
        JUCE_DECLARE_NON_COPYABLE (ScopedRecordLock)
    };

    /** Record calls that tolerate a missing record or word. */
    void* getRecordBuffer (int index);
    void lockRecord (void* target, int flag = 0);
    void unlockRecord (void* target);
    /** The buffers shown behind the object, in painting order, checked against the current count. */
    juce::Array<int> getShownBufferIndices();
    /** Superposed, mixed superposed, or mixed juxtaposed with this view in the superposed group. */
    bool isLayoutSuperposedLike();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VopaEditor)
};

// Complete the placeholder's type for every user of the editor.
#include "framework/EditorPlaceholder.h"
