#include "host/PendingChange.h"

namespace
{
int weightOf (int kind)
{
    switch (kind)
    {
        case VopaTypes::change_append: return 1;
        case VopaTypes::change_other: return 2;
        case VopaTypes::change_move: return 3;
        case VopaTypes::change_add: return 4;
        case VopaTypes::change_remove: return 5;
        case VopaTypes::change_replace: return 6;
        default: return 0;
    }
}
} // namespace

int PendingChange::merged (int recorded, int incoming)
{
    return weightOf (incoming) > weightOf (recorded) ? incoming : recorded;
}

void PendingChange::record (std::atomic<int>& pending, int kind)
{
    int recorded = pending.load();
    while (! pending.compare_exchange_weak (recorded, merged (recorded, kind)))
    {
    }
}
