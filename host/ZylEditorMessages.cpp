// The messages of the box, registered with the zyl library: each has a library-side method and a
// host-side method. The setting messages' pairs are in ZylEditorSettingMessages.cpp, the view
// properties' and queries' in ZylEditorPropertyMessages.cpp; a message whose handlers are not built
// yet is registered with the pair that accepts it and does nothing.
#include "host/ZylEditor.h"

namespace
{
// Takes any arguments and has no effect. A message keeps this method only when neither its own row
// nor the lookups in zyleditor_register_messages supply another.
void acceptMessage (void*, long, t_atom*) {}
// The host-side counterpart, which also receives the selector. The two are defaults of one row, so
// a row without handlers gets both together.
void acceptHostMessage (void*, t_symbol*, long, t_atom*) {}

constexpr auto varargs = ZylEditorArguments::any;
constexpr auto number = ZylEditorArguments::number;
constexpr auto none = ZylEditorArguments::none;

// One row of the message table. The last two members have defaults, so a row may stop after its
// description; that alone does not mean the message is idle, since registration may still find
// handlers for its selector.
struct Message
{
    const char* selector;
    // Kept as an enum value and turned into the library's class pointer by argumentClassOf at
    // registration.
    ZylEditorArguments argumentClass;
    const char* description;
    // Typed as the library's generic function pointer. The rows cast their functions to it, so the
    // compiler does not check that the signatures agree.
    zylext_method method = acceptMessage;
    zylext_host_method hostMethod = acceptHostMessage;
};

// In registration order.
const Message messages[] = {
    { "set", varargs, "set content from list of objects and interfaces", (zylext_method) zyleditor_set,
      (zylext_host_method) _zyleditor_set_varargs },
    { "replace", varargs, "replace content from list of objects, according with actual interfaces",
      (zylext_method) zyleditor_replace, (zylext_host_method) _zyleditor_replace_varargs },
    { "get", varargs, "get properties by name" },
    { "append", varargs, "append object to editor content", (zylext_method) zyleditor_append,
      (zylext_host_method) _zyleditor_append_varargs },
    { "insert", varargs, "insert object to editor content", (zylext_method) zyleditor_insert,
      (zylext_host_method) _zyleditor_insert_varargs },
    { "interfaces", varargs, "set content from list of interfaces", (zylext_method) zyleditor_interfaces,
      (zylext_host_method) _zyleditor_interfaces_varargs },
    { "persistence", varargs, "set/unset persistence (stored and saved only)" },
    { "infopanel", varargs, "change range ruler properties" },
    { "rangeruler", varargs, "change range ruler properties" },
    { "ruler", varargs, "change domain ruler properties" },
    { "domainruler", varargs, "change domainruler properties" },
    { "layout", varargs, "set layout (superposed, juxtaposed, mixedjuxtaposed, mixedsuperposed) and split sizes" },
    { "split", varargs, "set split bars properties" },
    { "orientation", varargs, "set orientation (horizontal/vertical)" },
    { "bgcolor", varargs, "set editor background color" },
    { "foremost", varargs, "set foremost editor by index" },
    { "view", varargs, "set n-th view properties" },
    { "domain", varargs, "set domain" },
    { "cursor", varargs, "set cursor properties" },
    { "region", varargs, "set region selection properties" },
    { "dscroll", varargs, "set domain scrollbar properties" },
    { "domainscrollbar", varargs, "set domain scrollbar properties" },
    { "opacity", varargs, "set opacity" },
    { "autoupdate", varargs, "set the refresh delay in milliseconds (0: no polling)" },
    { "alignviewbounds", varargs, "set alignment of view bounds on/off" },
    { "autoviewbounds", varargs, "set autofit view bounds to content on/off" },
    { "tabs", varargs, "set tabs properties" },
    { "tool", varargs, "set current tool by name" },
    { "toolbar", varargs, "set toolbar properties" },
    { "windresize", number, "set editor size proportional (or not) to window size" },
    { "outputvalues", number, "set output edited values on/off (stored and saved only)" },
    { "outputmouse", number, "set output mouse position on/off" },
    { "clear", none, "clear content", (zylext_method) zyleditor_clear, (zylext_host_method) _zyleditor_clear_void },
    { "forceredraw", none, "force redraw (useful with autoupdate 0)" },
    { "state", none, "report the box and its container" },
    { "getbgcolor", varargs, "get background color" },
    { "getdomain", varargs, "get domain bounds" },
    { "getforemost", varargs, "get foremost view index" },
    { "getlayout", varargs, "get editor layout" },
    { "getopacity", varargs, "get editor opacity" },
    { "getorientation", varargs, "get editor orientation" },
    { "getcursor", varargs, "get cursor position or property" },
    { "getview", varargs, "get view property" },
    { "getrangeruler", varargs, "get range ruler property" },
    { "getruler", varargs, "get domain ruler property" },
    { "getdomainruler", varargs, "get domain ruler property" },
    { "getscrollbar", varargs, "get domain scrollbar property" },
    { "getdomainscrollbar", varargs, "get domain scrollbar property" },
    { "gettabs", varargs, "get tabs property" },
    { "getregion", varargs, "get region property" },
    { "gettoolbar", varargs, "get toolbar property" },
};

// Typed input reaches the inlet as these Max methods: what the inlet takes acts as "replace".
struct TypedInput
{
    // The name under which Max delivers the input; zyleditor_typed_inputs reports the same string.
    const char* selector;
    method handler;
    // The Max argument type given to class_addmethod. It decides how the handler is called:
    // A_LONG, A_FLOAT and A_SYM pass one value directly, whereas A_GIMME passes the selector, a
    // count and an array of atoms. Type and handler signature must therefore be changed together.
    short type;
    // Text for the listing only; registration goes by the type above.
    const char* argumentType;
    const char* description;
};

// Both the registration and zyleditor_typed_inputs walk this table, so a row added here appears in
// both without further work.
const TypedInput typedInputs[] = {
    { "int", (method) _zyleditor_inlet_int, A_LONG, "int",
      "a number names no object: handed to replace, it changes nothing" },
    { "float", (method) _zyleditor_inlet_float, A_FLOAT, "float",
      "a number names no object: handed to replace, it changes nothing" },
    { "symbol", (method) _zyleditor_inlet_symbol, A_SYM, "symbol",
      "the object the symbol names, as replace; a symbol that names none is refused" },
    { zyl_str_obj, (method) _zyleditor_inlet_object, A_GIMME, "anything",
      "an object reference (or a symbol naming one), as replace" },
    { "list", (method) _zyleditor_inlet_list, A_GIMME, "list",
      "objects, or symbols naming them, as replace" },
};

// Translates when called, during registration, which ext_main reaches after zyllib_init; the
// static message table holds no library class pointers itself.
qor_class* argumentClassOf (ZylEditorArguments kind)
{
    switch (kind)
    {
        case ZylEditorArguments::number: return qor_number_class;
        case ZylEditorArguments::none:   return qor_void_class;
        // Shares its result with the default branch, so a kind added to the enum without a case
        // here is registered as varargs.
        case ZylEditorArguments::any:
        default:                         return zylext_pseudoclass_varargs;
    }
}
} // namespace

// Picks a handler pair for each row and registers it, then adds the typed inputs. The setting
// handlers are asked first, the property handlers next, and the row's own pair stands when neither
// knows the selector. ext_main calls this between creating the class and finalizing it.
void zyleditor_register_messages (zylext_class* cls)
{
    for (const Message& m : messages)
    {
        // Local copies, because the table is const and the lookups below may replace both
        // pointers.
        zylext_method method = m.method;
        zylext_host_method hostMethod = m.hostMethod;
        // A selector found here never reaches the property lookup. When it is not found, the
        // property lookup either overwrites both locals or leaves them untouched, so its return
        // value is not needed. The row for "getlayout", for example, names no handlers and can get
        // its pair from the property table that way.
        if (const zyleditor_message_handlers* settings = zyleditor_find_setting_handlers (m.selector))
        {
            method = settings->method;
            hostMethod = settings->hostMethod;
        }
        else
            zyleditor_property_message_handlers (m.selector, &method, &hostMethod);
        maxext_class_message (cls, m.selector, argumentClassOf (m.argumentClass), method, hostMethod, m.description);
    }

    // The typed inputs are added to the Max class itself with class_addmethod, not through the
    // library's message registration used above.
    t_class* c = maxext_class_get_maxclass (cls);
    for (const TypedInput& input : typedInputs)
        class_addmethod (c, input.handler, input.selector, input.type, 0);
    // The catch-all is installed only when the library treats varargs and anything as the same
    // pseudoclass. zyleditor_typed_inputs makes the same test, and the two must stay alike for the
    // listing to match what the box accepts.
    if (zylext_pseudoclass_varargs == zylext_pseudoclass_anything)
        maxext_class_set_default_method (cls, _zyleditor_inlet_anything);
}

// Builds a new list from the registration table on each call, in the same order. Handlers are left
// out, so the list does not tell which messages have an effect.
std::vector<ZylEditorMessage> zyleditor_messages()
{
    std::vector<ZylEditorMessage> list;
    for (const Message& m : messages)
        list.push_back ({ m.selector, m.argumentClass, m.description });
    return list;
}

// Gives the five rows of the typed table, and a sixth for "anything" when the default method is
// installed as well.
std::vector<ZylEditorTypedInput> zyleditor_typed_inputs()
{
    std::vector<ZylEditorTypedInput> list;
    for (const TypedInput& input : typedInputs)
        list.push_back ({ input.selector, input.argumentType, input.description });
    if (zylext_pseudoclass_varargs == zylext_pseudoclass_anything)
        list.push_back ({ "anything", "anything", "any other message: its atoms, its selector dropped, as replace" });
    return list;
}
