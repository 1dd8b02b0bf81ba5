// Typed cells of the library's tables (mat and dict), and how the "matrix", "summary" and "info"
// records hand a cell to an editor: its type and value, and its text written into the caller's
// buffer when it fits, or pointed at storage that stays valid while the caller holds the record's
// lock.
#pragma once

#include "qor_internal.h"

#include <string>
#include <vector>

namespace zyl {

enum CellType { cellFloat = 0, cellInt = 1, cellText = 2, cellObject = 3, cellEmpty = 4 };

struct Cell {
    int type = cellEmpty;
    double number = 0.0;
    int integer = 0;
    std::string text;
    // An object cell holds one reference on its object.
    qor_object* object = nullptr;
};

// A cell as a record word gives it: the text is stable for as long as the caller holds the lock.
struct CellView {
    int type = cellEmpty;
    double number = 0.0;
    int integer = 0;
    const char* text = "";
};

CellView viewOf(const Cell& cell);
// What getCell answers: the type, and the value in the output of its kind.
int writeCell(const CellView& cell, double* number, int* integer, char** text);
// Copies a text into the caller's buffer of `size` bytes when it fits with its NUL, else points the
// caller's pointer at the text itself; a null buffer is always pointed.
void writeText(const char* source, char** target, size_t size);

// The name an object is shown by: its bound name, or its identifier.
const char* objectName(qor_object* object);
// "12", "1.5", "\"a b\"", "<name>" ("<?>" unnamed), "-" (empty), as the script prints a cell.
std::string cellPrintText(const Cell& cell);
// A cell from a script atom: an int, a float, or a symbol read as text.
Cell cellFromAtom(const t_atom& atom);
// The text a number takes in a text cell: "%.7g", as the table shows a float.
std::string numberText(double value);

// Puts a value into a cell; an object the cell held goes to `released`, to be given back once the
// table's lock is released.
void assignCell(Cell& cell, Cell value, std::vector<qor_object*>& released);
void releaseAll(const std::vector<qor_object*>& objects);

}  // namespace zyl
