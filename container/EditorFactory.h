#pragma once
// Which editor family shows a GUI-interface record: its interface name is tested against an ordered
// list of rules (a whole name, or a part of one), and the first that holds picks the family's factory.
#include "framework/VopaGuiInterface.h"

#include <juce_core/juce_core.h>

class VopaContainer;
class VopaEditor;
class VopaEditorListener;

namespace EditorFactory
{
using Make = VopaEditor* (*) (void* object, void* client, _vopa_guiInterface* record, VopaContainer* container,
                              VopaEditorListener* listener);

/** The rule that an interface name meets first. */
struct Choice
{
    /** The family factory's name, e.g. "createWaveEditor". */
    const char* factoryName;
    /** Null while that family is not part of the build. */
    Make make;
};

/** The first rule the name meets, or null when it meets none. Case-sensitive. */
const Choice* choose (const juce::String& interfaceName);

/** A new editor of the chosen family, owned by the caller; null when the name meets no rule or its
    family is not built. */
VopaEditor* create (void* object, void* client, _vopa_guiInterface* record, VopaContainer* container,
                    VopaEditorListener* listener);

/** The tables of the index chooser's buffers summary and buffers info, owned by the caller; null without
    a record. */
VopaEditor* createBuffersSummary (void* object, void* client, _vopaGuiInterfaceBuffersSummary* record,
                                  VopaContainer* container, VopaEditorListener* listener);
VopaEditor* createBuffersInfo (void* object, void* client, _vopaGuiInterfaceBuffersInfo* record,
                               VopaContainer* container, VopaEditorListener* listener);
} // namespace EditorFactory
