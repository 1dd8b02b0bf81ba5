// The symbols externals use most, made once. Each _sym_NAME reads a table that stays null until
// common_symbols_init() has run, so an external calls it first thing in ext_main; one that does not
// crashes on its first _sym_NAME, here as in the patcher.
#pragma once
#include "ext_mess.h"

// Gives C and C++ code quick access to frequent symbols through one shared table. Each macro
// expands to a field read through the table pointer, not to a constant, so it cannot serve as a
// case label. Because symbols are interned, a macro's value can be compared by address with a
// symbol from gensym.
ZYL_MAX_BEGIN

typedef struct _common_symbols_table {
    // A new symbol needs three matching edits: a field here, a macro below and an assignment in
    // common_symbols_init. Without the assignment the field holds an indeterminate pointer.
    t_symbol* s_nothing;
    // From here on, each field's symbol has the field's name without its s_ prefix as its text.
    t_symbol* s_anything;
    t_symbol* s_atom;
    t_symbol* s_attr_modified;
    t_symbol* s_bang;
    t_symbol* s_box;
    t_symbol* s_category;
    t_symbol* s_char;
    t_symbol* s_default;
    t_symbol* s_float;
    t_symbol* s_float32;
    t_symbol* s_float64;
    t_symbol* s_free;
    t_symbol* s_getname;
    t_symbol* s_int;
    t_symbol* s_label;
    t_symbol* s_list;
    t_symbol* s_long;
    t_symbol* s_nobox;
    t_symbol* s_object;
    t_symbol* s_paint;
    t_symbol* s_patching_rect;
    t_symbol* s_presentation_rect;
    t_symbol* s_rect;
    t_symbol* s_save;
    t_symbol* s_sticky_attr;
    t_symbol* s_style;
    t_symbol* s_symbol;
} t_common_symbols_table;

// The stand-in's table pointer: null until common_symbols_init().
extern t_common_symbols_table* zyl_max_common_symbols;

// Calling it again is harmless: the pointer is set to the same table.
void common_symbols_init(void);
// Returns the pointer the macros read, so the result is null before common_symbols_init has run.
t_common_symbols_table* common_symbols_gettable(void);

ZYL_MAX_END

#define _sym_nothing (zyl_max_common_symbols->s_nothing)
#define _sym_anything (zyl_max_common_symbols->s_anything)
#define _sym_atom (zyl_max_common_symbols->s_atom)
#define _sym_attr_modified (zyl_max_common_symbols->s_attr_modified)
#define _sym_bang (zyl_max_common_symbols->s_bang)
#define _sym_box (zyl_max_common_symbols->s_box)
#define _sym_category (zyl_max_common_symbols->s_category)
#define _sym_char (zyl_max_common_symbols->s_char)
#define _sym_default (zyl_max_common_symbols->s_default)
#define _sym_float (zyl_max_common_symbols->s_float)
#define _sym_float32 (zyl_max_common_symbols->s_float32)
#define _sym_float64 (zyl_max_common_symbols->s_float64)
#define _sym_free (zyl_max_common_symbols->s_free)
#define _sym_getname (zyl_max_common_symbols->s_getname)
#define _sym_int (zyl_max_common_symbols->s_int)
#define _sym_label (zyl_max_common_symbols->s_label)
#define _sym_list (zyl_max_common_symbols->s_list)
#define _sym_long (zyl_max_common_symbols->s_long)
#define _sym_nobox (zyl_max_common_symbols->s_nobox)
#define _sym_object (zyl_max_common_symbols->s_object)
#define _sym_paint (zyl_max_common_symbols->s_paint)
#define _sym_patching_rect (zyl_max_common_symbols->s_patching_rect)
#define _sym_presentation_rect (zyl_max_common_symbols->s_presentation_rect)
#define _sym_rect (zyl_max_common_symbols->s_rect)
#define _sym_save (zyl_max_common_symbols->s_save)
#define _sym_sticky_attr (zyl_max_common_symbols->s_sticky_attr)
#define _sym_style (zyl_max_common_symbols->s_style)
#define _sym_symbol (zyl_max_common_symbols->s_symbol)
