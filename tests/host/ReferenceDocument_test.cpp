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
    return text.isEmpty() ? juce::String ("-") : "`" + text.replace ("|", "\\|") + "`";
}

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
    if (row.enabledBy != nullptr)
        text << " (" << juce::String (row.enabledBy).replace (" ", ", ") << ")";
    return text;
}

juce::String viewPropertyTable()
{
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
        const juce::String names = juce::String (form.properties).replace (" ", "`, `");
        const juce::String sub = form.sub == nullptr ? "(any, ignored)" : code (form.sub);
        table << "| `" << names << "` | " << sub << " | " << form.description << " |\n";
    }
    return table;
}

/** The document with the text between the section's markers replaced. */
juce::String withSection (const juce::String& document, const juce::String& name, const juce::String& content)
{
    const juce::String begin = "<!-- generated: " + name + " -->\n", end = "<!-- end of generated: " + name + " -->";
    const int from = document.indexOf (begin), to = document.indexOf (end);
    if (from < 0 || to < from)
        return document;
    return document.substring (0, from + begin.length()) + content + document.substring (to);
}
} // namespace

TEST (ReferenceDocument, GeneratedTablesAreCurrent)
{
    const juce::File file = docsFile ("zyl-editor-reference.md");
    ASSERT_TRUE (file.existsAsFile()) << "docs/zyl-editor-reference.md not found";
    const juce::String committed = file.loadFileAsString();
    expectCurrent (file, committed,
                   withSection (withSection (committed, "view properties", viewPropertyTable()), "get", queryTable()));
}

TEST (ReferenceDocument, EveryMessageIsDescribed)
{
    const juce::String document = docsFile ("zyl-editor-reference.md").loadFileAsString();
    for (const ZylEditorMessage& message : zyleditor_messages())
    {
        const juce::String quoted = "`" + juce::String (message.selector);
        EXPECT_TRUE (document.contains (quoted + "`") || document.contains (quoted + " ")) << message.selector;
    }
}
