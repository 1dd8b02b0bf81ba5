// The box's reference document (docs/zyl-editor-reference.md): its tables of view properties and of
// the "get" queries are generated from the tables the box runs on (see ReferenceFiles.h), and every
// message the box takes is described.
#include "host/HostFixture.h"
#include "host/ReferenceFiles.h"
#include "host/VopaEditorContainer.h"

using namespace hosttest;

namespace
{
/** Code in a table cell, whose bars would end the cell. */
juce::String code (const juce::String& text)
{
    // An empty text gives a plain dash without backticks; a|b gives a\|b between them.
    return text.isEmpty() ? juce::String ("-") : "`" + text.replace ("|", "\\|") + "`";
}

// Which of the row's function members are null decides the list: a row with only set and
// writeConfig gives "view, text (written)", and a row with none of the four gives an empty cell.
juce::String surfaces (const ViewProperty& row)
{
    juce::StringArray forms;
    if (row.set != nullptr)
        forms.add ("view");
    if (row.getview != nullptr)
        forms.add ("getview");
    if (row.readConfig != nullptr || row.writeConfig != nullptr)
        forms.add (row.readConfig == nullptr ? "text (written)" : row.writeConfig == nullptr ? "text (read)" : "text");
    return forms.joinIntoString (", ");
}

juce::String attribute (const ViewProperty& row)
{
    if (! row.hasAttribute())
        return "-";
    juce::String text = code (row.attributeName());
    // The names in enabledBy are parted by spaces, so "a b" is shown as "(a, b)".
    if (row.enabledBy != nullptr)
        text << " (" << juce::String (row.enabledBy).replace (" ", ", ") << ")";
    return text;
}

juce::String viewPropertyTable()
{
    // The cells added in the loop must keep this header's number and order. Descriptions go in as
    // they stand, without the escaping of code(), so a bar in one would start a new cell.
    juce::String table = "| keyword | arguments | reached by | attribute (enabled for) | what it is |\n"
                         "| --- | --- | --- | --- | --- |\n";
    for (const auto& row : ViewProperties::all())
    {
        table << "| " << code (keywordOf (row)) << " | " << code (juce::String (row.arguments)) << " | " << surfaces (row)
              << " | " << attribute (row) << " | " << row.description << " |\n";
    }
    return table;
}

juce::String queryTable()
{
    juce::String table = "| property | sub-keyword | answer after the selector |\n| --- | --- | --- |\n";
    for (const auto& form : VopaEditorContainer::getBoxQueryForms())
    {
        // This makes only the inner quotes; the row below adds the outer pair, so "a b" ends up as
        // two names, each in its own backticks with a comma between.
        const juce::String names = juce::String (form.properties).replace (" ", "`, `");
        const juce::String sub = form.sub == nullptr ? "(any, ignored)" : code (form.sub);
        table << "| `" << names << "` | " << sub << " | " << form.description << " |\n";
    }
    return table;
}

/** What the attribute's numbers or words are. */
juce::String attributeValues (const ZylEditorAttribute& a)
{
    // A view attribute for which no property row is found falls through to the rules for box
    // attributes.
    if (a.ofView)
        if (const ViewProperty* row = ViewProperties::findAttribute (a.name))
            return code (row->arguments);
    const juce::String style (a.style != nullptr ? a.style : "");
    // A null list becomes an empty one here, so the branches below can use choices without a
    // check.
    const juce::StringArray choices = juce::StringArray::fromTokens (a.choices != nullptr ? a.choices : "", " ", "");
    if (style == "onoff")
        return "0 or 1";
    if (style == "rgba")
        return "red, green, blue, alpha, 0-1";
    // This stands ahead of the enumindex and enum cases, so neither of those styles can replace
    // the fixed text.
    if (juce::String (a.name) == "view_track")
        return "the index of a view (the inspector lists their names)";
    if (style == "enumindex")
    {
        // The number shown is the one the attribute takes, counted from 0: choices "a b" give "0
        // a, 1 b".
        juce::StringArray items;
        for (int i = 0; i < choices.size(); ++i)
            items.add (juce::String (i) + " " + choices[i]);
        return items.joinIntoString (", ");
    }
    if (style == "enum")
        return choices.joinIntoString (", ");
    return a.unit != nullptr ? juce::String (a.unit) : "-";
}

/** The value of a new box; a view attribute answers for the view "view_track" chooses. */
juce::String defaultValue (zyleditor* box, const ZylEditorAttribute& a)
{
    if (a.ofView)
        return "the view's";
    // A zero count and a null pointer ask Max to allocate the atoms, which makes the caller their
    // owner. They are turned into text first and freed straight after.
    long argc = 0;
    t_atom* argv = nullptr;
    object_attr_getvalueof (&box->header.box.b_ob, gensym (a.name), &argc, &argv);
    const juce::String text (atomsText (argc, argv));
    sysmem_freeptr (argv);
    return text.isEmpty() ? juce::String ("-") : code (text);
}

juce::String attributeTable (zyleditor* box)
{
    juce::String table = "| attribute | type | default | values | floor | what it is |\n"
                         "| --- | --- | --- | --- | --- | --- |\n";
    for (const ZylEditorAttribute& a : zyleditor_attributes())
    {
        // The size is shown only for arrays: four float32 values give "float x 4", a single one
        // just "float".
        const juce::String type = referenceType (a.type) + (a.size > 1 ? " x " + juce::String (a.size) : "");
        // A view attribute says what its row says; a box attribute its label, or its message's text.
        juce::String what = a.ofView || a.label == nullptr ? attributeDescription (a) : juce::String (a.label) + ".";
        // The check for empty text keeps an attribute without any description from getting a lone
        // full stop.
        if (what.isNotEmpty() && ! what.endsWithChar ('.'))
            what << ".";
        // With no text before it, the added sentence would start with a space, which trim() takes
        // off.
        if (a.label == nullptr)
            what = (what + " Hidden from the inspector.").trim();
        table << "| `" << a.name << "` | " << type << " | " << defaultValue (box, a) << " | " << attributeValues (a)
              << " | " << (a.floor != nullptr ? a.floor : "-") << " | " << what << " |\n";
    }
    return table;
}

/** The document with the text between the section's markers replaced. */
juce::String withSection (const juce::String& document, const juce::String& name, const juce::String& content)
{
    // The begin marker includes its line end, so the content starts on a line of its own. The two
    // markers cannot be mistaken for each other, as "end of" comes before "generated" in the
    // closing one. Both stay in the result, so the section can be replaced again next time; a
    // document lacking either marker is returned unchanged.
    const juce::String begin = "<!-- generated: " + name + " -->\n", end = "<!-- end of generated: " + name + " -->";
    const int from = document.indexOf (begin), to = document.indexOf (end);
    if (from < 0 || to < from)
        return document;
    return document.substring (0, from + begin.length()) + content + document.substring (to);
}
} // namespace

// The tables are put into the committed text itself, so everything outside the markers is carried
// over and a difference can come only from a table. That is also why the file has to exist even
// when the test is run to write it.
TEST_F (ReferenceDocument, GeneratedTablesAreCurrent)
{
    const juce::File file = docsFile ("zyl-editor-reference.md");
    ASSERT_TRUE (file.existsAsFile()) << "docs/zyl-editor-reference.md not found";
    const juce::String committed = file.loadFileAsString();
    zyleditor* box = makeBox();
    ASSERT_NE (box, nullptr);
    juce::String generated = withSection (committed, "view properties", viewPropertyTable());
    generated = withSection (withSection (generated, "get", queryTable()), "attributes", attributeTable (box));
    expectCurrent (file, committed, generated);
}

// This reads the committed rows without generating any, so it finds an attribute missing from the
// section whatever the generator would give.
TEST_F (ReferenceDocument, EveryAttributeIsListed)
{
    const juce::String document = docsFile ("zyl-editor-reference.md").loadFileAsString();
    const juce::String begin = "<!-- generated: attributes -->", end = "<!-- end of generated: attributes -->";
    const juce::String section = document.fromFirstOccurrenceOf (begin, false, false).upToFirstOccurrenceOf (end, false, false);
    // Without the end marker the section would run on to the end of the document, and a row of
    // some later table could pass for an attribute's.
    ASSERT_TRUE (document.contains (begin) && document.contains (end));
    for (const ZylEditorAttribute& a : zyleditor_attributes())
        EXPECT_TRUE (section.contains ("\n| `" + juce::String (a.name) + "` |")) << a.name;
}

// Each attribute with a floor is set below it and read back through Max's attribute calls, so the
// box's own setter does the limiting. One box serves the whole loop and keeps the values set so
// far.
TEST_F (ReferenceDocument, EachFloorIsWhatTheBoxStores)
{
    zyleditor* box = makeBox();
    ASSERT_NE (box, nullptr);
    int floors = 0;
    for (const ZylEditorAttribute& a : zyleditor_attributes())
    {
        if (a.floor == nullptr)
            continue;
        ++floors;
        // A floor's text begins with the number; a quarter of it is stored as the floor.
        const double floor = juce::String (a.floor).getDoubleValue();
        t_atom below = floatAtom (floor / 4);
        object_attr_setvalueof (&box->header.box.b_ob, gensym (a.name), 1, &below);
        long argc = 0;
        t_atom* argv = nullptr;
        object_attr_getvalueof (&box->header.box.b_ob, gensym (a.name), &argc, &argv);
        // The -1 stands in when no value comes back, so that a positive floor fails here instead
        // of a null pointer being read.
        EXPECT_EQ (argc > 0 ? atom_getfloat (argv) : -1.0, floor) << a.name;
        sysmem_freeptr (argv);
    }
    // With no floors in the table the loop would pass without having tested anything.
    EXPECT_GT (floors, 0);
}

TEST_F (ReferenceDocument, EveryMessageIsDescribed)
{
    const juce::String document = docsFile ("zyl-editor-reference.md").loadFileAsString();
    for (const ZylEditorMessage& message : zyleditor_messages())
    {
        const juce::String quoted = "`" + juce::String (message.selector);
        // The selector must be followed by a closing backtick or by a space before its arguments,
        // so a longer selector that merely begins with the same letters does not count.
        EXPECT_TRUE (document.contains (quoted + "`") || document.contains (quoted + " ")) << message.selector;
    }
}

// No box is needed here, only the source folders, so the test does without the fixture.
TEST (Documents, FolderReadmesNameTheirFiles)
{
    // The first parent is docs/, the second the folder that holds it.
    const juce::File root = docsFile ("zyl-editor.md").getParentDirectory().getParentDirectory();
    ASSERT_TRUE (root.getChildFile ("README.md").existsAsFile());

    // A folder's README names each of its sources (without its extension) and each of its folders.
    for (const char* path : { "host", "container", "tests", "tests/kit" })
    {
        const juce::File folder = root.getChildFile (path);
        const juce::String readme = folder.getChildFile ("README.md").loadFileAsString();
        ASSERT_TRUE (readme.isNotEmpty()) << path;
        // The search takes direct children only: "tests" has to name the folder "kit", while the
        // files inside are checked against the README of "tests/kit".
        for (const auto& file : folder.findChildFiles (juce::File::findFilesAndDirectories, false))
        {
            const bool source = file.hasFileExtension (".h;.cpp");
            // The name is looked for as plain text, so one mention covers a .h and .cpp pair, and
            // also a file whose name is part of a longer one. ADD_FAILURE lets the loop go on, so
            // one run reports every missing name.
            if ((source || file.isDirectory()) && ! readme.contains (file.getFileNameWithoutExtension()))
                ADD_FAILURE() << path << "/README.md does not name " << file.getFileName();
        }
    }

    // The README names the command that writes the reference documents, and the Makefile has it.
    EXPECT_TRUE (root.getChildFile ("README.md").loadFileAsString().contains ("`make reference`"));
    // The leading line break ties the match to the start of a line, where a make target stands; a
    // mention of the word further along a line does not count.
    EXPECT_TRUE (root.getChildFile ("Makefile").loadFileAsString().contains ("\nreference:"));
}
