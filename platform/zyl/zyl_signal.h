// The samples of the library's signal classes: a float vector (one channel) or a float matrix (rows by
// columns, each column a wave), stored row by row, optionally read as a ring that starts at a row.
// Made from creation words (listed values, or a length and generators with spikes and NaN runs),
// changed by the records' words and the script's edit operations, summarised for printing.
#pragma once

#include "ext.h"

#include <atomic>
#include <cstring>
#include <cstdint>
#include <string>
#include <vector>

namespace zyl {

// Float samples in one block that grows in place where the system can move its pages (realloc), with
// room for half as many again: rows appended to a long signal cost the rows appended, never a copy of
// the whole. Throws std::bad_alloc as a vector does.
class SampleStore {
public:
    SampleStore() = default;
    ~SampleStore();
    SampleStore(const SampleStore&) = delete;
    SampleStore& operator=(const SampleStore&) = delete;

    size_t size() const { return count; }
    float* data() { return block; }
    const float* data() const { return block; }
    float* begin() { return block; }
    float* end() { return block + count; }
    float& operator[](size_t i) { return block[i]; }
    const float& operator[](size_t i) const { return block[i]; }

    // n values; the new ones are `fill`.
    void resize(size_t n, float fill = 0.0f);
    void insert(float* at, const float* first, const float* last);
    void erase(float* first, float* last);
    void swap(SampleStore& other) noexcept;

private:
    void reserve(size_t n);

    float* block = nullptr;
    size_t count = 0, capacity = 0;
};

class SignalData {
public:
    explicit SignalData(int columns);

    int columns() const { return columnCount; }
    // Read without the lock by the records' size words, so kept atomic.
    int rows() const { return rowCount.load(); }

    // The ring: logical row i is stored at row (onset + i) mod rows while ringOnset > 0.
    int ringOnset() const { return onset; }
    void setRingOnset(int rowOnset);

    const float* data() const { return samples.data(); }
    float get(int column, int row) const { return samples[at(column, row)]; }
    // The cells of a row, one a column.
    const float* row(int index) const { return samples.data() + at(0, index); }
    void put(int column, int row, float value) { samples[at(column, row)] = value; }

    // Reads creation or edit words from argv[from] on: "values V…", "size N", generators ("sine
    // PERIOD [AMPLITUDE [PHASE]]", "noise [AMPLITUDE [SEED]]", "ramp FROM TO", "constant VALUE",
    // "chirp FROM TO [WIDTH [AMPLITUDE]]"),
    // "spike ROW VALUE", "nan ROW COUNT", "ring ONSET", "names NAME…" and "column C" (the words after
    // it apply to column C alone). False and a reason on bad words.
    bool applyWords(long argc, t_atom* argv, long from, std::string& error);

    // Inclusive ranges, clipped to the data; a range outside it changes nothing.
    void setLine(int column, int from, int to, double startValue, double endValue);
    void addToRange(int column, int from, int to, double delta);
    // Adds to each row a bell-shaped peak across the columns (every column, or one), centred on a
    // column that moves from `fromColumn` at the first row to `toColumn` at the last.
    void addChirp(int onlyColumn, double fromColumn, double toColumn, double width, double amplitude);
    // Removes rows from..to of every column; the ring is unrolled first.
    void deleteRows(int from, int to);
    // Removes the listed rows of every column in one pass; rows outside the data are passed over.
    void deleteRowSet(std::vector<int> rows);
    // Inserts one row before row `at` (0 to rows()), one value a column; the ring is unrolled first.
    // False and a reason when the data would grow past its limit.
    bool insertRow(int at, const std::vector<float>& values, std::string& error);
    // Inserts `added` rows in one pass, the ring unrolled first: the data grows by them, then
    // merge(moveRun, place) calls moveRun(from, count, to) to move runs of old rows and place(id, to)
    // to have row `to` written (through `put`), from the end down (HeldInsertions::merge). False and a
    // reason, nothing changed, when the data would grow past its limit.
    template <typename Merge>
    bool insertRows(long long added, Merge&& merge, std::string& error)
    {
        unrollRing();
        const int n = rows();
        if (!resize(n + added, error))
            return false;
        merge([&](long long from, long long count, long long to) {
            std::memmove(samples.begin() + to * columnCount, samples.begin() + from * columnCount,
                         size_t(count) * size_t(columnCount) * sizeof(float));
        });
        return true;
    }
    // Appends rows, made by the same words as at creation.
    bool appendRows(long argc, t_atom* argv, long from, std::string& error);
    // The finite minimum and maximum of rows from..to; false when there is none.
    bool minMax(int column, int from, int to, double& min, double& max) const;
    // Minimum, maximum, mean minus and plus one standard deviation of the finite samples.
    bool rangeStats(int column, int from, int to, double out[4]) const;

    const std::string& name(int column) const { return names[size_t(column)]; }
    void setName(int column, const std::string& text) { names[size_t(column)] = text; }

    // "size N min A max B nan K" then the samples, all of them up to 64, else the first 8 and the last 2.
    std::string summary(int column) const;

private:
    // Inline: a record reading single cells calls it for each one.
    size_t at(int column, int row) const
    {
        const int n = rows();
        const long long r = onset > 0 && n > 0 ? (static_cast<long long>(onset) + row) % n : row;
        return size_t(r) * size_t(columnCount) + size_t(column);
    }
    bool resize(long long newRows, std::string& error);
    bool clipRange(int& from, int& to) const;
    void unrollRing();

    int columnCount;
    // Rows held before this data's first in the signal it is the tail of (while appending): generators
    // number rows from there.
    long long firstRow = 0;
    std::atomic<int> rowCount{0};
    int onset = 0;
    SampleStore samples;
    std::vector<std::string> names;
};

// Narrows a double to a float without undefined behaviour: beyond the float range gives an infinity.
float toFloat(double v);

// A value word of a script: a number, or "inf", "-inf" or "nan". False for any other atom.
bool readValue(const t_atom& a, double& v);

// Script arguments from argv[from] on: count ints, each within an int's range, or count numbers.
// False when there are fewer or one is of another kind.
bool readIntAtoms(long argc, t_atom* argv, long from, long count, long long* out);
bool readNumberAtoms(long argc, t_atom* argv, long from, long count, double* out);

}  // namespace zyl
