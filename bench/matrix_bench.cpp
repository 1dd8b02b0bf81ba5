// The table view of 800 x 400 pixels rendering its picture (grid, cells, headers) from a record that
// computes every cell from its place, so that no table has to be stored.
//
// Printed beside each figure:
// - a table of 1000 columns at 10^3 rows and at 10^6 rows, scrolled to its middle: only the visible
//   cells are read, so the render time must not depend on the size (`ratio_to_1k_rows`, aim under
//   1.5);
// - cells of long texts (255 and 64 characters) that must be cut to their columns' widths, against
//   a table of short numbers that fit: `ratio_to_short`. The cut is found by halving the lengths, so
//   255 characters cost about four times 64, not sixteen (`ratio_to_64_chars`).
#include "BenchAim.h"
#include "editors/matrix/MatrixDisplay.h"
#include "MedianTime.h"
#include "kit/RecordingContainer.h"

#include "chrome/ViewScrollBar.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace
{
constexpr int width = 800, height = 400;

/** What a computed table holds: its size and what each cell is. */
struct Shape
{
    int rows = 1000, columns = 1000;
    /** 0: a float from the cell's place; otherwise a text of this many characters. */
    int textLength = 0;
    std::string text;
};

Shape& shapeOf (void* object)
{
    return *static_cast<Shape*> (object);
}

extern "C"
{
    static void properties (void*, void*, int* allFloat, int* firstRow)
    {
        *allFloat = 0;
        *firstRow = 0;
    }
    static int rowCount (void* o, void*) { return shapeOf (o).rows; }
    static int columnCount (void* o, void*) { return shapeOf (o).columns; }
    static int cell (void* o, void*, int row, int column, double* f, int*, char** text)
    {
        auto& s = shapeOf (o);
        if (s.textLength == 0)
        {
            *f = row * 0.001 + column;
            return 0;
        }
        std::memcpy (*text, s.text.c_str(), s.text.size() + 1);
        return 2;
    }
    static void setFloat (void*, void*, int, int, double) {}
    static void setInt (void*, void*, int, int, int) {}
    static void setText (void*, void*, int, int, const char*) {}
    static void cellObject (void*, void*, int, int, void**, void**, char**) {}
    static void release (void*, void*, void*) {}
    static const char* columnName (void*, void*, int) { return nullptr; }
    static void rowEditing (void*, void*, int* editable, int* appendOnly)
    {
        *editable = 0;
        *appendOnly = 0;
    }
    static int insertRow (void*, void*, int) { return 0; }
    static void removeRow (void*, void*, int) {}
    static void noLock (void*, void*, int) {}
    static void noUnlock (void*, void*) {}
    static const char* noConfig (void*, void*) { return nullptr; }
}

_vopaGuiInterfaceMatrix& computedRecord()
{
    static _vopaGuiInterfaceMatrix r = [] {
        _vopaGuiInterfaceMatrix m {};
        m.header.name = "matrix";
        m.header.lock = noLock;
        m.header.unlock = noUnlock;
        m.header.getConfigString = noConfig;
        m.getProperties = properties;
        m.getRowCount = rowCount;
        m.getColumnCount = columnCount;
        m.getCell = cell;
        m.setCellFloat = setFloat;
        m.setCellInt = setInt;
        m.setCellText = setText;
        m.getCellObject = cellObject;
        m.releaseCellObject = release;
        m.getColumnName = columnName;
        m.getRowEditing = rowEditing;
        m.insertRow = insertRow;
        m.removeRow = removeRow;
        return m;
    }();
    return r;
}

/** A table view of the shape, scrolled to the middle of its rows and columns. */
struct Table
{
    explicit Table (Shape s) : shape (std::move (s))
    {
        shape.text = std::string ((size_t) shape.textLength, 'w');
        editor.reset (createMatrixEditor (&shape, nullptr, &computedRecord(), &container, nullptr));
        editor->setSize (width, height);
        editor->getVerticalScrollBar()->setCurrentRangeStart (editor->getRowHeight() * (shape.rows / 2.0));
        editor->getHorizontalScrollBar()->setCurrentRangeStart (editor->getDefaultColumnWidth() * (shape.columns / 2.0));
    }

    void render()
    {
        editor->markBackgroundDirty();
        editor->updateBackgroundOffscreens();
    }

    Shape shape;
    testkit::RecordingContainer container;
    std::unique_ptr<MatrixEditor> editor;
};

double medianRender (Shape shape)
{
    Table table (std::move (shape));
    return millisecondsPerPass ([&] { table.render(); }, 15);
}

void reportRenders (benchmark::State& state, Table& table)
{
    double total = 0.0;
    int runs = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        table.render();
        total += std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
        ++runs;
    }
    state.counters["render_ms"] = total / std::max (1, runs);
}

void tableOfRows (benchmark::State& state)
{
    Shape shape;
    shape.rows = (int) state.range (0);
    Table table (shape);
    reportRenders (state, table);
    Shape small;
    small.rows = 1000;
    const double reference = medianRender (small);
    const double ratio = reference > 0.0 ? state.counters["render_ms"] / reference : 0.0;
    state.counters["ratio_to_1k_rows"] = ratio;
    if (shape.rows > 1000)
        reportAim (state, ratio, 1.5, true);
}

void longTexts (benchmark::State& state)
{
    Shape shape;
    shape.textLength = (int) state.range (0);
    Table table (shape);
    reportRenders (state, table);
    const double shortCells = medianRender (Shape {});
    Shape medium;
    medium.textLength = 64;
    const double mediumTexts = medianRender (medium);
    state.counters["ratio_to_short"] = shortCells > 0.0 ? state.counters["render_ms"] / shortCells : 0.0;
    state.counters["ratio_to_64_chars"] = mediumTexts > 0.0 ? state.counters["render_ms"] / mediumTexts : 0.0;
}
} // namespace

BENCHMARK (tableOfRows)->Arg (1000)->Arg (1000000)->Unit (benchmark::kMillisecond);
BENCHMARK (longTexts)->Arg (64)->Arg (255)->Unit (benchmark::kMillisecond);
