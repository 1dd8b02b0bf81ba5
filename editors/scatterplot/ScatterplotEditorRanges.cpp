// ScatterplotEditor: the parameters' columns and defaults, their data and display ranges, the bounds
// of their columns measured over the shown data, and the refreshes that re-colour and re-font the
// model in place.
#include "editors/scatterplot/ScatterplotEditor.h"

#include <limits>

using P = ScatterplotParameters;

namespace
{
// These eight parameters share one refresh: a change to one of them re-measures the whole group
// and repaints existing items through updateColorsInScatterplotModel, with no rebuild of the model
// unless a background read is under way.
const std::vector<int> colourGroup { P::edgecolor,  P::edgeopacity,  P::fillcolor,       P::fillopacity,
                                     P::labelcolor, P::labelopacity, P::connectioncolor, P::connectionopacity };
// The group that updateFontsInScatterplotModel measures before it restyles the labels in place.
const std::vector<int> fontGroup { P::labelfontsize, P::labelfontstyle };
// The bounds of these parameters are measured in initParametersBounds; the two in-place refreshes
// leave them alone.
const std::vector<int> geometryGroup { P::fixedwidth,    P::fixedheight,  P::angle,
                                       P::type,          P::labelxoffset, P::labelyoffset,
                                       P::labelposition, P::connectionstyle, P::connectionthickness };
// The measurement order of one buffer: colours, fonts, then the rest.
const std::vector<int> measuredOrder = [] {
    // The three groups above must stay defined before this initialiser, because namespace-scope
    // objects in one source file are constructed in order of definition and this lambda reads them
    // while it runs. The result holds 8 + 2 + 9 = 19 parameters.
    std::vector<int> all (colourGroup);
    all.insert (all.end(), fontGroup.begin(), fontGroup.end());
    all.insert (all.end(), geometryGroup.begin(), geometryGroup.end());
    return all;
}();

// The parameters that take a default, in the order a name is looked up.
const std::vector<int> defaultsOrder { P::width,          P::height,          P::fixedwidth,       P::fixedheight,
                                       P::angle,          P::edgecolor,       P::edgeopacity,      P::fillcolor,
                                       P::fillopacity,    P::type,            P::labelcolor,       P::labelopacity,
                                       P::labelfontsize,  P::labelfontstyle,  P::labelposition,    P::labelxoffset,
                                       P::labelyoffset,   P::connectionstyle, P::connectioncolor,  P::connectionopacity,
                                       P::connectionthickness };

// The data range's own orders, by name and by column code.
const std::vector<int> dataRangeByName { P::fixedwidth,      P::fixedheight,     P::angle,           P::edgecolor,
                                         P::edgeopacity,     P::fillcolor,       P::fillopacity,     P::type,
                                         P::labelcolor,      P::labelopacity,    P::labelfontstyle,  P::labelfontsize,
                                         P::labelxoffset,    P::labelyoffset,    P::labelposition,   P::connectionstyle,
                                         P::connectioncolor, P::connectionopacity, P::connectionthickness };
// Holds the same parameters as dataRangeByName, but labelposition comes ahead of the two label
// offsets instead of after them. Keep both lists in step when a parameter is added, or it will be
// found by name and not by code.
const std::vector<int> dataRangeByCode { P::fixedwidth,      P::fixedheight,     P::angle,           P::edgecolor,
                                         P::edgeopacity,     P::fillcolor,       P::fillopacity,     P::type,
                                         P::labelcolor,      P::labelopacity,    P::labelfontstyle,  P::labelfontsize,
                                         P::labelposition,   P::labelxoffset,    P::labelyoffset,    P::connectionstyle,
                                         P::connectioncolor, P::connectionopacity, P::connectionthickness };

// Singles out the two parameters whose display range goes through extra rules and can change the
// editor's extents, not only the look of the points.
bool isFixedSize (int p)
{
    return p == P::fixedwidth || p == P::fixedheight;
}

} // namespace

//==================================================================================================
// Columns and defaults.

void ScatterplotEditor::setParameterColumnsTail()
{
    // Both column setters end here, after they have stored the new names and codes, so everything
    // below works from the updated parameters. The model is rebuilt last, once the indexes and
    // ranges have been set up again.
    pictures.backgroundDirty = true;
    init_column_indexes (true);
    VopaEditor::initOriginalLength (true);
    init_v_range (true, autoBoundsMode);
    // Other columns are shown whole, as another object is.
    showValuesWhole();
    rebuildModel();
}

// Assigns columns to parameters by position: entry p of each array belongs to parameter p. A name
// other than "-" is stored as it is, while "-" means that the column is given by its code instead.
void ScatterplotEditor::setParameterColumnNames (juce::StringArray names, juce::Array<int> columns)
{
    const int n = scatterplotInterface->getColumnCount (object, client);
    if (names.isEmpty())
    {
        // An empty list of names clears every parameter, and the loop after this one then has
        // nothing to do.
        for (int p = 0; p < P::count; ++p)
        {
            parameters.columnNames[p] = "-";
            parameters.columnCodes[p] = -1;
        }
    }
    // Parameters past the end of a shorter list keep the column they had.
    for (int p = 0; p < P::count && p < names.size(); ++p)
    {
        parameters.columnNames[p] = names[p];
        if (names[p] != "-")
            continue;
        // A missing code counts as column 0, and a code past the last column is pulled back to it:
        // with 5 columns, 7 becomes 4. Negative codes pass through unchanged, so -1 still leaves
        // the parameter without a column.
        const int code = p < columns.size() ? columns[p] : 0;
        parameters.columnCodes[p] = code >= n ? n - 1 : code;
    }
    setParameterColumnsTail();
}

void ScatterplotEditor::setParameterColumn (juce::String keyword, int column, juce::String columnName)
{
    const int n = scatterplotInterface->getColumnCount (object, client);
    int p = -1;
    // The search ends at the first matching keyword, since p is then no longer negative. With no
    // match p stays -1 and nothing is stored, though the shared tail still runs.
    for (int q = 0; q < P::count && p < 0; ++q)
        if (P::keyword (q) == keyword)
            p = q;
    // A column name takes precedence; the number in column is used only when the name is empty.
    if (p >= 0 && columnName.isNotEmpty())
        parameters.columnNames[p] = columnName;
    else if (p >= 0)
    {
        // Clamped to the last column, as in setParameterColumnNames. The name is reset to "-"
        // alongside it, so that an earlier name does not stay next to the new code.
        parameters.columnCodes[p] = column < n ? column : n - 1;
        parameters.columnNames[p] = "-";
    }
    setParameterColumnsTail();
    // Only parameters that bear on the vertical extent need the ruler background drawn again, and
    // this waits until the tail has set the new range.
    if (p == P::y || p == P::height || p == P::fixedheight)
        createAndDrawRangeRulerBackground();
}

void ScatterplotEditor::setParameterDefault (juce::String name, double value)
{
    // Only parameters in defaultsOrder accept a default; another name leaves everything unchanged.
    const int p = parameters.findByName (name, defaultsOrder);
    if (p < 0)
        return;
    parameters.defaults[p] = value;
    // The colour built from the default is kept separately, so it has to follow each change of the
    // number. Parameters with no such colour give a null pointer here.
    if (auto* colour = parameters.defaultColourOf (p))
        *colour = parameters.defaultAsColour (p);

    // A parameter read from a column of numbers does not show its default.
    const auto& codes = parameters.columnCodes;
    bool shownFromColumn = codes[p] >= 0;
    // A fixed size also counts as read from a column when the plain width or height has one. The
    // height case below mirrors this.
    if (p == P::fixedwidth)
        shownFromColumn = codes[P::width] >= 0 || codes[P::fixedwidth] >= 0;
    if (p == P::fixedheight)
        shownFromColumn = codes[P::height] >= 0 || codes[P::fixedheight] >= 0;
    // The new default is stored in either case; only the rebuild is skipped when it would not be
    // visible.
    if (! shownFromColumn)
        rebuildModel();
}

juce::Array<int> ScatterplotEditor::getParameterColumnIndexes()
{
    return juce::Array<int> (parameters.columnCodes, P::count);
}

juce::StringArray ScatterplotEditor::getParameterColumnNames()
{
    return juce::StringArray (parameters.columnNames, P::count);
}

void ScatterplotEditor::updateDefaultColors()
{
    // A default equal to noHue follows the foreground colour, with the default opacity of the
    // matching parameter as its alpha. These colours are therefore stale after foregroundColour
    // changes until this runs again. Other defaults are converted as setParameterDefault does it.
    for (const int p : { P::edgecolor, P::fillcolor, P::labelcolor, P::connectioncolor })
    {
        const double v = parameters.defaults[p];
        *parameters.defaultColourOf (p) = v == P::noHue
                                              ? foregroundColour.withAlpha (P::alphaOf (parameters.defaults[P::opacityOf (p)]))
                                              : parameters.defaultAsColour (p);
    }
}

//==================================================================================================
// Ranges.

int ScatterplotEditor::chooseRanged (int column, const juce::String& name, bool dataRangeOrder)
{
    // A set column code decides alone and the name is then ignored, even if the code matches
    // nothing. Callers treat a negative result as "no such parameter" and return without a change.
    if (P::isSet (column))
        return parameters.findByCode (column, dataRangeOrder ? dataRangeByCode : P::rangedList());
    return parameters.findByName (name, dataRangeOrder ? dataRangeByName : P::rangedList());
}

void ScatterplotEditor::refreshGroup (P::Group group)
{
    // Geometry needs the whole model rebuilt, while colours and fonts can be replaced on the items
    // that already exist.
    if (group == P::Group::geometry)
        rebuildModel();
    else if (group == P::Group::colour)
        updateColorsInScatterplotModel();
    else
        updateFontsInScatterplotModel();
}

void ScatterplotEditor::setParameterDataRange (int column, juce::String name, double min, double max)
{
    const int p = chooseRanged (column, name, true);
    if (p < 0)
        return;
    auto& r = parameters.range (p);
    r.hasDataRange = true;
    r.dataMin = min;
    // The maximum never falls below the minimum: a call with 5 and 2 stores 5 to 5.
    r.dataMax = juce::jmax (min, max);
    refreshGroup (P::groupOf (p));
}

void ScatterplotEditor::setParameterDisplayRange (int column, juce::String name, double min, double max)
{
    const int p = chooseRanged (column, name, false);
    if (p < 0)
        return;
    auto& r = parameters.range (p);
    r.hasDisplayRange = true;
    if (! isFixedSize (p))
    {
        // Ordinary parameters take the range as given, with the maximum raised to the minimum if
        // it is lower, and then refresh just their own group.
        r.displayMin = min;
        r.displayMax = juce::jmax (min, max);
        refreshGroup (P::groupOf (p));
        return;
    }
    // Fixed sizes have their own rule for the range, which fills in both ends.
    P::fixedSizeDisplayRange (min, max, r.displayMin, r.displayMax);
    // The extents depend on this range only while the fixed size is in use, so they are computed
    // again only then, and before the rebuild that relies on them.
    if (p == P::fixedwidth ? usesFixedWidth : usesFixedHeight)
    {
        VopaEditor::initOriginalLength (true);
        VopaEditor::init_v_range (true, VopaTypes::autobounds_minmax);
    }
    rebuildModel();
}

void ScatterplotEditor::getParameterDisplayRange (int column, juce::String name, double* min, double* max)
{
    // When nothing matches, the caller's variables are left untouched, so they should hold usable
    // values beforehand. Either pointer may be null if that end is not wanted.
    const int p = chooseRanged (column, name, false);
    if (p < 0)
        return;
    if (min != nullptr)
        *min = parameters.range (p).displayMin;
    if (max != nullptr)
        *max = parameters.range (p).displayMax;
}

bool ScatterplotEditor::hasParameterDisplayRange (int column, juce::String name)
{
    const int p = chooseRanged (column, name, false);
    if (p < 0)
        return false;
    // A match by column code is enough by itself, but a parameter found by name must also have a
    // column for its display range to count.
    return parameters.range (p).hasDisplayRange && (P::isSet (column) || parameters.hasColumn (p));
}

int ScatterplotEditor::getNumParametersWithDisplayRange()
{
    int n = 0;
    // A display range set on a parameter without a column is not counted, in line with the lookup
    // by name in hasParameterDisplayRange.
    for (const int p : P::rangedList())
        n += parameters.range (p).hasDisplayRange && parameters.hasColumn (p) ? 1 : 0;
    return n;
}

void ScatterplotEditor::setParameterAutoDisplayRange (int column, juce::String name, VopaTypes::param_autorange_mode mode)
{
    const int p = chooseRanged (column, name, false);
    if (p < 0)
        return;
    auto& r = parameters.range (p);
    // The mode is stored before the test, so mode 0 switches the automatic range off yet leaves
    // the last display range in force.
    r.autoDisplayRangeMode = (int) mode;
    if (mode == 0)
        return;
    r.hasDisplayRange = true;
    // The order matters: the bounds are measured, then copied into the display range, and only
    // then is the picture refreshed from that range.
    measureSingle (p);
    applyAutoDisplayRange (p);
    refreshGroup (P::groupOf (p));
}

int ScatterplotEditor::getNumParametersWithAutoDisplayRange()
{
    int n = 0;
    for (const int p : P::rangedList())
        n += parameters.range (p).autoDisplayRangeMode != 0 ? 1 : 0;
    return n;
}

bool ScatterplotEditor::hasParameterAutoDisplayRange (int column, juce::String name)
{
    const int p = chooseRanged (column, name, false);
    return p >= 0 && parameters.range (p).autoDisplayRangeMode != 0;
}

// Copies the measured bounds into the display range, so measureSingle has to run first for the
// same parameter.
void ScatterplotEditor::applyAutoDisplayRange (int p)
{
    auto& r = parameters.range (p);
    const auto& b = parameters.boundsOf (p);
    if (! isFixedSize (p))
    {
        r.displayMin = b.min;
        r.displayMax = b.max;
        return;
    }
    // Sizes cannot be negative, so the lower end is raised to 0. If the upper end then lies below
    // it, a range one unit wide is used: bounds of -3 to -1 give 0 to 1, while -2 to 6 give 0 to
    // 6.
    r.displayMin = juce::jmax (0.0, b.min);
    r.displayMax = b.max < r.displayMin ? r.displayMin + 1.0 : b.max;
    if (p == P::fixedwidth ? usesFixedWidth : usesFixedHeight)
    {
        VopaEditor::initOriginalLength (true);
        VopaEditor::init_v_range (true, VopaTypes::autobounds_minmax);
    }
}

void ScatterplotEditor::updateParametersDisplayRange()
{
    // The flags gather what has changed, so that several automatic parameters in one group cost a
    // single refresh after the loop.
    bool geometry = false, colour = false, font = false;
    for (const int p : P::rangedList())
    {
        if (parameters.range (p).autoDisplayRangeMode == 0)
            continue;
        measureSingle (p);
        applyAutoDisplayRange (p);
        const auto group = P::groupOf (p);
        geometry = geometry || group == P::Group::geometry;
        colour = colour || group == P::Group::colour;
        font = font || group == P::Group::font;
    }
    if (geometry)
    {
        // A rebuild covers colours and fonts as well, so the lighter refreshes are skipped.
        rebuildModel();
        return;
    }
    if (colour)
        updateColorsInScatterplotModel();
    if (font)
        updateFontsInScatterplotModel();
}

//==================================================================================================
// Bounds.

void ScatterplotEditor::measureSingle (int p)
{
    // Without a column there is nothing to measure, and the earlier bounds stay as they are.
    if (! parameters.hasColumn (p))
        return;
    const int code = parameters.columnCodes[p];
    // The range starts inside out, with the lowest end at the largest double and the highest at
    // the lowest, so the first real value replaces both.
    constexpr double largest = std::numeric_limits<double>::max();
    double lo = largest, hi = std::numeric_limits<double>::lowest();

    std::vector<std::pair<void*, int>> read;
    if (allBuffersVisible)
        read = getShownBuffers();
    else
        read.emplace_back (object, 0);
    double bufferMin = largest, bufferMax = std::numeric_limits<double>::lowest();
    for (const auto& [buffer, index] : read)
    {
        // Held for one pass of the loop, so each buffer is locked only while its own column is
        // read.
        const ScopedRecordLock lock (*this, buffer);
        scatterplotInterface->getColumnMinMax (buffer, client, -1, &bufferMin, &bufferMax, code);
        lo = juce::jmin (lo, bufferMin);
        hi = juce::jmax (hi, bufferMax);
    }

    // Nothing measured (no buffer, no value): the bounds stay empty rather than spanning the doubles,
    // which would map every value to an infinity.
    if (! (lo <= hi))
        lo = hi = 0.0;
    // A range of zero width is opened by half a unit on each side, so that mapping a value does
    // not divide by zero. A column holding only 3 gives 2.5 to 3.5, and a column with no values
    // gives -0.5 to 0.5.
    if (lo == hi)
    {
        lo -= 0.5;
        hi += 0.5;
    }
    parameters.boundsOf (p) = { lo, hi };
}

// Folds one buffer into the stored bounds of the given parameters. The caller says through first
// whether the buffer starts the bounds or only widens them.
void ScatterplotEditor::measureBuffer (bool lock, void* buffer, bool first, const std::vector<int>& params)
{
    const ScopedRecordLock held (lock, *this, buffer);
    for (const int p : params)
    {
        if (! parameters.hasColumn (p))
            continue;
        auto& b = parameters.boundsOf (p);
        double min = b.min, max = b.max;
        scatterplotInterface->getColumnMinMax (buffer, client, -1, &min, &max, parameters.columnCodes[p]);
        // The first buffer overwrites the cleared bounds, which would otherwise take part in the
        // comparison. If it spans 2 to 8 and the next spans 1 to 6, the result is 1 to 8.
        if (first || min < b.min)
            b.min = min;
        if (first || max > b.max)
            b.max = max;
        if (b.min == b.max)
        {
            b.min -= 0.5;
            b.max += 0.5;
        }
    }
}

void ScatterplotEditor::measureGroup (bool lock, const std::vector<int>& params)
{
    // Bounds are cleared for the whole group, so a parameter that has lost its column does not
    // keep the old ones.
    for (const int p : params)
        parameters.boundsOf (p) = {};
    if (! allBuffersVisible)
    {
        measureBuffer (lock, object, true, params);
        return;
    }
    // The first buffer measured starts the bounds, not a missing one before it.
    bool first = true;
    for (const auto& [buffer, index] : getShownBuffers())
    {
        measureBuffer (lock, buffer, first, params);
        first = false;
    }
}

void ScatterplotEditor::initParametersBounds (bool lock)
{
    measureGroup (lock, measuredOrder);
}

//==================================================================================================
// Refreshes in place.

template <typename Visit>
void ScatterplotEditor::forEachShownList (Visit&& visit)
{
    // The object's own list is left out of the loop and visited last, so it is handled exactly
    // once. Shown buffers that have no model yet are passed over.
    if (allBuffersVisible)
        for (const auto& [buffer, index] : getShownBuffers())
            if (buffer != object)
                if (auto found = bufferModels.find (buffer); found != bufferModels.end())
                    visit (buffer, *found->second);
    visit (object, own);
}

void ScatterplotEditor::updateColorsInScatterplotModel()
{
    // Bounds come first because the colours read below are mapped with them.
    measureGroup (true, colourGroup);
    // A model being read in the background is read again with the new colours.
    if (sampledPoints != nullptr)
    {
        rebuildModel();
        return;
    }
    forEachShownList ([this] (void* buffer, PointList& list) { updateColorsInList (buffer, list); });
    // The items have changed but the drawn background has not, so it is marked to be drawn again.
    pictures.backgroundDirty = true;
}

void ScatterplotEditor::updateFontsInScatterplotModel()
{
    // Works like the colour refresh: measure the group, rebuild if a background read is in
    // progress, and otherwise restyle each shown list.
    measureGroup (true, fontGroup);
    if (sampledPoints != nullptr)
    {
        rebuildModel();
        return;
    }
    forEachShownList ([this] (void* buffer, PointList& list) { updateFontsInList (buffer, list); });
    pictures.backgroundDirty = true;
}

void ScatterplotEditor::updateColorsInList (void* buffer, PointList& list)
{
    // The lock spans the whole walk over the labels, since every row is read from the record
    // again.
    const ScopedRecordLock lock (*this, buffer);
    const auto& codes = parameters.columnCodes;
    const auto reading = prepareRowReading (0);
    startReading (list, reading, list.nodes.size());
    list.labels.restyle ([&] (int row, ScatterplotLabelLook& look)
    {
        readColours (reading, buffer, row, list, row);

        const char* text = nullptr;
        double xOffset = 0.0, yOffset = 0.0, position = 0.0, colour = 0.0, alpha = 0.0, size = 0.0, style = 0.0;
        // The call fills in the complete label, but only colour and alpha are used here; the other
        // variables just give it somewhere to write.
        scatterplotInterface->getPointLabel (buffer, client, linkedViewIndex, row, &text, &xOffset, &yOffset,
                                             &position, &colour, &alpha, &size, &style, codes[P::labeltext],
                                             codes[P::labelxoffset], codes[P::labelyoffset], codes[P::labelposition],
                                             codes[P::labelcolor], codes[P::labelopacity], codes[P::labelfontsize],
                                             codes[P::labelfontstyle]);
        look.colour = parameters.pairColour (P::labelcolor, colour, P::labelopacity, alpha, parameters.defaultLabelColour);

        // This leaves the lambda for the current row only. With no linked view there are no
        // connections to colour, and the point and label colours have already been set.
        if (linkedViewIndex < 0)
            return;
        const auto& links = list.connectionsFrom (row);
        const int m = scatterplotInterface->getConnectionCount (buffer, client, linkedViewIndex, row);
        // Connections are paired with the stored ones by index, so the loop stops at the shorter
        // count. If the record now holds 5 and the list was built with 3, only the first 3 are
        // coloured.
        for (int j = 0; j < m && j < links.size(); ++j)
        {
            int target = -1;
            double lineStyle = 0.0, thickness = 0.0, lineColour = 0.0, lineAlpha = 0.0, headSize = 0.0, weight = 0.0;
            scatterplotInterface->getConnection (buffer, client, linkedViewIndex, row, j, &target, &lineStyle,
                                                 &thickness, &lineColour, &lineAlpha, &headSize, &weight,
                                                 codes[P::connectionstyle], codes[P::connectionthickness],
                                                 codes[P::connectioncolor], codes[P::connectionopacity],
                                                 codes[P::connectionheadsize], codes[P::connectionweight]);
            links[j]->color = parameters.pairColour (P::connectioncolor, lineColour, P::connectionopacity, lineAlpha,
                                                     parameters.defaultConnectionColour);
        }
    });
}

void ScatterplotEditor::updateFontsInList (void* buffer, PointList& list)
{
    const ScopedRecordLock lock (*this, buffer);
    const auto& codes = parameters.columnCodes;
    // Starts from the editor's label font, so whatever no column supplies, such as the typeface,
    // stays as it is there.
    auto font = labelFont;
    double size = parameters.defaults[P::labelfontsize], style = parameters.defaults[P::labelfontstyle];
    list.labels.restyle ([&] (int row, ScatterplotLabelLook& look)
    {
        const char* text = nullptr;
        double xOffset = 0.0, yOffset = 0.0, position = 0.0, colour = 0.0, alpha = 0.0;
        scatterplotInterface->getPointLabel (buffer, client, linkedViewIndex, row, &text, &xOffset, &yOffset,
                                             &position, &colour, &alpha, &size, &style, codes[P::labeltext],
                                             codes[P::labelxoffset], codes[P::labelyoffset], codes[P::labelposition],
                                             codes[P::labelcolor], codes[P::labelopacity], codes[P::labelfontsize],
                                             codes[P::labelfontstyle]);
        // The style is replaced only when a column provides it; otherwise the flags of labelFont
        // remain.
        if (parameters.hasColumn (P::labelfontstyle))
            font.setStyleFlags (P::fontStyleOf (parameters.map (P::labelfontstyle, style)));
        if (parameters.hasColumn (P::labelfontsize))
            size = parameters.map (P::labelfontsize, size);
        // A size that is NaN or infinite is not passed on as a font height.
        if (std::isfinite (size))
            font.setHeight ((float) size);
        look.font = font;
    });
}
