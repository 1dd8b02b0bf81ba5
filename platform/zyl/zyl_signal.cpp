// The samples of the signal classes and the words that make and change them.
#include "zyl_signal.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace zyl {
namespace {

constexpr double twoPi = 6.283185307179586;
// What each draw adds to the state. As the state moves by the same step every time, k draws can be
// skipped by adding k * noiseStep, which the noise word uses for appended rows.
constexpr uint64_t noiseStep = 0x9E3779B97F4A7C15ull;

bool isNumber(const t_atom& a)
{
    return a.a_type == A_LONG || a.a_type == A_FLOAT;
}


// A float atom is refused even when whole. When high is below low every value is refused, which is
// how an index into empty data or into zero columns fails.
bool readInt(const t_atom& a, long long low, long long high, long long& v)
{
    if (a.a_type != A_LONG)
        return false;
    v = atom_getlong(&a);
    return v >= low && v <= high;
}

std::string word(const t_atom& a)
{
    return a.a_type == A_SYM && a.a_w.w_sym ? a.a_w.w_sym->s_name : "";
}

// Deterministic noise: the same seed gives the same samples on every machine.
uint64_t splitMix(uint64_t& state)
{
    uint64_t z = (state += noiseStep);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::string number(double v)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", v);
    return text;
}

}  // namespace

bool readValue(const t_atom& a, double& v)
{
    if (isNumber(a)) {
        v = atom_getfloat(&a);
        return true;
    }
    if (a.a_type != A_SYM || !a.a_w.w_sym)
        return false;
    const std::string word = a.a_w.w_sym->s_name;
    if (word == "inf")
        v = HUGE_VAL;
    else if (word == "-inf")
        v = -HUGE_VAL;
    else if (word == "nan")
        v = NAN;
    else
        return false;
    return true;
}

// The range check lets callers cast the results to int. On false, out may hold the values read
// before the bad one.
bool readIntAtoms(long argc, t_atom* argv, long from, long count, long long* out)
{
    if (from + count > argc)
        return false;
    for (long k = 0; k < count; ++k) {
        if (argv[from + k].a_type != A_LONG)
            return false;
        out[k] = atom_getlong(&argv[from + k]);
        if (out[k] < INT_MIN || out[k] > INT_MAX)
            return false;
    }
    return true;
}

bool readNumberAtoms(long argc, t_atom* argv, long from, long count, double* out)
{
    if (from + count > argc)
        return false;
    for (long k = 0; k < count; ++k) {
        if (!isNumber(argv[from + k]))
            return false;
        out[k] = atom_getfloat(&argv[from + k]);
    }
    return true;
}

float toFloat(double v)
{
    if (std::isnan(v))
        return NAN;
    // FLT_MAX is 2^128 - 2^104 and the next step up would be 2^128, so halfway is FLT_MAX + 2^103.
    // Below that the value rounds to FLT_MAX, from there on to infinity, as rounding to nearest
    // does.
    if (v > FLT_MAX)
        return v < double(FLT_MAX) + std::ldexp(1.0, 103) ? FLT_MAX : HUGE_VALF;
    if (v < -FLT_MAX)
        return v > -double(FLT_MAX) - std::ldexp(1.0, 103) ? -FLT_MAX : -HUGE_VALF;
    return float(v);
}

SignalData::SignalData(int columns) : columnCount(columns)
{
    for (int c = 0; c < columns; ++c)
        names.push_back(std::to_string(c));
}

SampleStore::~SampleStore()
{
    std::free(block);
}

void SampleStore::reserve(size_t n)
{
    if (n <= capacity)
        return;
    // Growing by half keeps repeated appends cheap: from capacity 100, a need for 101 gives 150, a
    // need for 400 gives 400.
    const size_t wanted = std::max(n, capacity + capacity / 2);
    if (wanted > SIZE_MAX / sizeof(float))
        throw std::bad_alloc();
    // realloc leaves the old block alone when it fails, so block and capacity change only after
    // the null check and the samples survive the exception.
    auto* grown = static_cast<float*>(std::realloc(block, wanted * sizeof(float)));
    if (!grown)
        throw std::bad_alloc();
    block = grown;
    capacity = wanted;
}

void SampleStore::resize(size_t n, float fill)
{
    reserve(n);
    if (n > count)
        std::fill(block + count, block + n, fill);
    count = n;
}

void SampleStore::insert(float* at, const float* first, const float* last)
{
    // The position is kept as an index because reserve may move the block and leave `at` pointing
    // at freed memory. For the same reason first..last must lie outside this store.
    const size_t where = size_t(at - block), n = size_t(last - first);
    reserve(count + n);
    std::memmove(block + where + n, block + where, (count - where) * sizeof(float));
    std::copy(first, last, block + where);
    count += n;
}

void SampleStore::erase(float* first, float* last)
{
    std::memmove(first, last, size_t(end() - last) * sizeof(float));
    count -= size_t(last - first);
}

void SampleStore::swap(SampleStore& other) noexcept
{
    std::swap(block, other.block);
    std::swap(count, other.count);
    std::swap(capacity, other.capacity);
}

void SignalData::setRingOnset(int rowOnset)
{
    onset = std::max(0, rowOnset);
}

// Samples are stored row by row, so new zero rows go after the old ones, which keep their places:
// 3 columns going from 2 to 4 rows means 6 floats becoming 12. A ring must be unrolled beforehand,
// since at() wraps by the row count.
bool SignalData::resize(long long newRows, std::string& error)
{
    const long long total = newRows * std::max(columnCount, 1);
    if (newRows < 0 || total > INT_MAX) {
        error = "at most " + std::to_string(INT_MAX) + " samples";
        return false;
    }
    try {
        samples.resize(size_t(newRows) * size_t(columnCount), 0.0f);
    } catch (const std::bad_alloc&) {
        error = "not enough memory for " + std::to_string(total) + " samples";
        return false;
    }
    // Set only after the storage has changed, so a failure leaves the old count matching the old
    // samples.
    rowCount = int(newRows);
    return true;
}

// Stores the rows in the order they are read: with onset 2, stored rows a b c d e become c d e a
// b. A change of the row count needs this first, because the wrap in at() depends on that count.
void SignalData::unrollRing()
{
    if (onset <= 0)
        return;
    const int n = rows();
    if (n > 0) {
        // get() still reads through the old onset here, so onset is cleared only after the copy is
        // complete.
        SampleStore linear;
        linear.resize(samples.size());
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < columnCount; ++c)
                linear[size_t(r) * size_t(columnCount) + size_t(c)] = get(c, r);
        samples.swap(linear);
    }
    onset = 0;
}

// Words act from left to right on what the earlier ones left: generators add to the samples, while
// spike and nan replace them. On a bad word, the effect of the words before it stays.
bool SignalData::applyWords(long argc, t_atom* argv, long from, std::string& error)
{
    int column = -1;  // -1: every column
    auto forColumns = [&](auto&& body) {
        for (int c = 0; c < columnCount; ++c)
            if (column < 0 || column == c)
                body(c);
    };

    long i = from;
    auto need = [&](long count, const char* what) {
        if (i + count > argc) {
            error = std::string(what) + " needs " + std::to_string(count) + " values";
            return false;
        }
        return true;
    };

    while (i < argc) {
        const std::string w = word(argv[i++]);
        if (w == "values") {
            // The list ends at the first atom that is no value. inf, -inf and nan count as samples
            // here, so a nan run cannot directly follow a list.
            std::vector<float> listed;
            for (; i < argc; ++i) {
                double v;
                if (!readValue(argv[i], v))
                    break;
                listed.push_back(toFloat(v));
            }
            // Zero columns are caught first, as the remainder by zero is undefined. With 3
            // columns, 6 values make 2 rows and 7 are refused; an empty list makes 0 rows.
            if (columnCount == 0 || listed.size() % size_t(columnCount) != 0) {
                error = "values must fill whole rows";
                return false;
            }
            unrollRing();
            if (!resize(static_cast<long long>(listed.size() / size_t(columnCount)), error))
                return false;
            std::copy(listed.begin(), listed.end(), samples.begin());
        } else if (w == "size") {
            long long n;
            if (!need(1, "size") || !readInt(argv[i++], 0, INT_MAX, n)) {
                error = "size takes a sample count";
                return false;
            }
            // Done while the old row count still holds, so that shrinking drops the last rows as
            // read and growing adds zeros after them.
            unrollRing();
            if (!resize(n, error))
                return false;
        } else if (w == "column") {
            long long c;
            if (!need(1, "column") || !readInt(argv[i++], 0, columnCount - 1, c)) {
                error = "column takes a column index";
                return false;
            }
            column = int(c);
        } else if (w == "sine" || w == "noise" || w == "ramp" || w == "constant") {
            double p[3] = {0.0, 1.0, 0.0};
            int given = 0;
            for (; given < 3 && i < argc && isNumber(argv[i]); ++given)
                p[given] = atom_getfloat(&argv[i++]);
            // Rows are numbered in the whole signal: a tail being appended continues its phase.
            const int n = rows();
            const long long base = firstRow, total = base + n;
            if (w == "sine") {
                if (given < 1 || !(p[0] > 0.0)) {
                    error = "sine takes a period in samples";
                    return false;
                }
                forColumns([&](int c) {
                    for (int r = 0; r < n; ++r)
                        put(c, r, get(c, r) + toFloat(p[1] * std::sin(twoPi * double(base + r) / p[0] + p[2])));
                });
            } else if (w == "noise") {
                const double amplitude = given >= 1 ? p[0] : 1.0;
                // The sign of the seed is dropped and its fraction rounded. The cap of 1e18 keeps
                // llround within the range of long long, outside which its result is unspecified.
                const auto seed = uint64_t(given >= 2 && std::isfinite(p[1]) ? std::llround(std::min(std::fabs(p[1]), 1e18)) : 1);
                forColumns([&](int c) {
                    // Each row draws once, so the draws before the first row are stepped over at once.
                    uint64_t state = seed + uint64_t(c) * 7919u + uint64_t(base) * noiseStep;
                    for (int r = 0; r < n; ++r) {
                        // The top 53 bits divided by 2^53 give u from 0 up to but not including 1,
                        // so the noise runs from -amplitude to just under amplitude.
                        const double u = double(splitMix(state) >> 11) / 9007199254740992.0;
                        put(c, r, get(c, r) + toFloat(amplitude * (2.0 * u - 1.0)));
                    }
                });
            } else if (w == "ramp") {
                if (given < 2) {
                    error = "ramp takes a first and a last value";
                    return false;
                }
                // Over 5 rows "ramp 0 1" adds 0, 0.25, 0.5, 0.75 and 1. A signal of one row takes
                // the first value, which avoids a division by zero.
                forColumns([&](int c) {
                    for (int r = 0; r < n; ++r)
                        put(c, r, get(c, r) + toFloat(total > 1 ? p[0] + (p[1] - p[0]) * double(base + r) / double(total - 1) : p[0]));
                });
            } else {
                if (given < 1) {
                    error = "constant takes a value";
                    return false;
                }
                forColumns([&](int c) {
                    for (int r = 0; r < n; ++r)
                        put(c, r, get(c, r) + toFloat(p[0]));
                });
            }
        } else if (w == "chirp") {
            // A peak across the columns of each row, moving from one column to another down the
            // rows: the spectrum of a chirp.
            double p[4] = {0.0, 0.0, 2.0, 1.0};
            int given = 0;
            for (; given < 4 && i < argc && isNumber(argv[i]); ++given)
                p[given] = atom_getfloat(&argv[i++]);
            if (given < 2 || !std::isfinite(p[0]) || !std::isfinite(p[1]) || !(p[2] > 0.0) || !std::isfinite(p[2])) {
                error = "chirp takes a first and a last column, then a width and an amplitude";
                return false;
            }
            addChirp(column, p[0], p[1], p[2], p[3]);
        } else if (w == "spike") {
            long long row;
            double v;
            // The index counts from the start of the whole signal. With 100 old rows and 10 new
            // ones, 0 to 109 are accepted, 105 is new row 5, and an index below 100 is passed
            // over.
            if (!need(2, "spike") || !readInt(argv[i], 0, firstRow + rows() - 1LL, row) || !readValue(argv[i + 1], v)) {
                error = "spike takes a sample index and a value";
                return false;
            }
            i += 2;
            if (row >= firstRow)
                forColumns([&](int c) { put(c, int(row - firstRow), toFloat(v)); });
        } else if (w == "nan") {
            long long row, count;
            if (!need(2, "nan") || !readInt(argv[i], 0, firstRow + rows() - 1LL, row) || !readInt(argv[i + 1], 0, INT_MAX, count)) {
                error = "nan takes a sample index and a count";
                return false;
            }
            i += 2;
            // Clipped in long long, as row + count can exceed an int. With firstRow 100 and 10
            // rows, "nan 95 10" marks rows 100 to 104, stored as 0 to 4.
            const long long end = std::min<long long>(row + count, firstRow + rows());
            forColumns([&](int c) {
                for (long long r = std::max<long long>(row, firstRow); r < end; ++r)
                    put(c, int(r - firstRow), NAN);
            });
        } else if (w == "ring") {
            long long o;
            if (!need(1, "ring") || !readInt(argv[i++], 0, INT_MAX, o)) {
                error = "ring takes a first row";
                return false;
            }
            // Unrolling first makes the new onset count from the present first row: "ring 2" given
            // twice to 5 rows ends up starting at the original row 4.
            unrollRing();
            setRingOnset(rows() > 0 ? int(o % rows()) : 0);
        } else if (w == "names") {
            // Takes one atom a column whatever it says, so a word that follows too short a list
            // becomes a name. The column word has no effect here.
            for (int c = 0; c < columnCount && i < argc; ++c, ++i)
                names[size_t(c)] = argv[i].a_type == A_SYM ? word(argv[i]) : number(atom_getfloat(&argv[i]));
        } else {
            error = "unknown word " + (w.empty() ? std::string("(a number)") : w);
            return false;
        }
    }
    return true;
}

void SignalData::addChirp(int onlyColumn, double fromColumn, double toColumn, double width, double amplitude)
{
    const int n = rows();
    const long long total = firstRow + n;
    // Beyond four widths the peak is too small to matter.
    const double reach = 4.0 * width;
    for (int r = 0; r < n; ++r) {
        const double centre = total > 1 ? fromColumn + (toColumn - fromColumn) * double(firstRow + r) / double(total - 1) : fromColumn;
        // Skips rows whose peak lies wholly beside the columns, and a centre that is NaN; this
        // also keeps the bounds below small enough for an int.
        if (!(centre + reach >= 0.0 && centre - reach <= columnCount))
            continue;
        // With centre 5 and width 2 the reach is 8, so -3 to 13 becomes 0 to 9 in a matrix of 10
        // columns.
        const int first = int(std::max(0.0, std::ceil(centre - reach)));
        const int last = int(std::min(double(columnCount - 1), std::floor(centre + reach)));
        for (int c = first; c <= last; ++c) {
            if (onlyColumn >= 0 && c != onlyColumn)
                continue;
            const double d = (c - centre) / width;
            put(c, r, get(c, r) + toFloat(amplitude * std::exp(-0.5 * d * d)));
        }
    }
}

bool SignalData::appendRows(long argc, t_atom* argv, long from, std::string& error)
{
    long long n;
    if (from >= argc || !readInt(argv[from], 0, INT_MAX, n)) {
        error = "append takes a sample count";
        return false;
    }
    const int before = rows();
    // The generators after the count fill the new rows alone, as the last rows of a signal as long as
    // the whole, continuing the old ones' phase: an append costs what it adds.
    std::vector<t_atom> words(argv + from + 1, argv + argc);
    // The new rows are made apart and checked in full, so a bad word leaves the signal as it was.
    SignalData fresh(columnCount);
    fresh.firstRow = before;
    if (!fresh.resize(n, error) || !fresh.applyWords(long(words.size()), words.data(), 0, error))
        return false;
    // New rows go at the end of the storage, which is the end of the signal only once the ring is
    // unrolled.
    unrollRing();
    if (!resize(before + n, error))
        return false;
    // A size or values word may have changed the number of rows made: "append 4 values 1 2" on a
    // vector appends 1 2 0 0, and surplus rows are dropped.
    const int made = int(std::min<long long>(n, fresh.rows()));
    for (int r = 0; r < made; ++r)
        for (int c = 0; c < columnCount; ++c)
            put(c, before + r, fresh.get(c, r));
    return true;
}

bool SignalData::insertRow(int at, const std::vector<float>& values, std::string& error)
{
    const int n = rows();
    if (at < 0 || at > n || values.size() != size_t(columnCount)) {
        error = "no row " + std::to_string(at);
        return false;
    }
    if ((static_cast<long long>(n) + 1) * std::max(columnCount, 1) > INT_MAX) {
        error = "at most " + std::to_string(INT_MAX) + " samples";
        return false;
    }
    unrollRing();
    try {
        // The position is taken after unrolling, which may replace the block. Row 2 of 3 columns
        // starts at float 6.
        samples.insert(samples.begin() + long(at) * columnCount, values.data(), values.data() + values.size());
    } catch (const std::bad_alloc&) {
        error = "not enough memory for another row";
        return false;
    }
    rowCount = n + 1;
    return true;
}

// Puts the ends in order and cuts them to the data: 8..3 in 5 rows becomes 3..4. False means no
// row is left, and then the ends must not be used.
bool SignalData::clipRange(int& from, int& to) const
{
    const int n = rows();
    if (from > to)
        std::swap(from, to);
    if (n <= 0 || to < 0 || from > n - 1)
        return false;
    from = std::max(from, 0);
    to = std::min(to, n - 1);
    return true;
}

void SignalData::setLine(int column, int from, int to, double startValue, double endValue)
{
    if (column < 0 || column >= columnCount)
        return;
    // The line runs between the requested ends even where the data clips them.
    const int first = from, last = to;
    if (!clipRange(from, to))
        return;
    for (int r = from; r <= to; ++r) {
        // Asking for rows -5 to 5 from 0 to 10 gives row 0 the value 5. The ends as requested also
        // keep the direction: for 9..0, row 9 gets startValue.
        const double t = last == first ? 0.0 : double(r - first) / (last - first);
        put(column, r, toFloat(startValue + (endValue - startValue) * t));
    }
}

void SignalData::addToRange(int column, int from, int to, double delta)
{
    if (column < 0 || column >= columnCount || !clipRange(from, to))
        return;
    for (int r = from; r <= to; ++r)
        put(column, r, toFloat(get(column, r) + delta));
}

void SignalData::deleteRows(int from, int to)
{
    if (!clipRange(from, to))
        return;
    unrollRing();
    const auto begin = samples.begin() + long(from) * columnCount;
    samples.erase(begin, begin + long(to - from + 1) * columnCount);
    rowCount = rows() - (to - from + 1);
}

void SignalData::deleteRowSet(std::vector<int> rows)
{
    const int n = rowCount.load();
    std::vector<char> gone(size_t(std::max(n, 0)), 0);
    int count = 0;
    // The marks make a row listed twice count once, and the order of the list does not matter.
    for (int r : rows)
        if (r >= 0 && r < n && !gone[size_t(r)]) {
            gone[size_t(r)] = 1;
            ++count;
        }
    if (count == 0)
        return;
    unrollRing();
    size_t kept = 0;
    for (int r = 0; r < n; ++r) {
        if (gone[size_t(r)])
            continue;
        // kept never passes r, so no row is overwritten before it has been read. Removing 1 and 3
        // of 5 rows moves row 2 to 1 and row 4 to 2.
        std::copy_n(samples.begin() + long(r) * columnCount, columnCount, samples.begin() + long(kept) * columnCount);
        ++kept;
    }
    samples.resize(kept * size_t(columnCount));
    rowCount = n - count;
}

bool SignalData::minMax(int column, int from, int to, double& min, double& max) const
{
    if (column < 0 || column >= columnCount || !clipRange(from, to))
        return false;
    bool found = false;
    double mn = 0.0, mx = 0.0;
    for (int r = from; r <= to; ++r) {
        const float v = get(column, r);
        // Infinities are left out as well as NaN. min and max stay untouched when no finite sample
        // is found.
        if (!std::isfinite(v))
            continue;
        mn = found ? std::min(mn, double(v)) : v;
        mx = found ? std::max(mx, double(v)) : v;
        found = true;
    }
    if (found) {
        min = mn;
        max = mx;
    }
    return found;
}

bool SignalData::rangeStats(int column, int from, int to, double out[4]) const
{
    // Success means at least one finite sample, so n below cannot be zero.
    if (!minMax(column, from, to, out[0], out[1]))
        return false;
    // minMax clipped its own copies of the ends, so they are clipped again here.
    clipRange(from, to);
    double sum = 0.0, squares = 0.0;
    long long n = 0;
    for (int r = from; r <= to; ++r) {
        const float v = get(column, r);
        if (!std::isfinite(v))
            continue;
        sum += v;
        squares += double(v) * v;
        ++n;
    }
    const double mean = sum / double(n);
    // Rounding can push the variance just below zero, and its root would be NaN. Samples 1 and 3
    // have mean 2 and variance 5 - 4 = 1, so out is 1, 3, 1, 3.
    const double deviation = std::sqrt(std::max(0.0, squares / double(n) - mean * mean));
    out[2] = mean - deviation;
    out[3] = mean + deviation;
    return true;
}

std::string SignalData::summary(int column) const
{
    const int n = rows();
    std::string text = "size " + std::to_string(n);
    double mn = 0.0, mx = 0.0;
    if (minMax(column, 0, n - 1, mn, mx))
        text += " min " + number(mn) + " max " + number(mx);
    long long nans = 0;
    for (int r = 0; r < n; ++r)
        nans += std::isnan(get(column, r)) ? 1 : 0;
    if (nans > 0)
        text += " nan " + std::to_string(nans);
    if (n == 0)
        return text;

    text += " samples";
    auto add = [&](int r) { text += " " + number(get(column, r)); };
    if (n <= 64) {
        for (int r = 0; r < n; ++r)
            add(r);
    } else {
        for (int r = 0; r < 8; ++r)
            add(r);
        text += " ...";
        add(n - 2);
        add(n - 1);
    }
    return text;
}

}  // namespace zyl
