// Object extensions: classes, typed methods, attributes, registration and notification.
#pragma once
#include "ext.h"
#include "ext_linklist.h"
#include "ext_dictionary.h"
#include "common_symbols.h"

// Declares how classes are built, instantiated and wired together. A class is made with class_new,
// given methods and attributes, and then published under a name space with class_register; after
// that, object_new can create instances by class name. Attributes are objects themselves, so a
// class attribute can be fetched and sent messages like any other object. Instances get messages
// by symbol through the object_method family, and they watch each other through registration,
// attachment and notification.
ZYL_MAX_BEGIN

#define CLASS_BOX gensym("box")
#define CLASS_NOBOX gensym("nobox")

enum e_max_class_flags {
    // One bit per flag, so c_flags can hold several at once: a box that is also a UI object has
    // 0x01 | 0x10 = 0x11.
    CLASS_FLAG_BOX = 0x00000001L,
    CLASS_FLAG_POLYGLOT = 0x00000002L,
    CLASS_FLAG_NEWDICTIONARY = 0x00000004L,  // instances get their box dictionary
    CLASS_FLAG_REGISTERED = 0x00000008L,
    CLASS_FLAG_UIOBJECT = 0x00000010L,
    CLASS_FLAG_ALIAS = 0x00000020L,
    CLASS_FLAG_NOATTRIBUTES = 0x00010000L,
    CLASS_FLAG_OWNATTRIBUTES = 0x00020000L,
    CLASS_FLAG_PARAMETER = 0x00040000L,
    CLASS_FLAG_RETYPEABLE = 0x00080000L,
    CLASS_FLAG_OBJECT_METHOD = 0x00100000L
};

enum e_max_attrflags {
    ATTR_FLAGS_NONE = 0x00000000,
    ATTR_GET_OPAQUE = 0x00000001,       // closed to everything
    ATTR_SET_OPAQUE = 0x00000002,
    ATTR_GET_OPAQUE_USER = 0x00000100,  // closed to messages, open to code
    ATTR_SET_OPAQUE_USER = 0x00000200,
    // The four SET scheduling flags further down are these GET flags shifted left by 8 bits:
    // 0x00010000 becomes 0x01000000.
    ATTR_GET_DEFER = 0x00010000,
    ATTR_GET_USURP = 0x00020000,
    ATTR_GET_DEFER_LOW = 0x00040000,
    ATTR_GET_USURP_LOW = 0x00080000,
    ATTR_SET_DEFER = 0x01000000,
    ATTR_SET_USURP = 0x02000000,
    ATTR_SET_DEFER_LOW = 0x04000000,
    ATTR_SET_USURP_LOW = 0x08000000,
    ATTR_IS_JBOXATTR = 0x10000000,
    ATTR_DIRTY = 0x20000000
};

// Classes
t_class* class_new(const char* name, const method mnew, const method mfree, long size,
                   const method mmenu, long type, ...);
t_max_err class_free(t_class* c);
t_max_err class_register(t_symbol* name_space, t_class* c);
// The variadic tail lists the argument types and must end with 0 (A_NOTHING), which marks where
// reading stops. A_CANT in first place makes the method private, and A_GIMME there makes it take a
// raw atom list.
t_max_err class_addmethod(t_class* c, const method m, const char* name, ...);
t_max_err class_addattr(t_class* c, t_object* attr);
t_class* class_findbyname(t_symbol* name_space, t_symbol* classname);
t_class* class_findbyname_casefree(t_symbol* name_space, t_symbol* classname);
// The result has the generic method type, so cast it to the real prototype before calling.
method class_method(t_class* x, t_symbol* methodname);
t_object* class_attr_get(t_class* x, t_symbol* attrname);
// Puts a second-level attribute, attrname2, on the attribute attrname. The value is given as text
// and parsed into atoms, so "1" with _sym_long becomes the number 1.
t_max_err class_attr_addattr_parse(t_class* c, const char* attrname, const char* attrname2,
                                   const t_symbol* type, long flags, const char* parsestr);
t_max_err class_attr_addattr_format(t_class* c, const char* attrname, const char* attrname2,
                                    const t_symbol* type, long flags, const char* fmt, ...);
// A sticky entry applies to attributes added after it, until class_sticky_clear is called with the
// same stickyname and s.
t_max_err class_sticky(t_class* x, t_symbol* stickyname, t_symbol* s, t_object* o);
t_max_err class_sticky_clear(t_class* x, t_symbol* stickyname, t_symbol* s);
t_symbol* class_nameget(t_class* c);
t_max_err class_obexoffset_set(t_class* c, long offset);

// Objects
void* object_alloc(t_class* c);
void* object_new(t_symbol* name_space, t_symbol* classname, ...);
void* object_new_typed(t_symbol* name_space, t_symbol* classname, long ac, t_atom* av);
// On a t_linklist this frees the items too; use linklist_chuck when they belong to someone else.
t_max_err object_free(void* x);
// Calls a method with up to eight pointer-sized arguments (long, pointers; A_CANT methods
// included). The macro counts the arguments so that no more are read than were passed.
void* object_method_imp(long nargs, void* x, t_symbol* s, ...);
// Yields its eleventh argument. Whatever the caller passes pushes the countdown to the right, so N
// ends up as the number passed: with three arguments the eleventh place holds 3. The limit is ten,
// that is the object, the symbol and eight method arguments.
#define ZYL_NARGS_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, N, ...) N
#define ZYL_NARGS(...) ZYL_NARGS_(__VA_ARGS__, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0)
// Subtracts 2 because the object and the symbol are not method arguments. The list appears twice
// in the expansion but is evaluated once, since ZYL_NARGS keeps only the count. Cast a plain int
// to long, as arguments are read at pointer size.
#define object_method(...) object_method_imp(ZYL_NARGS(__VA_ARGS__) - 2, __VA_ARGS__)
// Takes atoms instead of C arguments, so floats can be passed here.
t_max_err object_method_typed(void* x, t_symbol* s, long ac, t_atom* av, t_atom* rv);
method object_getmethod(void* x, t_symbol* s);
t_symbol* object_classname(void* x);
long object_classname_compare(void* x, t_symbol* name);
t_class* object_class(void* x);
void* object_register(t_symbol* name_space, t_symbol* s, void* x);
t_max_err object_unregister(void* x);
// x becomes the listener and registeredobject the one it hears from; object_detach_byptr takes
// them in the same order.
void* object_attach_byptr(void* x, void* registeredobject);
void* object_attach_byptr_register(void* x, void* object_to_attach, t_symbol* reg_name_space);
t_max_err object_detach_byptr(void* x, void* registeredobject);
// Here x is the sender, and the message goes to the objects attached to it.
t_max_err object_notify(void* x, t_symbol* s, void* data);
t_max_err object_obex_lookup(void* x, t_symbol* key, t_object** val);
t_max_err object_obex_store(void* x, t_symbol* key, t_object* val);
t_dictionary* object_dictionaryarg(long ac, t_atom* av);

// Console lines with an object as source (null for none).
void object_post(t_object* x, const char* s, ...) __attribute__((format(printf, 2, 3)));
// The format attribute makes the compiler check the arguments against s, counting x as parameter
// 1.
void object_warn(t_object* x, const char* s, ...) __attribute__((format(printf, 2, 3)));
void object_error(t_object* x, const char* s, ...) __attribute__((format(printf, 2, 3)));

// Attributes
t_object* attr_offset_new(const char* name, const t_symbol* type, long flags, const method mget,
                          const method mset, long offset);
// size is the capacity in elements. offsetcount locates the member that holds the current length;
// the fixed-size array macros pass 0 for it.
t_object* attr_offset_array_new(const char* name, t_symbol* type, long size, long flags, method mget,
                                method mset, long offsetcount, long offset);
t_object* attribute_new(const char* name, t_symbol* type, long flags, method mget, method mset);
t_object* attribute_new_parse(const char* attrname, t_symbol* type, long flags, const char* parsestr);
// Returns the attribute object, not its value.
t_object* object_attr_get(void* x, t_symbol* attrname);
method object_attr_method(void* x, t_symbol* methodname, void** attr, long* get);
long object_attr_usercanset(void* x, t_symbol* s);
long object_attr_usercanget(void* x, t_symbol* s);
t_max_err object_attr_getvalueof(void* x, t_symbol* s, long* argc, t_atom** argv);
t_max_err object_attr_setvalueof(void* x, t_symbol* s, long argc, t_atom* argv);
// There is no error code here, so use object_attr_getvalueof where a failed read must be told
// apart from a real value.
t_atom_long object_attr_getlong(void* x, t_symbol* s);
t_max_err object_attr_setlong(void* x, t_symbol* s, t_atom_long c);
t_atom_float object_attr_getfloat(void* x, t_symbol* s);
t_max_err object_attr_setfloat(void* x, t_symbol* s, t_atom_float c);
t_symbol* object_attr_getsym(void* x, t_symbol* s);
t_max_err object_attr_setsym(void* x, t_symbol* s, t_symbol* c);
t_max_err object_attr_addattr_parse(t_object* x, const char* attrname, const char* attrname2,
                                    const t_symbol* type, long flags, const char* parsestr);
t_max_err object_attr_addattr_format(t_object* x, const char* attrname, const char* attrname2,
                                     const t_symbol* type, long flags, const char* fmt, ...);
// Per-instance attribute-attribute value, falling back to the class's.
t_max_err object_attr_attr_getvalueof(t_object* x, t_symbol* attrname, t_symbol* attrname2, long* argc, t_atom** argv);
t_max_err object_attr_setdisabled(t_object* x, t_symbol* attrname, long way);
long object_attr_getdisabled(t_object* x, t_symbol* attrname);
t_max_err attr_dictionary_process(void* x, t_dictionary* d);
t_max_err attr_args_process(void* x, short ac, t_atom* av);
// Index of the first argument that starts an attribute, so the plain ones can be handled first:
// for "3 4 @mode 1" it is 2.
long attr_args_offset(short ac, t_atom* av);
t_max_err object_attr_getdump(void* x, t_symbol* s, long argc, t_atom* argv);

ZYL_MAX_END

#include "ext_obex_util.h"
