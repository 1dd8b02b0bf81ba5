// The view attributes act on the view that "view_track" chooses; until a view can be chosen they
// report no value and change nothing, and the inspector keeps its initial choices.
#include "host/ZylEditor.h"

t_max_err zyleditor_get_attribute_view (zyleditor*, t_object*, long* argc, t_atom**)
{
    *argc = 0;
    return MAX_ERR_NONE;
}

t_max_err zyleditor_set_attribute_view (zyleditor*, t_object*, long, t_atom*)
{
    return MAX_ERR_NONE;
}

void zyleditor_init_inspector (zyleditor*) {}
