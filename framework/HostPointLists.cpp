/*
 * Filters a host's delete list down to indices that are safe to remove one by one.
 */
#include "framework/HostPointLists.h"

#include <algorithm>
#include <functional>

std::vector<int> HostPointLists::deletions (int n, const EditorAtom* atoms, int count)
{
    std::vector<int> indices;
    for (int i = 0; i < n; ++i)
        if (atoms[i].type == EditorAtom::type_integer && atoms[i].integer >= 0 && atoms[i].integer < count)
            indices.push_back ((int) atoms[i].integer);
    std::sort (indices.begin(), indices.end(), std::greater<int>());
    // Sorting has put repeats side by side: 2, 5, 2 becomes 5, 2.
    indices.erase (std::unique (indices.begin(), indices.end()), indices.end());
    return indices;
}
