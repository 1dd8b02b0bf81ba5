#pragma once
// The box's reference documents under docs/, generated from the tables the box runs on. Each test
// compares a document with what the tables give now; with ZYL_WRITE_REFERENCE=1 it writes it instead,
// as `make reference` does.
#include "framework/ViewProperty.h"
#include "host/HostFixture.h"
#include "host/ZylEditor.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

namespace hosttest
{
/** A file of docs/, found up from the test program to the folder that holds the sources. */
inline juce::File docsFile (const char* name)
{
    for (auto dir = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory();
         dir != dir.getParentDirectory(); dir = dir.getParentDirectory())
        if (dir.getChildFile ("docs/zyl-editor.md").existsAsFile())
            return dir.getChildFile ("docs").getChildFile (name);
    return {};
}

/** Fails when the committed text is not the generated one; writes the generated one when asked. */
inline void expectCurrent (const juce::File& file, const juce::String& committed, const juce::String& generated)
{
    if (juce::SystemStats::getEnvironmentVariable ("ZYL_WRITE_REFERENCE", {}) == "1")
        file.replaceWithText (generated, false, false, "\n");
    else
        EXPECT_EQ (committed, generated) << "regenerate: make reference";
}

/** The type names of Max's reference pages for the types attributes are declared with. */
inline juce::String referenceType (const juce::String& declared)
{
    return declared == "long" ? juce::String ("int") : declared == "float32" ? juce::String ("float") : declared;
}

/** A view attribute's property row, else the message of the same name, says what the attribute is. */
inline juce::String attributeDescription (const ZylEditorAttribute& attribute)
{
    if (attribute.ofView)
        if (const ViewProperty* row = ViewProperties::findAttribute (attribute.name))
            return row->description;
    for (const ZylEditorMessage& message : zyleditor_messages())
        if (juce::String (message.selector) == attribute.name)
            return message.description;
    return attribute.description;
}

/** The documents' tests: a box of the loaded external gives the attributes' defaults. */
struct ReferenceDocument : HostFixture
{
};

/** A row's keyword, then its sub-keyword when it has one. */
inline juce::String keywordOf (const ViewProperty& row)
{
    return juce::String (row.keyword) + (*row.sub != 0 ? " " + juce::String (row.sub) : "");
}
} // namespace hosttest
