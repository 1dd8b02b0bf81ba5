// Tables of the zyl stand-in: the "matrix" record (also the layout of "summary" and "info"), which
// the mat and dict classes answer from their typed cells, the fmat from its samples and the
// sequences and tracks of markers from their markers; and the "summary" and "info" records, read-only
// tables of properties of mat, dict and fmat objects.
#pragma once

#include "qor.h"
#include "zyl_script.h"

#include <cstddef>

extern "C" {

// Every word takes the object and the client first. getCell writes a text into the caller's
// 256-byte buffer when it fits, else points the caller's pointer at storage that stays valid while
// the caller holds the record's lock; getCellObject does the same with a 1024-byte buffer for the
// name, and takes a reference on the cell's object that releaseCellObject gives back.
typedef struct qor_gui_interface_matrix {
    qor_gui_interface_header header;
    void (*getProperties)(void* object, void* client, int* allFloat, int* firstRowNumber);
    int (*getRowCount)(void* object, void* client);
    int (*getColumnCount)(void* object, void* client);
    int (*getCell)(void* object, void* client, int row, int column, double* number, int* integer, char** text);
    void (*setCellFloat)(void* object, void* client, int row, int column, double value);
    void (*setCellInt)(void* object, void* client, int row, int column, int value);
    void (*setCellText)(void* object, void* client, int row, int column, const char* text);
    void (*getCellObject)(void* object, void* client, int row, int column, void** cellObject, void** cellInterface,
                          char** name);
    void (*releaseCellObject)(void* object, void* client, void* cellObject);
    const char* (*getColumnName)(void* object, void* client, int column);
    void (*getRowEditing)(void* object, void* client, int* rowsEditable, int* appendOnly);
    int (*insertRow)(void* object, void* client, int before);
    void (*removeRow)(void* object, void* client, int row);
} qor_gui_interface_matrix;

}  // extern "C"

static_assert(offsetof(qor_gui_interface_matrix, getProperties) == 80, "matrix record layout");
static_assert(offsetof(qor_gui_interface_matrix, getCell) == 104, "matrix record layout");
static_assert(offsetof(qor_gui_interface_matrix, getCellObject) == 136, "matrix record layout");
static_assert(offsetof(qor_gui_interface_matrix, removeRow) == 176, "matrix record layout");

namespace zyl {

// A record with every word of the matrix layout set to one that answers an empty, read-only table.
qor_gui_interface_matrix emptyMatrixRecord(const char* name);

// The mat and dict classes with their records and script operations, and the fmat's "matrix",
// "summary" and "info" records. Call once from the library's initialisation, after the classes exist
// and before the fmat's other records are registered, so that its default comes first.
void initTables(const ZylScriptOps& common);

}  // namespace zyl
