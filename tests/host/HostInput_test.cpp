// The host's modifier words and key codes as JUCE's.
#include "host/VopaEditorContainer.h"

#include <gtest/gtest.h>

// Checks two conversions against tables of pairs: modifier words to JUCE flags, and host key codes
// to JUCE key codes.
TEST (HostInput, ModifierWordsBecomeJuceFlags)
{
    // Bits are translated one by one and joined: 9 is 1 | 8 and gives 8 | 4 = 12. 0x80 gives two
    // flags, so 0x82 becomes 0x22 | 1. Bits from 0x100 up are dropped, so -1 ends as 0xff does.
    const std::pair<long, int> cases[] = {
        { 0, 0 },       { 1, 8 },       { 2, 1 },          { 4, 2 },    { 8, 4 },    { 9, 12 },
        { 0x10, 0x10 }, { 0x20, 0x20 }, { 0x40, 0x40 },    { 0x80, 0x22 }, { 0x82, 0x23 },
        { 0xff, 0x7f }, { 0x100, 0 },   { 0x200 | 2, 1 },  { -1, 0x7f },
    };
    for (auto [host, juceFlags] : cases)
        EXPECT_EQ (VopaEditorContainer::getJuceModifiersFromMaxModifiers (host).getRawFlags(), juceFlags) << host;
}

TEST (HostInput, NegativeKeyCodesBecomeJuceKeys)
{
    using K = juce::KeyPress;
    // The ends of the longer runs are sampled: -17 to -32 are F1 to F16, -33 to -42 the pad's
    // digits.
    const std::pair<long, int> cases[] = {
        { -2, K::spaceKey },         { -3, K::escapeKey },         { -4, K::returnKey },     { -5, K::tabKey },
        { -6, K::deleteKey },        { -7, K::backspaceKey },      { -8, K::insertKey },     { -9, K::upKey },
        { -10, K::downKey },         { -11, K::leftKey },          { -12, K::rightKey },     { -13, K::pageUpKey },
        { -14, K::pageDownKey },     { -15, K::homeKey },          { -16, K::endKey },       { -17, K::F1Key },
        { -24, K::F8Key },           { -32, K::F16Key },           { -33, K::numberPad0 },   { -42, K::numberPad9 },
        { -43, K::numberPadAdd },    { -46, K::numberPadDivide },  { -49, K::numberPadEquals },
        { -50, K::numberPadDelete }, { -51, K::playKey },          { -54, K::rewindKey },
    };
    for (auto [host, key] : cases)
        EXPECT_EQ (VopaEditorContainer::getJuceKeyCodeFromMaxKeyCode (host), key) << host;
    // -1 and -55 lie just outside the mapped codes; 1L << 40 must come back uncut.
    for (long unchanged : { 65L, -1L, 0L, -55L, -100000L, 1L << 40 })
        EXPECT_EQ (VopaEditorContainer::getJuceKeyCodeFromMaxKeyCode (unchanged), unchanged);
}
