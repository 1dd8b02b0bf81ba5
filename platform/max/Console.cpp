// Console posts, handed to the host's sink one line (one post) at a time.
#include "maxcore.h"
#include "maxhost.h"

#include <cstdarg>
#include <cstdio>

namespace {
// Each posting call formats its text into a string and passes it on with a kind and an optional
// source object, to the installed sink or else to stderr with a newline. This mutex guards the
// sink and its context as a pair, so one sink is not called with another's context.
std::mutex g_sinkMutex;
maxhost_console_fn g_sink = nullptr;
void* g_sinkCtx = nullptr;
}  // namespace

std::string maxcore::vformat(const char* fmt, va_list args)
{
    if (!fmt)
        return {};
    // Measuring consumes a va_list, so the first pass runs on a copy. For "%d" with 42, n is 2,
    // the buffer takes 3 bytes and the resize drops the terminator.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n < 0)
        return {};
    std::string s(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(&s[0], s.size(), fmt, args);
    s.resize(static_cast<size_t>(n));
    return s;
}

void maxcore::postLine(t_object* source, int kind, const std::string& text)
{
    maxhost_console_fn sink;
    void* ctx;
    {
        // The lock ends before the sink runs, so a sink may itself post or install another without
        // deadlock.
        std::lock_guard<std::mutex> lock(g_sinkMutex);
        sink = g_sink;
        ctx = g_sinkCtx;
    }
    if (sink)
        sink(ctx, source, kind, text.c_str());
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

#define ZYL_POST(source, kind, fmt)                          \
    va_list args;                                            \
    va_start(args, fmt);                                     \
    std::string text = maxcore::vformat(fmt, args);          \
    va_end(args);                                            \
    maxcore::postLine(source, kind, text)

extern "C" {

void maxhost_set_console_sink(maxhost_console_fn fn, void* ctx)
{
    std::lock_guard<std::mutex> lock(g_sinkMutex);
    g_sink = fn;
    g_sinkCtx = ctx;
}

void post(const char* fmt, ...)
{
    ZYL_POST(nullptr, MAXHOST_POST, fmt);
}

void cpost(const char* fmt, ...)
{
    ZYL_POST(nullptr, MAXHOST_POST, fmt);
}

void object_post(t_object* x, const char* fmt, ...)
{
    ZYL_POST(x, MAXHOST_POST, fmt);
}

void object_warn(t_object* x, const char* fmt, ...)
{
    ZYL_POST(x, MAXHOST_WARN, fmt);
}

void object_error(t_object* x, const char* fmt, ...)
{
    ZYL_POST(x, MAXHOST_ERROR, fmt);
}

}  // extern "C"
