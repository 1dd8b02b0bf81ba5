// The two primitives that change a text field's text, insert and remove, acting at once or through the
// undo manager, and the operations that keep the section list tidy.
#include "chrome/EditorTextField.h"

#include "chrome/TextEditorInsertAction.h"
#include "chrome/TextEditorRemoveAction.h"

// The walk keeps i as the text index where section s starts and j as the index just after it. With
// sections of 5 and 4 characters and index 7, the second section spans 5 to 9 and is split at 2.
// An index on a boundary needs no split, and the new sections then go before the section that
// starts there.
void EditorTextField::insertSectionsAt (int index, TextSectionList newSections)
{
    int i = 0;

    for (size_t s = 0; s < sections.size(); ++s)
    {
        const int j = i + sections[s]->getTotalLength();

        if (index == i)
        {
            sections.insert (sections.begin() + (long) s, std::make_move_iterator (newSections.begin()),
                             std::make_move_iterator (newSections.end()));
            return;
        }

        if (index > i && index < j)
        {
            // The split leaves the head at s and puts the tail at s + 1, so inserting at s + 1
            // lands between the two. The positions are worked out after the split because it
            // changes the vector.
            splitSection ((int) s, index - i);
            sections.insert (sections.begin() + (long) s + 1, std::make_move_iterator (newSections.begin()),
                             std::make_move_iterator (newSections.end()));
            return;
        }

        i = j;
    }

    // An index past the end places nothing.
    if (index == i)
        sections.insert (sections.end(), std::make_move_iterator (newSections.begin()),
                         std::make_move_iterator (newSections.end()));
}

void EditorTextField::insert (const juce::String& text, int index, const juce::Font& font, const juce::Colour& textColour,
                              juce::UndoManager* um, int caretPositionToMoveTo)
{
    if (text.isEmpty())
        return;

    // The undoable route only records the edit and the present caret position in an action and
    // hands it to the undo manager. The text itself is changed below, which is reached only with a
    // null um.
    if (um != nullptr)
    {
        um->perform (new TextEditorInsertAction (*this, text, index, caretPosition, caretPositionToMoveTo, font, textColour));
        return;
    }

    // Repainted before and after the change, since the text from index onwards may take up a
    // different area in each layout.
    repaintText (index, -1);

    TextSectionList newSections;
    newSections.push_back (std::make_unique<UniformTextSection> (text, font, textColour));
    insertSectionsAt (index, std::move (newSections));

    coalesceSimilarSections();
    // -1 marks the cached length as out of date. This comes before the caret is moved, so that
    // nothing later relies on the old count.
    totalNumChars = -1;
    moveCursorTo (caretPositionToMoveTo, false);
    repaintText (index, -1);
}

void EditorTextField::remove (int start, int end, juce::UndoManager* um, int caretPositionToMoveTo)
{
    if (end <= start)
        return;

    // Cut the sections at both ends of the range, so that it covers whole sections.
    int i = 0;
    // A split does not advance s, so the shortened section is looked at again. Removing 3 to 6
    // from one section of 10 first gives lengths 3 and 7, then 3, 3 and 4, and the loop stops at
    // the last one because it ends after 6.
    for (size_t s = 0; s < sections.size();)
    {
        const int j = i + sections[s]->getTotalLength();

        if (start > i && start < j)
            splitSection ((int) s, start - i);
        else if (end > i && end < j)
            splitSection ((int) s, end - i);
        else if (j > end)
            break;
        else
        {
            i = j;
            ++s;
        }
    }

    if (um != nullptr)
    {
        // The action is given copies of whole sections rather than plain text, so each removed
        // piece keeps its own font and colour.
        TextSectionList removed;
        i = 0;
        for (const auto& section : sections)
        {
            const int j = i + section->getTotalLength();
            if (i >= start && j <= end)
                removed.push_back (std::make_unique<UniformTextSection> (*section));
            i = j;
        }

        um->perform (new TextEditorRemoveAction (*this, start, end, caretPosition, caretPositionToMoveTo, std::move (removed)));
        return;
    }

    // Erasing pulls later text forward, so i stays put and the end of the range shrinks instead.
    // For 3 to 6 in sections of 3, 3 and 4, the middle one goes, remainingEnd drops to 3 and the
    // loop ends.
    int remainingEnd = end;
    i = 0;
    for (size_t s = 0; s < sections.size() && remainingEnd > start;)
    {
        const int j = i + sections[s]->getTotalLength();

        if (i >= start && j <= remainingEnd)
        {
            sections.erase (sections.begin() + (long) s);
            remainingEnd -= j - i;
        }
        else
        {
            i = j;
            ++s;
        }
    }

    coalesceSimilarSections();
    totalNumChars = -1;
    moveCursorTo (caretPositionToMoveTo, false);
    repaintText (start, -1);
}

// Works on copies, so the caller's list stays intact and can be used again. Unlike insert, it
// neither moves the caret nor repaints.
void EditorTextField::reinsert (int index, const TextSectionList& sectionsToInsert)
{
    TextSectionList copies;
    for (const auto& section : sectionsToInsert)
        copies.push_back (std::make_unique<UniformTextSection> (*section));

    insertSectionsAt (index, std::move (copies));
    coalesceSimilarSections();
    totalNumChars = -1;
}

// charIndex counts from the start of the section, not of the text. Callers pass a value strictly
// inside the section, so neither part is empty.
void EditorTextField::splitSection (int sectionIndex, int charIndex)
{
    auto tail = sections[(size_t) sectionIndex]->split (charIndex);
    sections.insert (sections.begin() + sectionIndex + 1, std::move (tail));
}

void EditorTextField::coalesceSimilarSections()
{
    for (size_t s = 0; s + 1 < sections.size();)
    {
        auto& here = *sections[s];
        auto& following = *sections[s + 1];

        // After a merge s stays where it is, so a whole run of alike sections folds into the
        // first. The append must come before the erase, which destroys the section that following
        // refers to.
        if (here.font == following.font && here.colour == following.colour)
        {
            here.append (following);
            sections.erase (sections.begin() + (long) s + 1);
        }
        else
        {
            ++s;
        }
    }
}

void EditorTextField::clearInternal (juce::UndoManager* um)
{
    // On an empty text the range is empty and remove returns without recording an action.
    remove (0, getTotalNumChars(), um, caretPosition);
}

void EditorTextField::newTransaction()
{
    lastTransactionTime = millisecondCounter();
    undoManager.beginNewTransaction();
}

void EditorTextField::doUndoRedo (bool isRedo)
{
    // When there is nothing to undo or redo the call returns false, and no text change is
    // announced.
    if (isRedo ? undoManager.redo() : undoManager.undo())
    {
        scrollToMakeSureCursorIsVisible();
        repaint();
        textChanged();
    }
}
