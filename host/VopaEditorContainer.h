#pragma once
// The component between one box and its editor container. It owns the container and is the
// container's listener: every report of the container, its chrome and its views becomes an outlet
// message, a console line, a change of the box's record or a host call. It also hands the box's
// properties to the container, answers property queries and keeps the views' objects where the data
// listener can read them from any thread.
//
// Code by concern: VopaEditorContainer.cpp (life, outputs and the other listener operations, atom
// conversions, key codes), VopaEditorContainerProperties.cpp (box properties handed to the
// container, pending data changes), VopaEditorContainerQueries.cpp (property queries),
// VopaEditorContainerViewProperties.cpp (view properties) and VopaEditorContainerContent.cpp (the
// views built from the box's content).
#include "host/PendingReferences.h"
#include "host/ZylEditor.h"

#include "framework/ViewProperty.h"
#include "framework/VopaEditorListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <mutex>
#include <vector>

class EditorContainer;
class VopaEditor;

class VopaEditorContainer : public juce::Component, public VopaEditorListener
{
public:
    explicit VopaEditorContainer (zyleditor* owner);
    ~VopaEditorContainer() override;

    EditorContainer* getContainer() const { return container.get(); }

    /** The picture of the whole tree, painted again where it was invalidated since the last render;
        the box draws its pixels (see BoxPicture). The container fills the tree, which paints nothing
        else. A null image when the container's cache was replaced. */
    juce::Image renderPicture();

    //==============================================================================================
    // Listener operations.

    void changeEditorInterface (juce::Component* view, void* object, void* client, const juce::String& newName,
                                const juce::String& oldName) override;
    void removeView (int index) override;
    void appendNewView() override {}
    bool canAppendNewView() override { return false; }
    void viewIndexChanged (int) override {}
    void outputObject (void* object) override;
    void outputCursor (double x, double y, VopaTypes::mouse_interaction kind) override;
    void outputProperty (int view, const juce::String& name) override;
    void outputEditorSelection (juce::Component* view, juce::Rectangle<double> bounds,
                                const juce::String& kind) override;
    void outputChangedValues (int view, int count, EditorAtom* values) override;
    void outputAtoms (int count, EditorAtom* atoms) override;
    void outputViewAtoms (int view, int count, EditorAtom* atoms) override;
    void outputMouse (VopaTypes::mouse_interaction kind, double x, double y) override;
    void outputRange() override;
    void postError (const juce::String& text) override;
    void doAction (const juce::String& action) override;
    void cursorChanged (juce::MouseCursor::StandardCursorType shape) override;
    void setCursorVisible (bool visible) override;
    void copyFromView (int, double, double, bool) override {}
    void pasteToView (int, double, double, bool) override {}
    void pasteAddBuffer() override {}
    void pasteAddTrack() override {}
    void domainChanged (double min, double max) override;

    void resized() override;

    //==============================================================================================
    // Conversions.

    /** The host symbol named by the whole text in UTF-8. */
    static t_symbol* getSymbolFromString (const juce::String& text);
    /** Writes one host atom; an unset atom writes nothing. */
    static void setQorAtomFromEditorAtom (t_atom* out, const EditorAtom* in);
    /** The host's negative key codes as JUCE key codes; other codes unchanged. */
    static long getJuceKeyCodeFromMaxKeyCode (long code);
    /** The host's modifier word as JUCE's modifier flags (command is the raw flag 8). */
    static juce::ModifierKeys getJuceModifiersFromMaxModifiers (long modifiers);

    //==============================================================================================
    // Box properties handed to the container (VopaEditorContainerProperties.cpp). Each reads the
    // record's stored value and holds the message-manager lock while it touches the container.

    /** "min", "max", "bounds", "center", "range" or "reset"; 1 done, 0 unknown keyword, -1 bad arguments. */
    int setDomain (t_symbol* keyword, int argc, t_atom* argv);
    void setLayout (ZylEditorLayoutE layout, int argc, t_atom* argv);
    void setSplit (int argc, t_atom* argv);
    void setColorShades (juce::Colour colour);
    void setDomainRulerProperty (t_symbol* keyword);
    bool setToolbarProperty (t_symbol* keyword);
    void setDomainScrollbarProperty (t_symbol* keyword, int argc, t_atom* argv);
    void setTabsProperty (t_symbol* keyword);
    void setRangeRulerProperty (t_symbol* keyword);
    void setTool (t_symbol* name);
    /** Hands the recorded change kinds to the container and clears them; true when one was an append. */
    bool objectChanged();
    /** While a gesture on a view is under way its pointer maps through the domain it started on: a
        domain message is kept (true) until takeHeldDomain gives it back, keyword first. */
    bool holdDomain (t_symbol* keyword, long argc, const t_atom* argv);
    std::vector<std::vector<t_atom>> takeHeldDomain();

    //==============================================================================================
    // View properties (VopaEditorContainerViewProperties.cpp).

    /** Sets a property of view index (below 0: of every view) from a keyword and its arguments;
        "interface" is its callers' own. Holds the message-manager lock. */
    void setViewProperty (int view, t_symbol* keyword, int argc, t_atom* argv);
    /** Runs a row's setter on the container; true when the arguments fitted. Holds the
        message-manager lock. */
    bool setViewProperty (int view, const ViewProperty& row, ViewProperty::Setter setter, const ViewValue& arguments);

    //==============================================================================================
    // Property queries (VopaEditorContainerQueries.cpp). Answers hold at most queryAnswerSize atoms;
    // each query holds the message-manager lock while it reads.

    static constexpr int queryAnswerSize = 128;
    /** Answers a box-wide property, or "view" with an index and a keyword, on the outlet. */
    void outputProperty (t_symbol* name, int argc, t_atom* argv);
    void getProperty (t_symbol* name, t_symbol* sub, int* count, t_atom* answer);
    /** A form of "get" for the reference: the property and its other names, the sub-keyword (empty:
        none; null: any words after it are ignored), and what it answers. */
    struct BoxQueryForm
    {
        const char* properties;
        const char* sub;
        const char* description;
    };
    static std::vector<BoxQueryForm> getBoxQueryForms();
    void getViewProperty (int view, t_symbol* keyword, int argc, t_atom* argv, int* count, t_atom* answer);

    //==============================================================================================
    // The views built from the box's content (VopaEditorContainerContent.cpp).

    /** Takes the listener off each view's object, clears the views, gives their references back
        and removes the domain scrollbar. */
    void clear();
    /** The same without removing the domain scrollbar. */
    void clearViews();
    /** Builds the views for n atoms of (object, interface name) pairs, each object with the view's
        reference taken. A pair that gives no editor is left out and its reference given back; the
        pairs kept close up in place. Returns the number of atoms kept. */
    int createMultiEditor (int n, t_atom* pairs);
    /** One view more at the end; false when the record gives no editor. */
    bool appendEditor (qor_object* object, t_symbol* interface);
    /** One view more at the index (past the last view: at the end). */
    void insertEditor (qor_object* object, int index, t_symbol* interface, juce::Component* editor);
    /** Another object in view index, which then holds the view's reference taken on it; false (and
        nothing changed) when its class lacks the interface or there is no such view. */
    bool replaceObjectInEditor (qor_object* object, t_symbol* interface, int index);
    /** Names each view after its object again where the object's name changed (a name bound to
        another object, or to this one); true when a view's name changed. Binding a name tells no
        listener, so the refresh asks. */
    bool followObjectNames();
    /** Puts an editor of another interface in the view's place, keeping the one it replaces in
        reserve; false when no editor could take its place. */
    bool changeEditorInterfaceDelayed (juce::Component* view, void* object, void* client, juce::String newName,
                                       juce::String oldName);
    /** The component when it is one of the views or an inner editor of one, else null. */
    VopaEditor* findEditor (juce::Component* component);
    /** The interface names of the views last published. Safe from any thread. */
    std::vector<t_symbol*> getPublishedInterfaces() const;

    /** References taken by message halves, kept until their main-thread halves take them over. */
    PendingReferences pendingReferences;
    /** Takes the view out with its content entry, its listener and both references, and deletes it. */
    void removeViewNow (juce::Component* view);

    /** Publishes which object each view shows (and its inner editor's), for the data listener. Call
        on the main thread after the views change. */
    void publishViewObjects();
    /** The index of the last view that shows the object, directly or in its inner editor, or -1.
        Safe from any thread; never waits for the main thread. */
    int findViewOfObject (const void* object) const;
    /** Records the change kind for every view that shows the object, so that each of them hears of
        it at the next refresh, with the rows it wrote in place (firstRow -1 for none told); and as a
        change made elsewhere for each view and each nested editor but the editor that wrote it
        (nullptr for none of this box's); and as one not written by each view but the editor that held
        its record lock on the main thread as the change was told (holder), in an event or not. Safe
        from any thread; never waits for the main thread. */
    void recordChange (const void* object, int kind, const VopaEditor* writer = nullptr, long firstRow = -1,
                       long lastRow = -1, const VopaEditor* holder = nullptr);
    /** Whether a change of the view's objects may have been heard since the view was last told of
        one: one is pending, or the view is not the one published at its index, whose changes alone
        are recorded. */
    bool heardChange (int view) const;
    /** The number of views last published. */
    int getPublishedViewCount() const;

    /** The interface-name symbol of each view. */
    juce::Array<t_symbol*> interfaceSymbols;
    /** How often the foremost view was reported: a content message that changed the views reports
        it only when the container did not while the message ran. */
    int foremostReports = 0;

private:
    struct ViewObjects
    {
        const void* object;
        const void* innerObject;
        t_symbol* interfaceName;
        /** The view's editor and its nested one, to tell which wrote a change: compared, never used. */
        const VopaEditor* editor;
        const VopaEditor* nested;

        /** Whether the view shows the object, directly or in its inner editor. */
        bool shows (const void* shown) const;
    };

    zyleditor* owner;
    std::unique_ptr<EditorContainer> container;

    /** Sends a query's answer; the objects it names are held for the send. */
    void sendAnswer (t_symbol* selector, int count, t_atom* answer);
    /** A new view is named after its object. */
    static void nameAfterNewObject (VopaEditor& view, qor_object* object);
    /** The view takes the object's name, unless the patch named it otherwise; true when it changed. */
    bool nameAfterObject (int index, qor_object* object);
    /** The data listener goes on a newly shown object. */
    void listenTo (qor_object* object);
    /** Listens to the objects the published inner editors show besides the views' own (a table
        cell's object), holding a reference on each while it listens, and stops for those gone. */
    void listenToInnerObjects (const std::vector<ViewObjects>& shown);
    /** The inner editors' objects listened to, a reference held on each. */
    std::vector<qor_object*> innerObjectsHeard;
    void stopListeningUnlessShown (qor_object* object);

    /** Guarded by the message-manager lock. */
    std::vector<std::vector<t_atom>> heldDomain;

    mutable std::mutex viewObjectsMutex;
    std::shared_ptr<const std::vector<ViewObjects>> viewObjects;
    std::shared_ptr<const std::vector<ViewObjects>> getViewObjects() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VopaEditorContainer)
};
