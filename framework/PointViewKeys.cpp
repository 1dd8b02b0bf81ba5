/*
 * Turns letter keys into selection and clipboard requests. The view supplies the selection's
 * bounds and its container the listener that carries the requests out, while the three callbacks
 * leave selecting and counting points to the caller. A key can be taken without anything being
 * done, for instance when there is no listener.
 */
#include "framework/PointViewKeys.h"

#include "framework/VopaEditor.h"

namespace
{
// The host's modifier bits, as the editors read them.
constexpr int shiftBit = 1, altBit = 4, commandBit = 8;
} // namespace

bool PointViewKeys::letterPressed (VopaEditor& view, const juce::KeyPress& key, const std::function<void()>& selectAll,
                                   const std::function<int()>& pointCount, const std::function<void()>& afterPaste)
{
    const int flags = key.getModifiers().getRawFlags();
    const bool command = (flags & commandBit) != 0, shift = (flags & shiftBit) != 0, alt = (flags & altBit) != 0;
    // Lower-casing the key code lets one case label serve both forms of a letter.
    const auto letter = juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) key.getKeyCode());
    // The container is used before the key is looked at, so the view must have one even for keys
    // that are not taken.
    auto* host = view.container->getVopaListener();
    // An inner editor asks with the index of the view it is shown in.
    const int index = view.container->getIndexOfView (view.getOutermostEditor());

    switch (letter)
    {
        case 'a':
            if (command)
                selectAll();
            return true;
        case 'c':
        case 'x':
            if (command && host != nullptr)
            {
                const auto bounds = view.getSelectionBounds();
                host->copyFromView (index, bounds.getX(), bounds.getWidth(), letter == 'x');
            }
            return true;
        case 'v':
            if (command && host != nullptr)
            {
                // Counted before the request, since the comparison below needs the old number: 5
                // points becoming 8 calls afterPaste, but 0 becoming 5, or 5 replaced by 5, does
                // not.
                const int before = pointCount();
                const auto bounds = view.getSelectionBounds();
                host->pasteToView (index, bounds.getX(), bounds.getWidth(), shift);
                const int after = pointCount();
                if (before != 0 && after != before && after > 0)
                    afterPaste();
            }
            return true;
        case 'b':
            if (command && alt && host != nullptr)
                host->pasteAddBuffer();
            return true;
        case 't':
            if (command && alt && host != nullptr)
                host->pasteAddTrack();
            return true;
        default:
            return false;
    }
}
