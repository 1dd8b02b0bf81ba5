// Attribute declaration shorthands.
#pragma once
#include "ext_common.h"

// Shorthands that a class's setup code uses to declare attributes backed by members of the
// instance struct. The type macros turn a member into a byte offset, create an attribute object
// for it and add that to the class. The accessor and descriptor macros then find the attribute by
// name, so they must come after its declaration and use the same name. Sticky macros work the
// other way round and come before the attributes they affect. Several macros expand c and attrname
// more than once, so pass expressions without side effects.
#define CLASS_ATTR_CHAR(c, attrname, flags, structname, structmember) \
    class_addattr((c), attr_offset_new(attrname, _sym_char, (flags), (method)0L, (method)0L, calcoffset(structname, structmember)))
#define CLASS_ATTR_LONG(c, attrname, flags, structname, structmember) \
    class_addattr((c), attr_offset_new(attrname, _sym_long, (flags), (method)0L, (method)0L, calcoffset(structname, structmember)))
// Only an offset reaches the attribute, so the compiler can't check the member's type. This one
// needs a 4-byte float; a double member belongs with CLASS_ATTR_DOUBLE.
#define CLASS_ATTR_FLOAT(c, attrname, flags, structname, structmember) \
    class_addattr((c), attr_offset_new(attrname, _sym_float32, (flags), (method)0L, (method)0L, calcoffset(structname, structmember)))
#define CLASS_ATTR_DOUBLE(c, attrname, flags, structname, structmember) \
    class_addattr((c), attr_offset_new(attrname, _sym_float64, (flags), (method)0L, (method)0L, calcoffset(structname, structmember)))
#define CLASS_ATTR_SYM(c, attrname, flags, structname, structmember) \
    class_addattr((c), attr_offset_new(attrname, _sym_symbol, (flags), (method)0L, (method)0L, calcoffset(structname, structmember)))
#define CLASS_ATTR_ATOM(c, attrname, flags, structname, structmember) \
    class_addattr((c), attr_offset_new(attrname, _sym_atom, (flags), (method)0L, (method)0L, calcoffset(structname, structmember)))

// size counts elements, not bytes: a member declared t_atom_long v[4] takes 4. The 0 before the
// data offset means that no member holds a length.
#define CLASS_ATTR_LONG_ARRAY(c, attrname, flags, structname, structmember, size) \
    class_addattr((c), attr_offset_array_new(attrname, _sym_long, (size), (flags), (method)0L, (method)0L, 0, calcoffset(structname, structmember)))
#define CLASS_ATTR_FLOAT_ARRAY(c, attrname, flags, structname, structmember, size) \
    class_addattr((c), attr_offset_array_new(attrname, _sym_float32, (size), (flags), (method)0L, (method)0L, 0, calcoffset(structname, structmember)))
#define CLASS_ATTR_DOUBLE_ARRAY(c, attrname, flags, structname, structmember, size) \
    class_addattr((c), attr_offset_array_new(attrname, _sym_float64, (size), (flags), (method)0L, (method)0L, 0, calcoffset(structname, structmember)))
// The length member's offset is passed before the data's, the reverse of the macro's own parameter
// order. structmember needs room for maxsize atoms, as that is the limit given to the attribute.
#define CLASS_ATTR_ATOM_VARSIZE(c, attrname, flags, structname, structmember, sizemember, maxsize) \
    class_addattr((c), attr_offset_array_new(attrname, _sym_atom, (maxsize), (flags), (method)0L, (method)0L, calcoffset(structname, sizemember), calcoffset(structname, structmember)))
#define CLASS_ATTR_LONG_VARSIZE(c, attrname, flags, structname, structmember, sizemember, maxsize) \
    class_addattr((c), attr_offset_array_new(attrname, _sym_long, (maxsize), (flags), (method)0L, (method)0L, calcoffset(structname, sizemember), calcoffset(structname, structmember)))
// The member must be four consecutive doubles in red, green, blue, alpha order, as in t_jrgba. The
// accessor step comes second because it looks up the attribute that the first step adds. Code
// using this macro needs jgraphics.h for the setter.
#define CLASS_ATTR_RGBA(c, attrname, flags, structname, structmember) \
    { CLASS_ATTR_DOUBLE_ARRAY(c, attrname, flags, structname, structmember, 4); \
      CLASS_ATTR_ACCESSORS(c, attrname, NULL, jgraphics_attr_setrgba); \
      CLASS_ATTR_PAINT(c, attrname, 0); }

// Sends "setmethod" twice to the attribute object, each time with two arguments: which accessor,
// and its function. The casts hide the function's type from the compiler, so a setter must really
// have the form of jgraphics_attr_setrgba: object, attribute, count, atoms. The braces keep
// theattr__ local, so the macro can be used repeatedly in one function.
#define CLASS_ATTR_ACCESSORS(c, attrname, getter, setter) \
    { t_object* theattr__ = class_attr_get((c), gensym(attrname)); \
      object_method(theattr__, gensym("setmethod"), gensym("get"), (method)(getter)); \
      object_method(theattr__, gensym("setmethod"), gensym("set"), (method)(setter)); }

#define CLASS_ATTR_ATTR_PARSE(c, attrname, attrname2, type, flags, parsestring) \
    class_attr_addattr_parse((c), attrname, attrname2, (type), (flags), (parsestring))
// Needs at least one argument after parsestring, because a comma precedes __VA_ARGS__.
#define CLASS_ATTR_ATTR_FORMAT(c, attrname, attrname2, type, flags, parsestring, ...) \
    class_attr_addattr_format((c), attrname, attrname2, (type), (flags), (parsestring), __VA_ARGS__)

#define CLASS_ATTR_LABEL(c, attrname, flags, labelstr) \
    CLASS_ATTR_ATTR_PARSE(c, attrname, "label", _sym_symbol, (flags), (labelstr))
#define CLASS_ATTR_STYLE(c, attrname, flags, stylestr) \
    CLASS_ATTR_ATTR_PARSE(c, attrname, "style", _sym_symbol, (flags), (stylestr))
#define CLASS_ATTR_STYLE_LABEL(c, attrname, flags, stylestr, labelstr) \
    { CLASS_ATTR_STYLE(c, attrname, flags, stylestr); CLASS_ATTR_LABEL(c, attrname, flags, labelstr); }
// For attributes that store the chosen name itself; parsestr lists the choices.
#define CLASS_ATTR_ENUM(c, attrname, flags, parsestr) \
    { CLASS_ATTR_STYLE(c, attrname, flags, "enum"); CLASS_ATTR_ATTR_PARSE(c, attrname, "enumvals", _sym_atom, (flags), (parsestr)); }
// For attributes that store the position of the choice, counted from 0: with "Off On Auto", the
// value 2 stands for Auto.
#define CLASS_ATTR_ENUMINDEX(c, attrname, flags, parsestr) \
    { CLASS_ATTR_STYLE(c, attrname, flags, "enumindex"); CLASS_ATTR_ATTR_PARSE(c, attrname, "enumvals", _sym_atom, (flags), (parsestr)); }
#define CLASS_ATTR_CATEGORY(c, attrname, flags, parsestr) \
    CLASS_ATTR_ATTR_PARSE(c, attrname, "category", _sym_symbol, (flags), (parsestr))
// The position is passed as a string, such as "3", and parsed into a long.
#define CLASS_ATTR_ORDER(c, attrname, flags, parsestr) \
    CLASS_ATTR_ATTR_PARSE(c, attrname, "order", _sym_long, (flags), (parsestr))
// Marks the value to be stored with the patcher.
#define CLASS_ATTR_SAVE(c, attrname, flags) \
    CLASS_ATTR_ATTR_PARSE(c, attrname, "save", _sym_long, (flags), "1")
// Marks the attribute as one whose change redraws the box.
#define CLASS_ATTR_PAINT(c, attrname, flags) \
    CLASS_ATTR_ATTR_PARSE(c, attrname, "paint", _sym_long, (flags), "1")
#define CLASS_ATTR_INVISIBLE(c, attrname, flags) \
    CLASS_ATTR_ATTR_PARSE(c, attrname, "invisible", _sym_long, (flags), "1")
// Passes a null type where the other descriptors name one, since a default may be a number, a
// symbol or a list, depending on the attribute.
#define CLASS_ATTR_DEFAULT(c, attrname, flags, parsestr) \
    CLASS_ATTR_ATTR_PARSE(c, attrname, "default", (t_symbol*)0L, (flags), (parsestr))
#define CLASS_ATTR_DEFAULT_SAVE(c, attrname, flags, parsestr) \
    { CLASS_ATTR_DEFAULT(c, attrname, flags, parsestr); CLASS_ATTR_SAVE(c, attrname, flags); }
#define CLASS_ATTR_DEFAULT_PAINT(c, attrname, flags, parsestr) \
    { CLASS_ATTR_DEFAULT(c, attrname, flags, parsestr); CLASS_ATTR_PAINT(c, attrname, flags); }
#define CLASS_ATTR_DEFAULT_SAVE_PAINT(c, attrname, flags, parsestr) \
    { CLASS_ATTR_DEFAULT(c, attrname, flags, parsestr); CLASS_ATTR_SAVE(c, attrname, flags); CLASS_ATTR_PAINT(c, attrname, flags); }

// Builds a separate attribute object and files it under "sticky_attr" and name.
// CLASS_STICKY_ATTR_CLEAR finds it by that same pair, so the names must match.
#define CLASS_STICKY_ATTR(c, name, flags, parsestr) \
    class_sticky((c), gensym("sticky_attr"), gensym(name), attribute_new_parse(name, _sym_symbol, (flags), (parsestr)))
#define CLASS_STICKY_ATTR_CLEAR(c, name) \
    class_sticky_clear((c), gensym("sticky_attr"), gensym(name))
// Here name is the category's title, not an attribute name: (c, 0, "Color") expands to
// CLASS_STICKY_ATTR(c, "category", 0, "Color").
#define CLASS_STICKY_CATEGORY(c, flags, name) CLASS_STICKY_ATTR(c, "category", flags, name)
// Use this before declaring attributes that don't belong to the category.
#define CLASS_STICKY_CATEGORY_CLEAR(c) CLASS_STICKY_ATTR_CLEAR(c, "category")
