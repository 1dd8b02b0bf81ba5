#pragma once
// A listener of a data object that keeps the selector of each change it is told of, in order.
#include "ext.h"
#include "qor.h"

#include <string>
#include <vector>

inline std::vector<std::string> heard;

inline void listen (qor_object*, void*, t_symbol*, long argc, t_atom* argv)
{
    heard.push_back (argc == 1 && argv[0].a_type == A_SYM ? argv[0].a_w.w_sym->s_name : "?");
}
