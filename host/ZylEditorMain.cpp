// The external's entry point: registers the class "zyl.editor" with its box methods, attributes,
// messages, typed inlet methods, one inlet and one outlet, and starts JUCE's GUI support on the
// loading thread, which is the host's main thread.
#include "host/ZylEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

t_symbol* zyleditor_class_name = nullptr;

const ZylEditorClassTexts zyleditor_class_texts {
    "zyl.editor",
    "Editor for ZYL objects",
    "This editor gives the possibility to visualize and graphically interact with the content of ZYL objects.",
    "",
    "zyl.editor outlet"
};

namespace
{
/** JUCE's GUI support from the entry function to the quit task; counted with any other user of JUCE
    in the process, so that the last one to go shuts it down. */
std::unique_ptr<juce::ScopedJuceInitialiser_GUI>& juceSupport()
{
    static std::unique_ptr<juce::ScopedJuceInitialiser_GUI> instance;
    return instance;
}

/** The look the editors were designed against, installed as JUCE's default for the process. */
std::unique_ptr<juce::LookAndFeel_V3>& lookAndFeel()
{
    static std::unique_ptr<juce::LookAndFeel_V3> instance;
    return instance;
}

void addBoxMethod (t_class* c, method m, const char* name)
{
    class_addmethod (c, m, name, A_CANT, 0);
}

void registerBoxMethods (t_class* c)
{
    addBoxMethod (c, (method) zyleditor_paint, "paint");
    addBoxMethod (c, (method) zyleditor_stdargs, "stdargs");
    addBoxMethod (c, (method) zyleditor_notify, "notify");
    addBoxMethod (c, (method) zyleditor_mousedown, "mousedown");
    addBoxMethod (c, (method) zyleditor_mousedrag, "mousedrag");
    addBoxMethod (c, (method) zyleditor_mouseenter, "mouseenter");
    addBoxMethod (c, (method) zyleditor_mouseexit, "mouseleave");
    addBoxMethod (c, (method) zyleditor_mousemove, "mousemove");
    addBoxMethod (c, (method) zyleditor_mouseup, "mouseup");
    addBoxMethod (c, (method) zyleditor_mousewheel, "mousewheel");
    addBoxMethod (c, (method) zyleditor_dblclick, "mousedoubleclick");
    addBoxMethod (c, (method) zyleditor_mousedragdelta, "mousedragdelta");
    addBoxMethod (c, (method) zyleditor_key, "key");
}
} // namespace

void zyleditor_quit (void*)
{
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    lookAndFeel().reset();
    juceSupport().reset();
}

extern "C" C74_EXPORT void ext_main (void*)
{
    common_symbols_init();
    zyllib_init();
    zyleditor_class_name = gensym (zyleditor_class_texts.name);
    zylext_class* cls = maxext_class_init (zyleditor_class_name, sizeof (zyleditor), (method) zyleditor_module_init,
                                           (method) zyleditor_module_delete);
    t_class* c = maxext_class_get_maxclass (cls);

    juceSupport() = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    lookAndFeel() = std::make_unique<juce::LookAndFeel_V3>();
    juce::LookAndFeel::setDefaultLookAndFeel (lookAndFeel().get());
    quittask_install ((method) zyleditor_quit, nullptr);

    c->c_flags |= CLASS_FLAG_NEWDICTIONARY;
    jbox_initclass (c, JBOX_FIXWIDTH);
    zylext_class_descr (cls, zyleditor_class_texts.digest, zyleditor_class_texts.description);
    registerBoxMethods (c);
    CLASS_ATTR_DEFAULT (c, "patching_rect", 0, "0. 0. 256. 128.");
    zyleditor_declare_attributes (c);
    zyleditor_register_messages (cls);

    zylext_class_inlet (cls, 0, zylext_pseudoclass_varargs, zyleditor_class_texts.inlet);
    zylext_class_outlet (cls, 0, nullptr, zyleditor_class_texts.outlet);
    maxext_class_init_finalize (cls, c);
}
