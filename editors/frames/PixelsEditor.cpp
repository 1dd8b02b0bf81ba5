// PixelsEditor's record, depth and configuration: the columns and rows of the content, the colour
// mode, the depth from the object's values, what a change of the object re-reads, and the
// configuration text.
#include "editors/frames/PixelsEditor.h"

#include "framework/ColourModes.h"
#include "framework/VopaUtilities.h"
#include "framework/TextBytes.h"

// Builds the editor for a matrix record and keeps what it has read from the object current. The
// constructor reads the extents, the colour mode and the depth. A later change reads the length
// again and, unless automatic bounds are off, the depth too. Measured depths go straight to the
// base class, while a depth passed to the override is marked as given, and the configuration text
// relies on that mark. The factory returns null without a record or container, because the
// constructor dereferences both.
PixelsEditor* createPixelsEditor (void* object, void* client, _vopa_guiInterfacePixels* record,
                                  VopaContainer* container, VopaEditorListener* listener)
{
    if (record == nullptr || container == nullptr)
        return nullptr;
    return new PixelsEditor (object, client, record, container, listener);
}

PixelsEditor::PixelsEditor (void* o, void* c, _vopa_guiInterfacePixels* r, VopaContainer* cont, VopaEditorListener* l)
    : VopaEditor (o, c, l, cont),
      stripLightColor (backgroundColour.brighter (0.2f).withAlpha (0.5f)),
      stripEdgeColor (backgroundColour.darker (0.2f)),
      record (r)
{
    contrastColour = foregroundColour.withAlpha (0.6f);
    opacity = container->getOpacity();
    VopaEditor::initOriginalLength (false);
    VopaEditor::init_v_range (false, VopaTypes::autobounds_minmax);
    init_color_mode();
    depthChannelCount = 1;
    init_depth (false);
    if (auto* tool = container->getCurrentToolListener())
        addMouseListener (tool, false);
    typeName = TextBytes::text (record->header.name != nullptr ? record->header.name : "");
    viewName = typeName;
}

PixelsEditor::~PixelsEditor() = default;

_vopa_guiInterface* PixelsEditor::getInterface()
{
    return record != nullptr ? &record->header : nullptr;
}

void PixelsEditor::replaceObject (void* newObject, _vopa_guiInterface* newRecord)
{
    // Both pointers must be in place before the calls below, which read the new object through the
    // new record.
    object = newObject;
    record = reinterpret_cast<_vopa_guiInterfacePixels*> (newRecord);
    VopaEditor::initOriginalLength (true);
    objectChanged (VopaTypes::change_other);
}

void PixelsEditor::objectChanged (VopaTypes::change_type)
{
    pictures.backgroundDirty = true;
    // Columns may have come or gone: the domain follows them.
    VopaEditor::initOriginalLength (true);
    // With automatic bounds off the present depth stays, even where the new values lie outside it.
    if (autoBoundsMode != VopaTypes::autobounds_off)
        init_depth (true);
    if (! noRepaint)
        repaint();
}

void PixelsEditor::objectChanged (VopaTypes::change_type change, int, int)
{
    // The span is dropped: a change to a few columns has the whole object's minimum and maximum
    // read again.
    objectChanged (change);
}

void PixelsEditor::initOriginalLength (bool lock, void* target, double* length, double* hMin)
{
    const ScopedRecordLock held (lock, *this, target);
    *length = record->getColumnCount (target, client);
    *hMin = 0.0;
}

void PixelsEditor::init_v_range (bool lock, void* target, double* min, double* max)
{
    const ScopedRecordLock held (lock, *this, target);
    *min = 0.0;
    *max = record->getRowCount (target, client);
}

//==================================================================================================
// Colour mode.

void PixelsEditor::setColorMode (juce::StringArray modes)
{
    if (modes.isEmpty())
        return;
    // The word is decoded into a copy, so a known mode that this view does not draw leaves
    // colorMode as it was.
    int mode = colorMode;
    if (modes[0] == "binary_colors" || modes[0] == "binary")
        colorMode = 2;
    else if (ColourModes::fromWord (modes[0], mode) && (mode == ColourModes::rainbow || mode == ColourModes::fgcolor))
        colorMode = mode;
}

juce::StringArray PixelsEditor::getColorMode()
{
    if (colorMode == 2)
        return { "binary" };
    return { colorMode == 1 ? "fgcolor" : "rainbow" };
}

void PixelsEditor::init_color_mode()
{
    setColorMode ({ "rainbow" });
}

void PixelsEditor::backgroundColorChanged()
{
    stripLightColor = backgroundColour.brighter (0.2f);
    stripEdgeColor = backgroundColour.darker (0.2f);
}

void PixelsEditor::foregroundColorChanged()
{
    contrastColour = foregroundColour.withAlpha (0.6f);
}

//==================================================================================================
// Depth.

void PixelsEditor::init_depth (bool lock)
{
    double lo = 0.0, hi = 0.0;
    {
        // The inner block ends the lock before the depth is set; both ends are read under one
        // lock, so they belong to the same state of the data.
        const ScopedRecordLock held (lock, *this, object);
        lo = record->getMinValue (object, client);
        hi = record->getMaxValue (object, client);
    }
    // Qualified on purpose of effect: the override would clear depthIsDefault and the measured
    // range would then be saved as a given one.
    VopaEditor::setDepth ({ lo, hi });
}

void PixelsEditor::setViewAutoBounds (VopaTypes::autobounds_mode mode)
{
    autoBoundsMode = mode;
    // Switching a mode on measures at once; switching it off keeps the last depth.
    if (mode != VopaTypes::autobounds_off)
        init_depth (true);
}

void PixelsEditor::setDepth (juce::Array<double> values)
{
    VopaEditor::setDepth (values);
    depthIsDefault = false;
}

//==================================================================================================
// Configuration text.

juce::String PixelsEditor::getConfigAsString()
{
    juce::String text = "interface pixels, " + getBasicConfigAsString();
    // Mode 0, the rainbow, is left out as the default; mode 2 adds ", colormode binary".
    if (colorMode != 0)
        text << ", colormode " << getColorMode()[0];
    // Low end first, then high, the order in which init_depth passes them too.
    if (! depthIsDefault)
        text << ", depth " << VopaUtilities::numberToString (depthLow()) << " "
             << VopaUtilities::numberToString (depthHigh());
    return text;
}
