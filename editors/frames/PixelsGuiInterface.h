#pragma once
// The "pixels" GUI-interface record: a matrix of float cells, columns along the domain and rows up
// the value axis, with the range of its values. The library fills and owns it; the words after the
// common header are pinned at the byte level below. Every getData is followed by releaseData; single
// cells are read and written between lock and unlock.
#include "framework/VopaGuiInterface.h"

extern "C"
{
    typedef int (*vopa_pixels_getCount_fn) (void* object, void* client);
    /** The cells row after row: (row, column) at row * columns + column; null when there are none. */
    typedef void (*vopa_pixels_getData_fn) (void* object, void* client, float** values);
    typedef double (*vopa_pixels_getValue_fn) (void* object, void* client, int row, int column);
    typedef void (*vopa_pixels_setValue_fn) (void* object, void* client, int row, int column, double value);
    typedef void (*vopa_pixels_release_fn) (void* object, void* client);
    typedef double (*vopa_pixels_getBound_fn) (void* object, void* client);

    struct _vopa_guiInterfacePixels
    {
        _vopa_guiInterface header;
        vopa_pixels_getCount_fn getColumnCount;
        vopa_pixels_getCount_fn getRowCount;
        vopa_pixels_getData_fn getData;
        vopa_pixels_getValue_fn getValue;
        vopa_pixels_setValue_fn setValue;
        vopa_pixels_release_fn releaseData;
        vopa_pixels_getBound_fn getMaxValue;
        vopa_pixels_getBound_fn getMinValue;
    };
}

static_assert (offsetof (_vopa_guiInterfacePixels, getColumnCount) == 80, "pixels record layout");
static_assert (offsetof (_vopa_guiInterfacePixels, getRowCount) == 88, "pixels record layout");
static_assert (offsetof (_vopa_guiInterfacePixels, getData) == 96, "pixels record layout");
static_assert (offsetof (_vopa_guiInterfacePixels, getValue) == 104, "pixels record layout");
static_assert (offsetof (_vopa_guiInterfacePixels, setValue) == 112, "pixels record layout");
static_assert (offsetof (_vopa_guiInterfacePixels, releaseData) == 120, "pixels record layout");
static_assert (offsetof (_vopa_guiInterfacePixels, getMaxValue) == 128, "pixels record layout");
static_assert (offsetof (_vopa_guiInterfacePixels, getMinValue) == 136, "pixels record layout");
