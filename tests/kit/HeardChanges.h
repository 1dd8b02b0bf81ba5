#pragma once
// A listener of a data object that keeps the selector of each change it is told of, in order, with
// the rows a write in place tells ("other FIRST LAST").
#include "ext.h"
#include "qor.h"

#include <string>
#include <vector>

inline std::vector<std::string> heard;

inline void listen (qor_object*, void*, t_symbol*, long argc, t_atom* argv)
{
    if (argc == 3 && argv[0].a_type == A_SYM && argv[1].a_type == A_LONG && argv[2].a_type == A_LONG)
        heard.push_back (std::string (argv[0].a_w.w_sym->s_name) + " " + std::to_string (argv[1].a_w.w_long) + " "
                         + std::to_string (argv[2].a_w.w_long));
    else
        heard.push_back (argc == 1 && argv[0].a_type == A_SYM ? argv[0].a_w.w_sym->s_name : "?");
}
