// Interned symbols: one record per text, never freed, safe from any thread.
#include "maxcore.h"
#include "maxhost.h"

#include <cstring>
#include <memory>
#include <unordered_set>

namespace {
// Maps each text to a single t_symbol, so that equal texts give equal pointers and symbols can be
// compared by address. gensym finds or creates the record under the table's mutex and also notes
// its address, which isSymbol uses to recognise symbols. common_symbols_init builds the shared
// table of frequent symbols through gensym.
struct SymbolTable {
    std::mutex mutex;
    std::unordered_map<std::string, t_symbol*> byName;
    std::unordered_set<const void*> records;
};

SymbolTable& table()
{
    static SymbolTable* t = new SymbolTable;  // outlives every static destructor
    return *t;
}
}  // namespace

// Only looks the address up and never reads through it, so a pointer of any kind, null included,
// can be asked about.
bool maxcore::isSymbol(const void* p)
{
    auto& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    return t.records.count(p) != 0;
}

extern "C" t_symbol* gensym(const char* s)
{
    if (!s)
        s = "";
    auto& t = table();
    // Held across both the lookup and the insertion, so two threads asking for a new text cannot
    // each create a record.
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.byName.find(s);
    if (it != t.byName.end())
        return it->second;
    auto* sym = new t_symbol;
    // The symbol keeps its own copy, since the caller's buffer may change or vanish.
    sym->s_name = strdup(s);
    sym->s_thing = nullptr;
    t.byName.emplace(s, sym);
    t.records.insert(sym);
    return sym;
}

extern "C" long maxhost_is_symbol(const void* p)
{
    return maxcore::isSymbol(p) ? 1 : 0;
}

extern "C" {

t_common_symbols_table* zyl_max_common_symbols = nullptr;

void common_symbols_init(void)
{
    // Filled once, on the first call; later calls reuse the same table.
    static t_common_symbols_table filled = [] {
        t_common_symbols_table t;
        t.s_nothing = gensym("");
        t.s_anything = gensym("anything");
        t.s_atom = gensym("atom");
        t.s_attr_modified = gensym("attr_modified");
        t.s_bang = gensym("bang");
        t.s_box = gensym("box");
        t.s_category = gensym("category");
        t.s_char = gensym("char");
        t.s_default = gensym("default");
        t.s_float = gensym("float");
        t.s_float32 = gensym("float32");
        t.s_float64 = gensym("float64");
        t.s_free = gensym("free");
        t.s_getname = gensym("getname");
        t.s_int = gensym("int");
        t.s_label = gensym("label");
        t.s_list = gensym("list");
        t.s_long = gensym("long");
        t.s_nobox = gensym("nobox");
        t.s_object = gensym("object");
        t.s_paint = gensym("paint");
        t.s_patching_rect = gensym("patching_rect");
        t.s_presentation_rect = gensym("presentation_rect");
        t.s_rect = gensym("rect");
        t.s_save = gensym("save");
        t.s_sticky_attr = gensym("sticky_attr");
        t.s_style = gensym("style");
        t.s_symbol = gensym("symbol");
        return t;
    }();
    // Set only after the table is complete, so no reader finds it half filled through this
    // pointer.
    zyl_max_common_symbols = &filled;
}

t_common_symbols_table* common_symbols_gettable(void)
{
    return zyl_max_common_symbols;
}

}  // extern "C"
