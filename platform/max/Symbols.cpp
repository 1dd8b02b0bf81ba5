// Interned symbols: one record per text, never freed, safe from any thread.
#include "maxcore.h"
#include "maxhost.h"

#include <cstring>
#include <memory>
#include <unordered_set>

namespace {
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
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.byName.find(s);
    if (it != t.byName.end())
        return it->second;
    auto* sym = new t_symbol;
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
