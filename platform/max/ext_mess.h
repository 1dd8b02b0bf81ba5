// Core types of the Max API: symbols, atoms, objects, classes, methods.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define ZYL_MAX_BEGIN extern "C" {
#define ZYL_MAX_END }
#else
#define ZYL_MAX_BEGIN
#define ZYL_MAX_END
#endif

#define C74_CONST const
#define C74_EXPORT __attribute__((visibility("default")))

ZYL_MAX_BEGIN

typedef intptr_t t_atom_long;   // 64-bit on every platform we build for
typedef double t_atom_float;
typedef intptr_t t_ptr_int;
typedef uintptr_t t_ptr_uint;
typedef uintptr_t t_ptr_size;
typedef int32_t t_int32;
typedef uint32_t t_uint32;
typedef int64_t t_int64;
typedef uint64_t t_uint64;
typedef uint8_t t_uint8;
typedef t_uint8 t_bool;
typedef t_atom_long t_max_err;
typedef char* t_ptr;
typedef char** t_handle;
typedef unsigned long t_getbytes_size;

// Not variadic: a method is called through a cast to its real prototype.
typedef void* (*method)(void*);

enum e_max_errorcodes {
    MAX_ERR_NONE = 0,
    MAX_ERR_GENERIC = -1,
    MAX_ERR_INVALID_PTR = -2,
    MAX_ERR_DUPLICATE = -3,
    MAX_ERR_OUT_OF_MEM = -4
};

enum e_max_atomtypes {
    A_NOTHING = 0,
    A_LONG,
    A_FLOAT,
    A_SYM,
    A_OBJ,
    A_DEFLONG,
    A_DEFFLOAT,
    A_DEFSYM,
    A_GIMME,
    A_CANT,
    A_SEMI,
    A_COMMA,
    A_DOLLAR,
    A_DOLLSYM,
    A_GIMMEBACK,
    A_DEFER = 0x41,
    A_USURP = 0x42,
    A_DEFER_LOW = 0x43,
    A_USURP_LOW = 0x44
};

struct object;

typedef struct symbol {
    char* s_name;
    struct object* s_thing;  // what the symbol is bound to
} t_symbol;

union word {
    t_atom_long w_long;
    t_atom_float w_float;
    t_symbol* w_sym;
    struct object* w_obj;
};

typedef struct atom {
    short a_type;
    union word a_w;
} t_atom;

// Every object begins with this header. o_messlist holds the object's class.
typedef struct object {
    void* o_messlist;
    t_ptr_int o_magic;
    void* o_inlet;
    void* o_outlet;
} t_object;

#define OB_MAGIC 1758379419L

typedef struct maxclass {
    t_symbol* c_sym;    // class name
    long c_flags;       // CLASS_FLAG_*
    long c_size;        // instance size
    void* c_impl;       // the stand-in's own record
} t_class;

typedef void t_outlet;
typedef void t_inlet;
typedef void t_patcher;
typedef void t_box;
typedef struct binbuf t_binbuf;

ZYL_MAX_END
