// Attributes: offset and array attributes, attribute-attributes, sticky settings, saved values.
#include "maxcore.h"
#include "maxhost.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

using namespace maxcore;

namespace {
// Keeps the attributes of classes and moves their values between atoms and the memory of an
// object. An attribute is made by one of the constructors, registered with class_addattr, and only
// then found by name to be given attribute-attributes. Reads pass through getAttribute and writes
// through setAttribute, which use the attribute's own accessor or else defaultGet and defaultSet.
// Attribute-attributes live in two layers, one on the class's attribute and one per object, and
// the object's layer wins on lookup. The class lists and the per-object state are guarded by
// registryMutex.
void attrFree(AttrObject* a)
{
    delete a->data;
    a->data = nullptr;
}

// Reached as the message "getname" on the attribute object, which is how an accessor shared by
// several attributes learns which one it serves.
void* attrGetName(AttrObject* a)
{
    return a->data ? a->data->name : nullptr;
}

void* attrGetType(AttrObject* a)
{
    return a->data ? a->data->type : nullptr;
}

void* attrGetFlags(AttrObject* a)
{
    // Messages return a pointer, so the flags travel inside one and the caller casts them back.
    return reinterpret_cast<void*>(static_cast<intptr_t>(a->data ? a->data->flags : 0));
}

// Replaces an accessor after construction. A null fn brings back defaultGet or defaultSet, and a
// name other than "get" or "set" changes nothing.
void* attrSetMethod(AttrObject* a, t_symbol* which, method fn)
{
    if (!a->data)
        return nullptr;
    if (which == gensym("get"))
        a->data->get = fn;
    else if (which == gensym("set"))
        a->data->set = fn;
    return nullptr;
}

void* attrSetFlags(AttrObject* a, long flags)
{
    if (a->data)
        a->data->flags = flags;
    return nullptr;
}

t_class* attrClass()
{
    // The static initialiser runs once, on first use, so every attribute shares this one class and
    // isAttribute can recognise it by name.
    static t_class* c = [] {
        t_class* k = internalClass("attr_offset", sizeof(AttrObject), reinterpret_cast<method>(attrFree));
        class_addmethod(k, reinterpret_cast<method>(attrGetName), "getname", A_CANT, 0);
        class_addmethod(k, reinterpret_cast<method>(attrGetType), "gettype", A_CANT, 0);
        class_addmethod(k, reinterpret_cast<method>(attrGetFlags), "getflags", A_CANT, 0);
        class_addmethod(k, reinterpret_cast<method>(attrSetFlags), "setflags", A_CANT, 0);
        class_addmethod(k, reinterpret_cast<method>(attrSetMethod), "setmethod", A_CANT, 0);
        return k;
    }();
    return c;
}

AttrObject* newAttr(const char* name, const t_symbol* type, long flags, method mget, method mset)
{
    auto* a = static_cast<AttrObject*>(object_alloc(attrClass()));
    if (!a)
        return nullptr;
    // The data is a separate C++ object because it holds containers that need construction;
    // attrFree is its matching delete.
    a->data = new AttrData;
    a->data->name = gensym(name);
    a->data->type = const_cast<t_symbol*>(type);
    a->data->flags = flags;
    a->data->get = mget;
    a->data->set = mset;
    return a;
}

// Words of an attribute-attribute text: numbers become numbers, quoted words keep their spaces.
std::vector<t_atom> parseAtoms(const char* text)
{
    std::vector<t_atom> atoms;
    if (!text)
        return atoms;
    const char* p = text;
    while (*p) {
        while (*p == ' ' || *p == '\t' || *p == '\n')
            ++p;
        if (!*p)
            break;
        std::string word;
        bool quoted = false;
        // Quoting also stops number parsing, so "12" in quotes stays a symbol. A missing closing
        // quote takes the rest of the text into the word.
        if (*p == '"') {
            quoted = true;
            ++p;
            while (*p && *p != '"')
                word += *p++;
            if (*p == '"')
                ++p;
        } else {
            while (*p && *p != ' ' && *p != '\t' && *p != '\n')
                word += *p++;
        }
        t_atom a;
        char* end = nullptr;
        if (!quoted && !word.empty()) {
            long l = std::strtol(word.c_str(), &end, 10);
            // The whole word must be consumed: "42" becomes a long, while "42x" leaves end on the
            // x and goes on to the next test.
            if (*end == '\0') {
                atom_setlong(&a, l);
                atoms.push_back(a);
                continue;
            }
            double d = std::strtod(word.c_str(), &end);
            // strtod also accepts words such as "inf" and "nan"; asking for a final digit or point
            // keeps those as symbols. "1e3" and "5." pass and become floats.
            if (*end == '\0' && (std::isdigit(static_cast<unsigned char>(word.back())) || word.back() == '.')) {
                atom_setfloat(&a, d);
                atoms.push_back(a);
                continue;
            }
        }
        atom_setsym(&a, gensym(word.c_str()));
        atoms.push_back(a);
    }
    return atoms;
}

// Null until class_addattr has registered the name, so attribute-attributes have to be added after
// the attribute.
AttrData* classAttrData(t_class* c, const char* attrname)
{
    t_object* a = class_attr_get(c, gensym(attrname));
    return a ? attrData(a) : nullptr;
}

// The size is also the stride between array elements. Zero marks an unknown type, which defaultGet
// and defaultSet refuse before touching memory. Types compare by pointer because gensym returns
// one symbol per name.
long elementSize(t_symbol* type)
{
    if (type == gensym("long"))
        return sizeof(t_atom_long);
    if (type == gensym("float32"))
        return sizeof(float);
    if (type == gensym("float64"))
        return sizeof(double);
    if (type == gensym("symbol"))
        return sizeof(t_symbol*);
    if (type == gensym("atom"))
        return sizeof(t_atom);
    if (type == gensym("char"))
        return sizeof(unsigned char);
    if (type == gensym("object"))
        return sizeof(t_object*);
    return 0;
}

// The type must be one that elementSize knows; for another, the atom is left unwritten. A null
// symbol field reads as the empty symbol.
void readElement(const char* p, t_symbol* type, t_atom* a)
{
    if (type == gensym("long"))
        atom_setlong(a, *reinterpret_cast<const t_atom_long*>(p));
    else if (type == gensym("float32"))
        atom_setfloat(a, *reinterpret_cast<const float*>(p));
    else if (type == gensym("float64"))
        atom_setfloat(a, *reinterpret_cast<const double*>(p));
    else if (type == gensym("symbol"))
        atom_setsym(a, *reinterpret_cast<t_symbol* const*>(p) ? *reinterpret_cast<t_symbol* const*>(p) : gensym(""));
    else if (type == gensym("atom"))
        *a = *reinterpret_cast<const t_atom*>(p);
    else if (type == gensym("char"))
        atom_setlong(a, *reinterpret_cast<const unsigned char*>(p));
    else if (type == gensym("object"))
        atom_setobj(a, *reinterpret_cast<t_object* const*>(p));
}

// Converts through the atom getters, so a number of either kind fits a numeric field: 2.9 written
// to a "long" stores 2. Kinds that do not fit are turned away earlier by fitsElement.
void writeElement(char* p, t_symbol* type, const t_atom* a)
{
    if (type == gensym("long"))
        *reinterpret_cast<t_atom_long*>(p) = atom_getlong(a);
    else if (type == gensym("float32")) {
        double v = atom_getfloat(a);  // beyond a float's range: infinite, not undefined
        *reinterpret_cast<float*>(p) = std::fabs(v) > FLT_MAX ? (v > 0 ? HUGE_VALF : -HUGE_VALF) : static_cast<float>(v);
    }
    else if (type == gensym("float64"))
        *reinterpret_cast<double*>(p) = atom_getfloat(a);
    else if (type == gensym("symbol"))
        *reinterpret_cast<t_symbol**>(p) = atom_getsym(a);
    else if (type == gensym("atom"))
        *reinterpret_cast<t_atom*>(p) = *a;
    else if (type == gensym("char"))
        *reinterpret_cast<unsigned char*>(p) = static_cast<unsigned char>(atom_getlong(a));
    else if (type == gensym("object"))
        *reinterpret_cast<t_object**>(p) = static_cast<t_object*>(atom_getobj(a));
}

// Makes room for count atoms. The caller's array is used when it is large enough; otherwise *argv
// is replaced by new memory that the caller must free, and the smaller array is not released here.
// At least one atom is allocated, so a count of zero still gives a non-null pointer.
bool prepareAtoms(long count, long* argc, t_atom** argv)
{
    if (!*argv || *argc < count) {
        *argv = reinterpret_cast<t_atom*>(sysmem_newptrclear(static_cast<long>(sizeof(t_atom)) * std::max(count, 1L)));
        if (!*argv)
            return false;
    }
    *argc = count;
    return true;
}

t_max_err defaultGet(void* x, AttrData* d, long* argc, t_atom** argv)
{
    // Without an offset the value sits in the attribute itself, so x plays no part and all objects
    // of the class read the same value.
    if (!d->isOffset) {
        long n = static_cast<long>(d->value.size());
        if (!prepareAtoms(n, argc, argv))
            return MAX_ERR_OUT_OF_MEM;
        std::copy(d->value.begin(), d->value.end(), *argv);
        return MAX_ERR_NONE;
    }
    long es = elementSize(d->type);
    if (!es)
        return MAX_ERR_GENERIC;
    const char* base = static_cast<const char*>(x);
    long count = d->size;
    // A countOffset of zero means there is no count field and all of size is read. The clamp keeps
    // a count field outside 0 to size from leading the loop past the array.
    if (d->isArray && d->countOffset)
        count = std::clamp<long>(*reinterpret_cast<const long*>(base + d->countOffset), 0, d->size);
    if (!prepareAtoms(count, argc, argv))
        return MAX_ERR_OUT_OF_MEM;
    for (long i = 0; i < count; ++i)
        readElement(base + d->offset + i * es, d->type, *argv + i);
    return MAX_ERR_NONE;
}

// Numbers go into numeric elements, symbols into symbols, objects into objects; an atom takes any.
bool fitsElement(t_symbol* type, const t_atom& a)
{
    if (type == gensym("atom"))
        return true;
    if (type == gensym("symbol"))
        return a.a_type == A_SYM;
    if (type == gensym("object"))
        return a.a_type == A_OBJ;
    return a.a_type == A_LONG || a.a_type == A_FLOAT;
}

// Refuses a value it cannot store (and stores none of it): no value for an attribute that is not
// of variable size, or an atom of the wrong kind.
t_max_err defaultSet(void* x, AttrData* d, long argc, const t_atom* argv)
{
    if (!d->isOffset) {
        // A negative argc is taken as zero, which empties the value.
        d->value.assign(argv, argv + std::max(argc, 0L));
        return MAX_ERR_NONE;
    }
    long es = elementSize(d->type);
    // Only an array with a count field can record that it is empty, so only it accepts zero atoms.
    bool varsize = d->isArray && d->countOffset;
    if (!es || (argc < 1 && !varsize) || (argc > 0 && !argv))
        return MAX_ERR_GENERIC;
    char* base = static_cast<char*>(x);
    // Atoms beyond the size are dropped without an error: six atoms for a size of 4 store the
    // first four.
    long count = std::clamp<long>(argc, 0, d->size);
    // Checked in a pass of its own, before any write, so that a bad third atom cannot leave the
    // first two stored.
    for (long i = 0; i < count; ++i)
        if (!fitsElement(d->type, argv[i]))
            return MAX_ERR_GENERIC;
    // Elements past count keep their old contents: two atoms sent to a fixed array of four change
    // only the first two.
    for (long i = 0; i < count; ++i)
        writeElement(base + d->offset + i * es, d->type, argv + i);
    if (d->isArray && d->countOffset)
        *reinterpret_cast<long*>(base + d->countOffset) = count;
    return MAX_ERR_NONE;
}

// The caller holds registryMutex for as long as it uses the result. Indexing the map creates the
// entry on first use, so this suits writers; a mere query that should leave no entry uses find.
InstanceAttr* instanceAttrLocked(const void* x, t_symbol* name)
{
    ObjectState* st = stateLocked(x);
    return st ? &st->attrs[name] : nullptr;
}
}  // namespace

// The result points into attrattrs, so use it before setAttrAttr changes the list.
const AttrAttr* AttrData::find(t_symbol* n) const
{
    for (auto& aa : attrattrs)
        if (aa.name == n)
            return &aa;
    return nullptr;
}

// Keeps one entry per name: a repeat replaces both type and value, and so the last declaration
// wins.
void AttrData::setAttrAttr(t_symbol* n, t_symbol* t, std::vector<t_atom> v)
{
    for (auto& aa : attrattrs)
        if (aa.name == n) {
            aa.type = t;
            aa.value = std::move(v);
            return;
        }
    attrattrs.push_back({n, t, std::move(v)});
}

// Reads the class name through p, so a non-null p must point to an object.
bool maxcore::isAttribute(const void* p)
{
    return p && object_classname(const_cast<void*>(p)) == gensym("attr_offset");
}

AttrData* maxcore::attrData(const void* p)
{
    return isAttribute(p) ? static_cast<const AttrObject*>(p)->data : nullptr;
}

// Looks through the class's attributes by symbol identity and returns null for an unknown object,
// name or attribute. The mutex is recursive, so a caller already holding it can come here.
t_object* maxcore::findAttribute(const void* x, t_symbol* name)
{
    ClassRecord* c = classOf(x);
    if (!c || !name)
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(registryMutex());
    for (t_object* a : c->attributes)
        if (attrData(a) && attrData(a)->name == name)
            return a;
    return nullptr;
}

// The order is store, then notify, then redraw, so listeners and the paint code see the new value.
// The attribute's own setter has full charge of storing; defaultSet runs only when there is none.
t_max_err maxcore::setAttribute(void* x, t_object* attr, long argc, t_atom* argv, bool notify)
{
    AttrData* d = attrData(attr);
    if (!d)
        return MAX_ERR_INVALID_PTR;
    t_max_err err;
    // Accessors are kept as untyped methods and called as returning a pointer, so the error code
    // is recovered through intptr_t.
    if (d->set)
        err = static_cast<t_max_err>(reinterpret_cast<intptr_t>(
            reinterpret_cast<void* (*)(void*, void*, long, t_atom*)>(d->set)(x, attr, argc, argv)));
    else
        err = defaultSet(x, d, argc, argv);
    if (err != MAX_ERR_NONE)
        return err;  // a refused value changed nothing to hear of
    if (notify)
        notifyListeners(x, gensym("attr_modified"), attr);
    // The presence of "paint" on the class's attribute is what counts, and only boxes can be
    // redrawn.
    if (d->find(gensym("paint")) && maxhost_is_box(static_cast<t_object*>(x)))
        jbox_redraw(static_cast<t_jbox*>(x));
    return err;
}

// Start with *argv null to have the atoms allocated, then free them with sysmem_freeptr. An
// attribute's own getter receives the same argc and argv and must follow the same contract.
t_max_err maxcore::getAttribute(void* x, t_object* attr, long* argc, t_atom** argv)
{
    AttrData* d = attrData(attr);
    if (!d || !argc || !argv)
        return MAX_ERR_INVALID_PTR;
    if (d->get)
        return static_cast<t_max_err>(reinterpret_cast<intptr_t>(
            reinterpret_cast<void* (*)(void*, void*, long*, t_atom**)>(d->get)(x, attr, argc, argv)));
    return defaultGet(x, d, argc, argv);
}

extern "C" {

t_object* attr_offset_new(const char* name, const t_symbol* type, long flags, const method mget, const method mset,
                          long offset)
{
    AttrObject* a = newAttr(name, type, flags, mget, mset);
    if (a) {
        a->data->isOffset = true;
        a->data->offset = offset;
    }
    return &a->ob;
}

// The count field at offsetcount is a long inside the object; passing zero makes the array fixed
// in length. A size below 1 is raised to 1.
t_object* attr_offset_array_new(const char* name, t_symbol* type, long size, long flags, method mget, method mset,
                                long offsetcount, long offset)
{
    AttrObject* a = newAttr(name, type, flags, mget, mset);
    if (a) {
        a->data->isOffset = true;
        a->data->isArray = true;
        a->data->size = std::max(size, 1L);
        a->data->countOffset = offsetcount;
        a->data->offset = offset;
    }
    return &a->ob;
}

// Makes an attribute with no place in the object: unless it has its own accessors, its value is
// held in AttrData::value.
t_object* attribute_new(const char* name, t_symbol* type, long flags, method mget, method mset)
{
    AttrObject* a = newAttr(name, type, flags, mget, mset);
    return a ? &a->ob : nullptr;
}

t_object* attribute_new_parse(const char* attrname, t_symbol* type, long flags, const char* parsestr)
{
    AttrObject* a = newAttr(attrname, type, flags, nullptr, nullptr);
    if (a)
        a->data->value = parseAtoms(parsestr);
    return a ? &a->ob : nullptr;
}

t_max_err class_addattr(t_class* c, t_object* attr)
{
    ClassRecord* rec = classRecord(c);
    AttrData* d = attrData(attr);
    if (!rec || !d)
        return MAX_ERR_INVALID_PTR;
    std::lock_guard<std::recursive_mutex> lock(registryMutex());
    // Stickies are copied at registration, so they reach only attributes added while they are set.
    // They overwrite a same-named entry already on the attribute, and a later
    // class_attr_addattr_parse can overwrite them in turn.
    for (auto& sticky : rec->stickies)
        if (AttrData* sd = attrData(sticky.second))
            d->setAttrAttr(sticky.first, sd->type, sd->value);
    for (auto& existing : rec->attributes)
        if (attrData(existing) && attrData(existing)->name == d->name) {
            existing = attr;  // a second declaration replaces the first in its place
            return MAX_ERR_NONE;
        }
    rec->attributes.push_back(attr);
    return MAX_ERR_NONE;
}

t_object* class_attr_get(t_class* x, t_symbol* attrname)
{
    ClassRecord* rec = classRecord(x);
    if (!rec)
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(registryMutex());
    for (t_object* a : rec->attributes)
        if (attrData(a) && attrData(a)->name == attrname)
            return a;
    return nullptr;
}

t_max_err class_attr_addattr_parse(t_class* c, const char* attrname, const char* attrname2, const t_symbol* type,
                                   long, const char* parsestr)
{
    AttrData* d = classAttrData(c, attrname);
    if (!d || !attrname2)
        return MAX_ERR_GENERIC;
    d->setAttrAttr(gensym(attrname2), const_cast<t_symbol*>(type), parseAtoms(parsestr));
    return MAX_ERR_NONE;
}

// Each letter of fmt takes one argument: f or d a double, l or i a long, s a t_symbol pointer, a
// an atom pointer. Unlike printf, d means a double, so an integer passed for it would be misread.
t_max_err class_attr_addattr_format(t_class* c, const char* attrname, const char* attrname2, const t_symbol* type,
                                    long, const char* fmt, ...)
{
    AttrData* d = classAttrData(c, attrname);
    if (!d || !attrname2 || !fmt)
        return MAX_ERR_GENERIC;
    std::vector<t_atom> atoms;
    va_list args;
    va_start(args, fmt);
    for (const char* f = fmt; *f; ++f) {
        t_atom a;
        switch (*f) {
        case 'f':
        case 'd':
            atom_setfloat(&a, va_arg(args, double));
            break;
        case 'l':
        case 'i':
            atom_setlong(&a, va_arg(args, long));
            break;
        case 's':
            atom_setsym(&a, va_arg(args, t_symbol*));
            break;
        case 'a':
            a = *va_arg(args, t_atom*);
            break;
        default:
            // Continues the for loop and not just the switch, so an unknown character consumes no
            // argument and adds no atom.
            continue;
        }
        atoms.push_back(a);
    }
    va_end(args);
    d->setAttrAttr(gensym(attrname2), const_cast<t_symbol*>(type), std::move(atoms));
    return MAX_ERR_NONE;
}

// The list keeps the pointer o, and class_addattr reads its type and value later, so o must stay
// alive until it is replaced or cleared.
t_max_err class_sticky(t_class* x, t_symbol*, t_symbol* s, t_object* o)
{
    ClassRecord* rec = classRecord(x);
    if (!rec || !s)
        return MAX_ERR_INVALID_PTR;
    std::lock_guard<std::recursive_mutex> lock(registryMutex());
    for (auto& sticky : rec->stickies)
        if (sticky.first == s) {
            sticky.second = o;
            return MAX_ERR_NONE;
        }
    rec->stickies.emplace_back(s, o);
    return MAX_ERR_NONE;
}

t_max_err class_sticky_clear(t_class* x, t_symbol*, t_symbol* s)
{
    ClassRecord* rec = classRecord(x);
    if (!rec)
        return MAX_ERR_INVALID_PTR;
    std::lock_guard<std::recursive_mutex> lock(registryMutex());
    auto& st = rec->stickies;
    // A null name clears every sticky. Only the list entries go; the attribute objects are not
    // freed here.
    st.erase(std::remove_if(st.begin(), st.end(), [s](auto& e) { return !s || e.first == s; }), st.end());
    return MAX_ERR_NONE;
}

t_object* object_attr_get(void* x, t_symbol* attrname)
{
    return findAttribute(x, attrname);
}

// Returns the attribute's own setter, which is null both for a missing attribute and for one that
// uses defaultSet; *attr tells the two apart.
method object_attr_method(void* x, t_symbol* methodname, void** attr, long* get)
{
    t_object* a = findAttribute(x, methodname);
    if (attr)
        *attr = a;
    if (get)
        *get = 0;
    return a && attrData(a) ? attrData(a)->set : nullptr;
}

// Stricter than object_attr_setvalueof: the user flag alone is enough to say no here, while code
// can still set such an attribute.
long object_attr_usercanset(void* x, t_symbol* s)
{
    t_object* a = findAttribute(x, s);
    return a && !(attrData(a)->flags & (ATTR_SET_OPAQUE | ATTR_SET_OPAQUE_USER));
}

long object_attr_usercanget(void* x, t_symbol* s)
{
    t_object* a = findAttribute(x, s);
    return a && !(attrData(a)->flags & (ATTR_GET_OPAQUE | ATTR_GET_OPAQUE_USER));
}

// Only ATTR_GET_OPAQUE blocks this read. ATTR_GET_OPAQUE_USER is left to object_attr_usercanget.
t_max_err object_attr_getvalueof(void* x, t_symbol* s, long* argc, t_atom** argv)
{
    t_object* a = findAttribute(x, s);
    if (!a || (attrData(a)->flags & ATTR_GET_OPAQUE))
        return MAX_ERR_GENERIC;
    return getAttribute(x, a, argc, argv);
}

t_max_err object_attr_setvalueof(void* x, t_symbol* s, long argc, t_atom* argv)
{
    t_object* a = findAttribute(x, s);
    if (!a || (attrData(a)->flags & ATTR_SET_OPAQUE))
        return MAX_ERR_GENERIC;
    return setAttribute(x, a, argc, argv, true);
}

// Gives 0 for a missing, unreadable or empty attribute, so a stored 0 looks the same. With av null
// at the start, the getter allocates, and the atoms are released whatever the outcome.
t_atom_long object_attr_getlong(void* x, t_symbol* s)
{
    long ac = 0;
    t_atom* av = nullptr;
    t_atom_long v = 0;
    if (object_attr_getvalueof(x, s, &ac, &av) == MAX_ERR_NONE && ac > 0)
        v = atom_getlong(av);
    sysmem_freeptr(av);
    return v;
}

t_max_err object_attr_setlong(void* x, t_symbol* s, t_atom_long c)
{
    t_atom a;
    atom_setlong(&a, c);
    return object_attr_setvalueof(x, s, 1, &a);
}

t_atom_float object_attr_getfloat(void* x, t_symbol* s)
{
    long ac = 0;
    t_atom* av = nullptr;
    t_atom_float v = 0;
    if (object_attr_getvalueof(x, s, &ac, &av) == MAX_ERR_NONE && ac > 0)
        v = atom_getfloat(av);
    sysmem_freeptr(av);
    return v;
}

t_max_err object_attr_setfloat(void* x, t_symbol* s, t_atom_float c)
{
    t_atom a;
    atom_setfloat(&a, c);
    return object_attr_setvalueof(x, s, 1, &a);
}

t_symbol* object_attr_getsym(void* x, t_symbol* s)
{
    long ac = 0;
    t_atom* av = nullptr;
    t_symbol* v = gensym("");
    if (object_attr_getvalueof(x, s, &ac, &av) == MAX_ERR_NONE && ac > 0)
        v = atom_getsym(av);
    sysmem_freeptr(av);
    return v;
}

t_max_err object_attr_setsym(void* x, t_symbol* s, t_symbol* c)
{
    t_atom a;
    atom_setsym(&a, c);
    return object_attr_setvalueof(x, s, 1, &a);
}

// Adds to this object's layer only, leaving other objects of the class alone. The attribute must
// exist on the class first. This is the path by which an object offers its own "enumvals" choices.
t_max_err object_attr_addattr_parse(t_object* x, const char* attrname, const char* attrname2, const t_symbol* type,
                                    long, const char* parsestr)
{
    if (!attrname || !attrname2 || !findAttribute(x, gensym(attrname)))
        return MAX_ERR_GENERIC;
    std::lock_guard<std::recursive_mutex> lock(registryMutex());
    InstanceAttr* ia = instanceAttrLocked(x, gensym(attrname));
    if (!ia)
        return MAX_ERR_INVALID_PTR;
    t_symbol* n = gensym(attrname2);
    for (auto& aa : ia->attrattrs)
        if (aa.name == n) {
            // A repeat replaces the value and keeps the type given the first time.
            aa.value = parseAtoms(parsestr);
            return MAX_ERR_NONE;
        }
    ia->attrattrs.push_back({n, const_cast<t_symbol*>(type), parseAtoms(parsestr)});
    return MAX_ERR_NONE;
}

t_max_err object_attr_addattr_format(t_object* x, const char* attrname, const char* attrname2, const t_symbol* type,
                                     long flags, const char* fmt, ...)
{
    // Only the text form is needed here: one string argument.
    va_list args;
    va_start(args, fmt);
    // The format is checked before va_arg, since reading an argument of another type is undefined.
    // The symbol's text is then parsed like any other, so one symbol holding two words yields two
    // atoms.
    t_symbol* word = (fmt && fmt[0] == 's' && !fmt[1]) ? va_arg(args, t_symbol*) : nullptr;
    const char* text = word ? word->s_name : "";
    va_end(args);
    return object_attr_addattr_parse(x, attrname, attrname2, type, flags, text);
}

t_max_err object_attr_attr_getvalueof(t_object* x, t_symbol* attrname, t_symbol* attrname2, long* argc, t_atom** argv)
{
    t_object* a = findAttribute(x, attrname);
    if (!a || !argc || !argv)
        return MAX_ERR_GENERIC;
    std::vector<t_atom> value;
    bool found = false;
    {
        std::lock_guard<std::recursive_mutex> lock(registryMutex());
        InstanceAttr* ia = instanceAttrLocked(x, attrname);
        if (ia)
            for (auto& aa : ia->attrattrs)
                if (aa.name == attrname2) {
                    // Copied while the lock is held, because another thread could replace the
                    // entry before the atoms are written out.
                    value = aa.value;
                    found = true;
                }
        // The class's entry serves as the default for an object that has none of its own under
        // this name.
        if (!found)
            if (const AttrAttr* aa = attrData(a)->find(attrname2)) {
                value = aa->value;
                found = true;
            }
    }
    if (!found)
        return MAX_ERR_GENERIC;
    if (!prepareAtoms(static_cast<long>(value.size()), argc, argv))
        return MAX_ERR_OUT_OF_MEM;
    std::copy(value.begin(), value.end(), *argv);
    return MAX_ERR_NONE;
}

// Records a flag that object_attr_getdisabled reports; setAttribute does not consult it, so a
// disabled attribute can still be set by code.
t_max_err object_attr_setdisabled(t_object* x, t_symbol* attrname, long way)
{
    if (!findAttribute(x, attrname))
        return MAX_ERR_GENERIC;
    std::lock_guard<std::recursive_mutex> lock(registryMutex());
    InstanceAttr* ia = instanceAttrLocked(x, attrname);
    if (!ia)
        return MAX_ERR_INVALID_PTR;
    ia->disabled = way != 0;
    return MAX_ERR_NONE;
}

long object_attr_getdisabled(t_object* x, t_symbol* attrname)
{
    std::lock_guard<std::recursive_mutex> lock(registryMutex());
    ObjectState* st = stateLocked(x);
    if (!st)
        return 0;
    // Uses find so that asking about an attribute creates no entry; one never touched counts as
    // enabled.
    auto it = st->attrs.find(attrname);
    return it != st->attrs.end() && it->second.disabled;
}

// Sets attributes in the order of the dictionary's keys and skips keys that name none. A refused
// value does not stop the rest, and the result does not report it.
t_max_err attr_dictionary_process(void* x, t_dictionary* d)
{
    if (!x || !d)
        return MAX_ERR_INVALID_PTR;
    long n = 0;
    t_symbol** keys = nullptr;
    if (dictionary_getkeys(d, &n, &keys) != MAX_ERR_NONE)
        return MAX_ERR_GENERIC;
    for (long i = 0; i < n; ++i) {
        t_object* a = findAttribute(x, keys[i]);
        if (!a)
            continue;
        long ac = 0;
        t_atom* av = nullptr;
        dictionary_getatoms(d, keys[i], &ac, &av);
        std::vector<t_atom> copy(av, av + ac);  // the setter may change the dictionary
        setAttribute(x, a, ac, copy.data(), true);
    }
    dictionary_freekeys(d, n, keys);
    return MAX_ERR_NONE;
}

// Gives the number of plain arguments before the first word starting with '@', or ac when there is
// none.
long attr_args_offset(short ac, t_atom* av)
{
    for (short i = 0; av && i < ac; ++i)
        if (av[i].a_type == A_SYM && av[i].a_w.w_sym->s_name[0] == '@')
            return i;
    return ac;
}

t_max_err attr_args_process(void* x, short ac, t_atom* av)
{
    long i = attr_args_offset(ac, av);
    // Each round handles one '@' word and the atoms up to the next. For 5 @size 10 20 @mode, i
    // starts at 1 and j stops at 4, so size gets 4 - 1 - 1 = 2 atoms; mode then gets none.
    while (i < ac) {
        t_symbol* name = gensym(av[i].a_w.w_sym->s_name + 1);
        long j = i + 1;
        while (j < ac && !(av[j].a_type == A_SYM && av[j].a_w.w_sym->s_name[0] == '@'))
            ++j;
        if (t_object* a = findAttribute(x, name))
            setAttribute(x, a, j - i - 1, av + i + 1, true);
        i = j;
    }
    return MAX_ERR_NONE;
}

// Returns a new dictionary for the caller to release, or null when x has no known class.
t_dictionary* maxhost_saved_attributes(t_object* x)
{
    ClassRecord* c = classOf(x);
    if (!c)
        return nullptr;
    std::vector<t_object*> attrs;
    {
        std::lock_guard<std::recursive_mutex> lock(registryMutex());
        // The list is copied so that the getters below run without the registry lock.
        attrs = c->attributes;
    }
    t_dictionary* d = dictionary_new();
    for (t_object* a : attrs) {
        // Looks only at the class's layer, so a "save" added to a single object has no effect. The
        // first atom must be a non-zero number for the value to be kept.
        const AttrAttr* save = attrData(a)->find(gensym("save"));
        if (!save || save->value.empty() || atom_getlong(&save->value[0]) == 0)
            continue;
        long ac = 0;
        t_atom* av = nullptr;
        if (getAttribute(x, a, &ac, &av) == MAX_ERR_NONE)
            dictionary_appendatoms(d, attrData(a)->name, ac, av);
        sysmem_freeptr(av);
    }
    return d;
}

}  // extern "C"
