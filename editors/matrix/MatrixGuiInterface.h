#pragma once
// The record of a table: the "matrix" interface (and every name that contains it), and the "summary",
// "info", buffers-summary and buffers-info interfaces, which share its layout word for word. The
// editor never tests the name: what a table allows is the record's own answer.
#include "framework/VopaGuiInterface.h"

extern "C"
{
    struct _vopaGuiInterfaceMatrix
    {
        _vopa_guiInterface header;
        /** Called once, when the editor is made. allFloat non-zero: typed input is always a float;
            firstRowNumber: the number on the header of row 0. */
        void (*getProperties) (void* object, void* client, int* allFloat, int* firstRowNumber);
        int (*getRowCount) (void* object, void* client);
        int (*getColumnCount) (void* object, void* client);
        /** The cell's type (0 float, 1 integer, 2 text, 3 object, 4 nothing) and its value. *text
            addresses a 256-byte buffer of the caller's, which the record fills, or which it replaces
            by a pointer to its own text. */
        int (*getCell) (void* object, void* client, int row, int column, double* floatValue, int* intValue, char** text);
        void (*setCellFloat) (void* object, void* client, int row, int column, double value);
        void (*setCellInt) (void* object, void* client, int row, int column, int value);
        void (*setCellText) (void* object, void* client, int row, int column, const char* text);
        /** The object a cell holds, the record to show it with and its name (*name addresses a
            1024-byte buffer of the caller's, as *text does for getCell). Nothing opens when either
            pointer stays null. */
        void (*getCellObject) (void* object, void* client, int row, int column, void** cellObject,
                               void** cellInterface, char** name);
        /** The editor on a cell's object has closed. */
        void (*releaseCellObject) (void* object, void* client, void* cellObject);
        /** Null when the column has no name. */
        const char* (*getColumnName) (void* object, void* client, int column);
        /** Called once, when the editor is made. */
        void (*getRowEditing) (void* object, void* client, int* rowsEditable, int* appendOnly);
        /** A new row before the given one (the row count: after the last); non-zero when inserted. */
        int (*insertRow) (void* object, void* client, int before);
        void (*removeRow) (void* object, void* client, int row);
    };

    struct _vopaGuiInterfaceSummary : _vopaGuiInterfaceMatrix {};
    struct _vopaGuiInterfaceInfo : _vopaGuiInterfaceMatrix {};
    struct _vopaGuiInterfaceBuffersSummary : _vopaGuiInterfaceMatrix {};
    struct _vopaGuiInterfaceBuffersInfo : _vopaGuiInterfaceMatrix {};
}

static_assert (offsetof (_vopaGuiInterfaceMatrix, getProperties) == 80, "matrix record layout");
static_assert (offsetof (_vopaGuiInterfaceMatrix, getCell) == 104, "matrix record layout");
static_assert (offsetof (_vopaGuiInterfaceMatrix, setCellText) == 128, "matrix record layout");
static_assert (offsetof (_vopaGuiInterfaceMatrix, getCellObject) == 136, "matrix record layout");
static_assert (offsetof (_vopaGuiInterfaceMatrix, getColumnName) == 152, "matrix record layout");
static_assert (offsetof (_vopaGuiInterfaceMatrix, removeRow) == 176, "matrix record layout");
static_assert (sizeof (_vopaGuiInterfaceSummary) == sizeof (_vopaGuiInterfaceMatrix), "the same layout");
