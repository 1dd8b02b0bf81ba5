#pragma once
// The toolbar's icons: the six tools and the fourteen interfaces.
#include <string>

/** Writes every icon as NAME.png and, where the icon has a vertical variant, NAME_v.png. */
bool writeIcons (const std::string& folder);
