// The table of view properties against the surfaces it drives: its keys, the view attributes the
// class declares, and a value given through the message, the attribute or the configuration text
// read back alike through "getview" and the attribute.
#include "host/PropertyView.h"

#include "framework/ViewProperty.h"

#include <set>

using namespace hosttest;

// Set insertion reports a duplicate through its second result, so two rows with the same keyword
// and sub-keyword fail here, as do two rows with the same attribute name. A row without a
// sub-keyword gets a key ending in a space, which keeps it apart from its sub-keyword rows.
TEST (ViewPropertyTable, EveryKeyAndAttributeNamesOneRow)
{
    std::set<std::string> keys, attributes;
    for (const auto& row : ViewProperties::all())
    {
        EXPECT_TRUE (keys.insert (std::string (row.keyword) + " " + row.sub).second) << row.keyword << " " << row.sub;
        if (row.hasAttribute())
        {
            EXPECT_TRUE (attributes.insert (row.attributeName().toStdString()).second) << row.keyword;
        }
        // A form a surface reads must reach the row itself, not another.
        bool sub = false;
        // A row with a sub-keyword is looked up by a value holding just that word, any other by an
        // empty value. The result is compared by address, so reaching a different row with equal
        // contents still fails.
        const ViewValue form = *row.sub != 0 ? ViewValue { ViewItem::word (row.sub) } : ViewValue();
        EXPECT_EQ (ViewProperties::findForm (row.keyword, form, sub), &row) << row.keyword << " " << row.sub;
    }
}

// The two sets of names are compared whole, so a row whose attribute is not declared fails as
// surely as a declared view attribute that has no row.
TEST (ViewPropertyTable, RowsAndDeclaredViewAttributesAgree)
{
    std::set<std::string> declared;
    for (const auto& attribute : zyleditor_attributes())
        if (attribute.ofView)
            declared.insert (attribute.name);

    std::set<std::string> rows;
    for (const auto& row : ViewProperties::all())
        if (row.hasAttribute())
        {
            rows.insert (row.attributeName().toStdString());
            EXPECT_NE (row.attributeValue, nullptr) << row.keyword;
            // An attribute needs a way in: a setter shared with the message, one of its own, or an
            // intake handled by the host.
            EXPECT_TRUE (row.set != nullptr || row.attributeSet != nullptr || row.intake == ViewProperty::Intake::host)
                << row.keyword;
        }
    EXPECT_EQ (rows, declared);
}

struct HostViewPropertyTable : HostFixture
{
    // Returns the one line the message produced. Any other number of lines becomes text such as
    // "(0 lines)", so silence and surplus answers can be compared like normal ones. The log is
    // cleared first to keep earlier output out of the count.
    std::string line (zyleditor* x, const char* selector, std::vector<t_atom> atoms)
    {
        lines().clear();
        send (x, selector, std::move (atoms));
        return lines().size() == 1 ? lines()[0] : "(" + std::to_string (lines().size()) + " lines)";
    }

    // The zero count and null pointer ask Max to allocate the atoms, which the caller then owns.
    // The text is built before they are freed.
    std::string attribute (zyleditor* x, const char* name)
    {
        long argc = 0;
        t_atom* argv = nullptr;
        object_attr_getvalueof (&x->header.box.b_ob, gensym (name), &argc, &argv);
        std::string text = atomsText (argc, argv);
        sysmem_freeptr (argv);
        return text;
    }
};

TEST_F (HostViewPropertyTable, AValueGivenThroughEachSurfaceReadsBackAlike)
{
    struct Case
    {
        // The first atom also names the property in the "getview" query, and for header and grid
        // the second atom is its sub-keyword.
        std::vector<t_atom> message;   // after "view 0"
        const char* attributeName;
        std::vector<t_atom> attributeValue;
        const char* config;            // null: no configuration-text form
        const char* getview;           // "": getview gives no answer
        const char* attributeAnswer;
    };
    // The surfaces may write one value differently: red is 255 0 0 in the message but 1. 0. 0. 1.
    // in the attribute, and the visible header rows answer 1 to "getview" but 2 as an attribute.
    const Case cases[] = {
        { { symAtom ("fgcolor"), longAtom (255), longAtom (0), longAtom (0) }, "view_fgcolor",
          { floatAtom (1), floatAtom (0), floatAtom (0), floatAtom (1) }, "fgcolor 255 0 0 1",
          "out view 0 fgcolor 255 0 0", "1. 0. 0. 1." },
        { { symAtom ("bounds"), longAtom (2), longAtom (8) }, "view_bounds", { floatAtom (2), floatAtom (8) },
          "bounds 2 8", "out view 0 bounds 2. 8.", "2. 8." },
        { { symAtom ("shape"), symAtom ("steps") }, "view_shape", { symAtom ("steps") }, "shape steps",
          "out view 0 shape steps", "steps" },
        { { symAtom ("header"), symAtom ("visible"), symAtom ("rows") }, "view_header_visible",
          { longAtom (VopaTypes::header_rows) }, "header visible rows", "out view 0 header visible 1", "2" },
        { { symAtom ("grid"), symAtom ("color"), longAtom (0), longAtom (0), longAtom (255) }, "view_grid_color",
          { floatAtom (0), floatAtom (0), floatAtom (1), floatAtom (1) }, "grid color 0 0 255 1",
          "out view 0 grid color 0 0 255 1.", "0. 0. 1. 1." },
        { { symAtom ("colormode"), symAtom ("rainbow") }, "view_colormode", { symAtom ("rainbow") },
          "colormode rainbow", "out view 0 colormode rainbow", "rainbow" },
        { { symAtom ("paramcols"), symAtom ("x"), longAtom (3) }, "view_paramcols", { symAtom ("x"), longAtom (3) },
          "paramcols x 3", "out view 0 paramcols x 3", "x 3" },
        { { symAtom ("header"), symAtom ("fontstyle"), symAtom ("bold") }, "view_header_fontstyle",
          { longAtom (juce::Font::bold) }, "header fontstyle bold", "", "1" },
        { { symAtom ("autobounds"), longAtom (3) }, "view_autobounds", { longAtom (3) }, "autobounds 3",
          "out view 0 autobounds 3", "3" },
        { { symAtom ("thickness"), longAtom (3) }, "view_thickness", { longAtom (3) }, nullptr, "", "3" },
        { { symAtom ("fontsize"), longAtom (14) }, "view_fontsize", { longAtom (14) }, nullptr,
          "out view 0 fontsize 14", "14" },
    };
    enum Surface { message, attributeSurface, configText };
    for (const Case& k : cases)
        for (Surface surface : { message, attributeSurface, configText })
        {
            if (surface == configText && k.config == nullptr)
                continue;
            SCOPED_TRACE (std::string (k.attributeName) + " through surface " + std::to_string (surface));
            // Each surface gets a new box and view, so a value left by the previous surface cannot
            // make this one pass.
            zyleditor* x = makeBox ({ longAtom (0), longAtom (0), longAtom (300), longAtom (150) });
            auto* v = show<PropertyView> (x, makeObject());
            if (surface == message)
            {
                // The leading 0 addresses the view just shown.
                std::vector<t_atom> atoms { longAtom (0) };
                atoms.insert (atoms.end(), k.message.begin(), k.message.end());
                send (x, "view", atoms);
            }
            else if (surface == attributeSurface)
            {
                // The cases are const and the attribute call takes a mutable atom pointer, hence
                // the copy.
                auto atoms = k.attributeValue;
                object_attr_setvalueof (&x->header.box.b_ob, gensym (k.attributeName), (long) atoms.size(), atoms.data());
            }
            else
                v->setConfigByString (k.config);
            // send drains for itself, but the other two branches do not, so anything they deferred
            // must run before the value is read back.
            drain();
            const bool answers = *k.getview != 0;
            // For example, the grid colour is asked for as "getview 0 grid color", but the
            // parameter columns as "getview 0 paramcols", without the "x" that follows in the
            // message.
            std::vector<t_atom> query { longAtom (0), k.message[0] };
            if (k.message[0].a_w.w_sym == gensym ("header") || k.message[0].a_w.w_sym == gensym ("grid"))
                query.push_back (k.message[1]);
            EXPECT_EQ (line (x, "getview", query), answers ? std::string (k.getview) : "(0 lines)");
            EXPECT_EQ (attribute (x, k.attributeName), k.attributeAnswer);
        }
}
