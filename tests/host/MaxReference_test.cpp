// The box's reference in Max's own format (docs/zyl.editor.maxref.xml), generated from the tables the
// box registers and runs on: its texts, its messages with the view properties and the "get" forms,
// and every attribute it declares, with the view attributes' descriptions from their property rows.
#include "host/HostFixture.h"
#include "host/ReferenceFiles.h"
#include "host/VopaEditorContainer.h"

#include <map>

using namespace hosttest;

namespace
{
// Serves as the module, the category and the tag of the reference page.
const char* const moduleName = "zyl";

// The parent owns the new element, so the returned reference is valid only as long as the tree is.
// Empty text adds no text node, which leaves a bare element.
juce::XmlElement& addChild (juce::XmlElement& parent, const char* tag, const juce::String& text = {})
{
    auto* child = parent.createNewChildElement (tag);
    if (text.isNotEmpty())
        child->addTextElement (text);
    return *child;
}

// Both elements are written even when their text is empty, as for ports and typed inputs, which
// pass no description.
void addDigestAndDescription (juce::XmlElement& parent, const juce::String& digest, const juce::String& description)
{
    addChild (parent, "digest", digest);
    addChild (parent, "description", description);
}

// An empty list leaves the description untouched instead of adding a bullet list with nothing in
// it.
void addBullets (juce::XmlElement& description, const juce::StringArray& items)
{
    if (items.isEmpty())
        return;
    auto& list = addChild (description, "bulletlist");
    for (const auto& item : items)
        addChild (list, "bullet", item);
}

// One bullet for each row the predicate accepts, in table order: keyword, arguments if there are
// some, a colon and the description. The predicate is a plain function pointer, so a lambda passed
// here cannot capture anything.
juce::StringArray viewKeywords (bool (*reaches) (const ViewProperty&))
{
    juce::StringArray items;
    for (const auto& row : ViewProperties::all())
        if (reaches (row))
            items.add (keywordOf (row) + (*row.arguments != 0 ? " " + juce::String (row.arguments) : "") + ": "
                       + row.description);
    return items;
}

juce::StringArray queryForms()
{
    juce::StringArray items;
    for (const auto& form : VopaEditorContainer::getBoxQueryForms())
    {
        // The properties of a form are one space-separated string, so "a b" is shown as "a / b".
        const juce::String names = juce::String (form.properties).replace (" ", " / ");
        // The sub-keyword has three states: null means that whatever follows is ignored, an empty
        // string means the property stands alone, and other text is a required word. Null has to
        // be tested first because the next test dereferences the pointer.
        const juce::String sub = form.sub == nullptr ? " (any sub-keyword ignored)"
                                 : *form.sub != 0    ? " " + juce::String (form.sub)
                                                     : juce::String();
        items.add (names + sub + ": " + form.description);
    }
    return items;
}

/** The forms of one property's short query ("getdomain"): each sub-keyword with its answer, and
    whether the property alone answers nothing. */
juce::StringArray queryFormsOf (const juce::String& property)
{
    juce::StringArray items;
    bool answersAlone = false;
    for (const auto& form : VopaEditorContainer::getBoxQueryForms())
    {
        // Whole tokens are compared, not substrings, so asking for "domain" does not also pick up
        // "domainscrollbar".
        if (! juce::StringArray::fromTokens (form.properties, " ", "").contains (property))
            continue;
        // A form whose sub-keyword is ignored counts as answering alone, since leaving the word
        // out makes no difference to it.
        answersAlone = answersAlone || form.sub == nullptr || *form.sub == 0;
        items.add ((form.sub == nullptr ? juce::String ("(any sub-keyword ignored)")
                    : *form.sub == 0   ? juce::String ("alone")
                                       : juce::String (form.sub))
                   + ": " + form.description);
    }
    // The note goes before the forms, and only when there are some. A property without query forms
    // returns an empty list, and addBullets then writes nothing.
    if (! items.isEmpty() && ! answersAlone)
        items.insert (0, "a sub-keyword is needed: alone it answers nothing");
    return items;
}

void addArguments (juce::XmlElement& method, ZylEditorArguments arguments)
{
    // The argument list is added before the early return, so a message without arguments still has
    // an empty one.
    auto& list = addChild (method, "arglist");
    if (arguments == ZylEditorArguments::none)
        return;
    auto& arg = addChild (list, "arg");
    // A number is a required argument called "value"; the other kinds become one optional argument
    // of type "anything".
    const bool number = arguments == ZylEditorArguments::number;
    arg.setAttribute ("name", number ? "value" : "arguments");
    arg.setAttribute ("optional", number ? 0 : 1);
    arg.setAttribute ("type", number ? "number" : "anything");
}

void addMethods (juce::XmlElement& root)
{
    auto& list = addChild (root, "methodlist");
    for (const ZylEditorMessage& message : zyleditor_messages())
    {
        auto& method = addChild (list, "method");
        method.setAttribute ("name", message.selector);
        addArguments (method, message.arguments);
        addChild (method, "digest", message.description);
        auto& description = addChild (method, "description");
        const juce::String selector (message.selector);
        // The order of these tests matters. "getview" and "get" also start with "get", so if the
        // general branch came first they would be looked up as the property "view" and as an empty
        // name.
        if (selector == "view")
            addBullets (description, viewKeywords ([] (const ViewProperty& row) { return row.set != nullptr; }));
        else if (selector == "getview")
            addBullets (description, viewKeywords ([] (const ViewProperty& row) { return row.getview != nullptr; }));
        else if (selector == "get")
            addBullets (description, queryForms());
        else if (selector.startsWith ("get"))
            addBullets (description, queryFormsOf (selector == "getscrollbar" ? "domainscrollbar" : selector.substring (3)));
    }
    // Typed inputs join the same method list after the messages, each with exactly one required
    // argument whose type comes from the table.
    for (const ZylEditorTypedInput& input : zyleditor_typed_inputs())
    {
        auto& method = addChild (list, "method");
        method.setAttribute ("name", input.selector);
        auto& arg = addChild (addChild (method, "arglist"), "arg");
        arg.setAttribute ("name", "input");
        arg.setAttribute ("optional", 0);
        arg.setAttribute ("type", input.argumentType);
        addDigestAndDescription (method, input.description, {});
    }
}

/** The interfaces of a view row's choices that offer each item, in the order the items first come;
    empty for a row whose choices do not change with the view. */
std::vector<std::pair<juce::String, juce::StringArray>> choicesByInterface (const ZylEditorAttribute& a)
{
    std::vector<std::pair<juce::String, juce::StringArray>> items;
    // Only view attributes have a property row; for others the pointer stays null and the result
    // is empty.
    const ViewProperty* row = a.ofView ? ViewProperties::findAttribute (a.name) : nullptr;
    if (row == nullptr || row->choices == nullptr)
        return items;
    // No enabling interfaces means no restriction, so the filter below then lets every interface
    // through.
    const auto enabling = juce::StringArray::fromTokens (row->enabledBy != nullptr ? row->enabledBy : "", " ", "");
    // The choices are an array ended by an entry whose interfaces pointer is null.
    for (const ViewChoices* c = row->choices; c->interfaces != nullptr; ++c)
    {
        juce::StringArray interfaces;
        for (const auto& i : juce::StringArray::fromTokens (c->interfaces, " ", ""))
            if (enabling.isEmpty() || enabling.contains (i))
                interfaces.add (i);
        // A group offered only by interfaces that do not enable the property adds no items.
        if (interfaces.isEmpty())
            continue;
        for (const auto& item : juce::StringArray::fromTokens (c->choices, " ", ""))
        {
            // A linear search in a vector keeps the order of first appearance, which a sorted map
            // would lose. If interfaces a and b offer "x y" and c offers "y z", the result is x
            // with a and b, y with a, b and c, and z with c.
            auto same = std::find_if (items.begin(), items.end(), [&] (const auto& i) { return i.first == item; });
            if (same == items.end())
                same = items.insert (items.end(), { item, {} });
            // Inserting may move the vector's storage, so the iterator used here is the one insert
            // returned, not the one from the search.
            same->second.addArray (interfaces);
        }
    }
    return items;
}

/** The items of an enumerated attribute's menu; "enumindex" stores each as its index. A view
    attribute whose menu follows the chosen view lists every interface's items, each with the
    interfaces that offer it. */
void addChoices (juce::XmlElement& list, const ZylEditorAttribute& a)
{
    const juce::String style (a.style != nullptr ? a.style : "");
    // When this is not empty it replaces the attribute's own choices, and the items are copied in
    // the same order, so one index serves both lists further down.
    const auto byInterface = choicesByInterface (a);
    juce::StringArray items = juce::StringArray::fromTokens (a.choices != nullptr ? a.choices : "", " ", "");
    if (! byInterface.empty())
    {
        items.clear();
        for (const auto& [item, interfaces] : byInterface)
            items.add (item);
    }
    // Attributes of other styles, and menus without items, get no "enumvals" property at all.
    if ((style != "enum" && style != "enumindex") || items.isEmpty())
        return;
    auto& property = addChild (list, "attribute");
    property.setAttribute ("name", "enumvals");
    property.setAttribute ("get", 1);
    property.setAttribute ("set", 1);
    property.setAttribute ("type", "atom");
    property.setAttribute ("size", items.size());
    auto& enums = addChild (property, "enumlist");
    for (int i = 0; i < items.size(); ++i)
    {
        auto& item = addChild (enums, "enum");
        item.setAttribute ("name", items[i]);
        const juce::String offeredBy = byInterface.empty() ? juce::String()
                                       : "offered by " + byInterface[(size_t) i].second.joinIntoString (", ");
        // In an "enumindex" menu of a, b and c, the digest of c is "stored as 2"; in an "enum"
        // menu the digest is the item's own name.
        addDigestAndDescription (item, style == "enumindex" ? "stored as " + juce::String (i) : items[i], offeredBy);
    }
}

// A null value leaves the property out altogether, so an attribute without a category has no
// category entry.
void addAttributeProperty (juce::XmlElement& list, const char* name, const char* value)
{
    if (value == nullptr)
        return;
    auto& property = addChild (list, "attribute");
    property.setAttribute ("name", name);
    property.setAttribute ("get", 1);
    property.setAttribute ("set", 1);
    property.setAttribute ("type", "symbol");
    property.setAttribute ("size", 1);
    property.setAttribute ("value", value);
}

void addAttributes (juce::XmlElement& root)
{
    auto& list = addChild (root, "attributelist");
    for (const ZylEditorAttribute& a : zyleditor_attributes())
    {
        auto& attribute = addChild (list, "attribute");
        attribute.setAttribute ("name", a.name);
        attribute.setAttribute ("get", a.gettable ? 1 : 0);
        attribute.setAttribute ("set", a.settable ? 1 : 0);
        attribute.setAttribute ("type", referenceType (a.type));
        attribute.setAttribute ("size", (int) a.size);
        juce::String description = attributeDescription (a);
        // A checkbox reaches only 0 and 1 of a property that takes more.
        const ViewProperty* row = a.ofView ? ViewProperties::findAttribute (a.name) : nullptr;
        // The extra sentence is added only when the inspector shows a checkbox and the row's
        // arguments are not exactly "0 | 1". It has to be appended before the digest is written,
        // since an attribute without a label uses the description as its digest too.
        if (row != nullptr && juce::String (a.style != nullptr ? a.style : "") == "onoff"
            && juce::String (row->arguments) != "0 | 1")
            description << " The inspector's checkbox sets 0 or 1; the view message takes " << row->arguments << ".";
        addDigestAndDescription (attribute, a.label != nullptr ? juce::String (a.label) : description, description);
        // This inner list holds the properties of one attribute, such as its label and style, and
        // is separate from the list of attributes around it.
        auto& properties = addChild (attribute, "attributelist");
        addAttributeProperty (properties, "label", a.label);
        addAttributeProperty (properties, "category", a.category);
        addAttributeProperty (properties, "style", a.style);
        addChoices (properties, a);
    }
}

// Each call creates its own list with a single port numbered 0, so a second call with the same
// list tag would make a second list instead of a second port.
void addPort (juce::XmlElement& root, const char* listTag, const char* tag, const char* digest)
{
    auto& port = addChild (addChild (root, listTag), tag);
    port.setAttribute ("id", 0);
    port.setAttribute ("type", "anything");
    addDigestAndDescription (port, digest, {});
}

// The elements are written in the order they are added here, and the stored file is compared as
// text, so changing this order changes the expected file.
juce::String maxReference()
{
    juce::XmlElement root ("c74object");
    root.setAttribute ("name", zyleditor_class_texts.name);
    root.setAttribute ("module", moduleName);
    root.setAttribute ("category", moduleName);
    addDigestAndDescription (root, zyleditor_class_texts.digest, zyleditor_class_texts.description);
    auto& tag = addChild (addChild (root, "metadatalist"), "metadata", moduleName);
    tag.setAttribute ("name", "tag");
    addPort (root, "inletlist", "inlet", zyleditor_class_texts.inlet);
    addPort (root, "outletlist", "outlet", zyleditor_class_texts.outlet);
    addChild (root, "objarglist");
    addMethods (root);
    addAttributes (root);
    addChild (root, "seealsolist");

    juce::XmlElement::TextFormat format;
    format.newLineChars = "\n";
    format.lineWrapLength = 1000; // one element a line: a changed row is a changed line
    return root.toString (format);
}
} // namespace

TEST_F (ReferenceDocument, MaxReferenceIsCurrent)
{
    const juce::File file = docsFile ("zyl.editor.maxref.xml");
    expectCurrent (file, file.loadFileAsString(), maxReference());
}

TEST_F (ReferenceDocument, MaxReferenceReadsBackAsTheTables)
{
    // The parsed tree owns every element. The maps below keep raw pointers into it, so it must
    // live to the end of the test.
    const auto root = juce::parseXML (maxReference());
    ASSERT_NE (root, nullptr);
    EXPECT_TRUE (root->hasTagName ("c74object"));

    std::map<juce::String, const juce::XmlElement*> methods, attributes;
    // Emplace refuses a name that is already present, so a duplicate fails here. Messages and
    // typed inputs share this map, which means a selector found in both tables fails as well.
    for (auto* method : root->getChildByName ("methodlist")->getChildIterator())
        EXPECT_TRUE (methods.emplace (method->getStringAttribute ("name"), method).second);
    for (auto* attribute : root->getChildByName ("attributelist")->getChildIterator())
        EXPECT_TRUE (attributes.emplace (attribute->getStringAttribute ("name"), attribute).second);

    // These checks stop the test on a missing name. Later lookups use the map's index operator,
    // which would insert a null pointer for it and then dereference that.
    for (const ZylEditorMessage& message : zyleditor_messages())
        ASSERT_EQ (methods.count (message.selector), 1u) << message.selector;
    for (const ZylEditorAttribute& a : zyleditor_attributes())
        ASSERT_EQ (attributes.count (a.name), 1u) << a.name;
    // With each declared name found above, equal sizes also rule out attributes in the reference
    // that the box does not declare.
    EXPECT_EQ (attributes.size(), zyleditor_attributes().size());
    for (const ZylEditorTypedInput& input : zyleditor_typed_inputs())
        ASSERT_EQ (methods.count (input.selector), 1u) << input.selector;

    // Every enumerated attribute lists its declared choices.
    int enumerated = 0;
    for (const ZylEditorAttribute& a : zyleditor_attributes())
    {
        const juce::String style (a.style != nullptr ? a.style : "");
        if (style != "enum" && style != "enumindex")
            continue;
        ++enumerated;
        const auto declared = juce::StringArray::fromTokens (a.choices, " ", "");
        // Stays empty if the property or its list is absent, so a missing menu shows up as a
        // failed comparison, not a crash.
        juce::StringArray listed;
        if (auto* properties = attributes[a.name]->getChildByName ("attributelist"))
            if (auto* enumvals = properties->getChildByAttribute ("name", "enumvals"))
                for (auto* item : enumvals->getChildByName ("enumlist")->getChildIterator())
                    listed.add (item->getStringAttribute ("name"));
        // The menu of this attribute follows the view, so the reference lists the items of all
        // enabling interfaces in order of first appearance, not the declared choices.
        if (juce::String (a.name) == "view_shape")
            EXPECT_EQ (listed.joinIntoString (" "), "bpf peaks lines steps points zeropeaks staves pianoroll") << a.name;
        else
            EXPECT_EQ (listed, declared) << a.name;
    }
    // Keeps the loop from passing without having checked anything. The number has to change when
    // an enumerated attribute is added or removed.
    EXPECT_EQ (enumerated, 16);

    // Texts with quotes and bars come back as the rows hold them.
    const ViewProperty* interfaceRow = ViewProperties::findAttribute ("view_interface");
    ASSERT_NE (interfaceRow, nullptr);
    EXPECT_EQ (attributes["view_interface"]->getChildElementAllSubText ("description", {}),
               juce::String (interfaceRow->description));
    const auto* viewBullets = methods["view"]->getChildByName ("description")->getChildByName ("bulletlist");
    ASSERT_NE (viewBullets, nullptr);
    // The bars and the colon come from viewKeywords, which joins the keyword, the arguments and
    // the description.
    EXPECT_TRUE (viewBullets->getAllSubText().contains ("header visible all | columns | rows | none | MODE: "));
    // A view attribute has the label its row gives it.
    EXPECT_EQ (attributes["view_showname"]->getChildElementAllSubText ("digest", {}),
               "Show View Name in Juxtapposed Layout");
    // An attribute that can be set but not read must be written as "0", not left out.
    EXPECT_EQ (attributes["autoviewbounds"]->getStringAttribute ("get"), "0");
}
