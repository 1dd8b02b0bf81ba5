#pragma once
// For the benchmarks of views that read large objects in the background: the message thread's own
// processor time of a step, and the wait until what the box's view reads in the background lands.
#include "MedianTime.h"
#include "container/EditorContainer.h"
#include "host/VopaEditorContainer.h"
#include "host/ZylEditor.h"

#include "ext.h"
#include "maxhost.h"

#include <ctime>

/** The message thread's processor time of a pass, in milliseconds: what the pass stops the box for,
    whatever the threads it started take on other cores. */
template <typename Pass>
double messageThreadMilliseconds (Pass&& pass)
{
    timespec start {}, end {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &start);
    pass();
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &end);
    return (double) (end.tv_sec - start.tv_sec) * 1000.0 + (double) (end.tv_nsec - start.tv_nsec) / 1.0e6;
}

/** Until the box's first view, a View, is no longer reading (`reading`) in the background, then the
    box painted: milliseconds. */
template <typename View>
double settleBackgroundReads (t_object* box, bool (View::*reading)() const)
{
    return millisecondsPerPass (
        [&]
        {
            auto* view = dynamic_cast<View*> (reinterpret_cast<zyleditor*> (box)->container->getContainer()->getView (0));
            if (view == nullptr || ! (view->*reading)())
                return;
            while ((view->*reading)())
                juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
            maxhost_drain();
            maxhost_box_paint (box);
        },
        1);
}
