/*
 * Turns table cells into the outputs an editor record fills, into printed text, and out of script
 * atoms. A cell is first viewed, its text pointing into the cell or at its object's name, and the
 * view is then written to whichever outputs the caller gave. Storing a new value sets the old
 * object aside in a list, so that giving its reference back is a separate, later step.
 */
#include "zyl_cells.h"

#include "zyl.h"

#include <cstdio>
#include <cstring>

namespace zyl {

CellView viewOf(const Cell& cell)
{
    CellView view;
    view.type = cell.type;
    view.number = cell.number;
    view.integer = cell.integer;
    if (cell.type == cellText)
        view.text = cell.text.c_str();
    else if (cell.type == cellObject)
        view.text = objectName(cell.object);
    return view;
}

void writeText(const char* source, char** target, size_t size)
{
    if (!target)
        return;
    if (!source)
        source = "";
    const size_t length = std::strlen(source);
    // The NUL needs a byte as well: with a size of 256, a text of 255 characters is copied and one
    // of 256 is pointed at.
    if (*target && length < size)
        std::memcpy(*target, source, length + 1);
    else
        *target = const_cast<char*>(source);
}

int writeCell(const CellView& cell, double* number, int* integer, char** text)
{
    switch (cell.type) {
    case cellFloat:
        if (number)
            *number = cell.number;
        break;
    case cellInt:
        if (integer)
            *integer = cell.integer;
        break;
    case cellText:
    case cellObject:
        writeText(cell.text, text, 256);
        break;
    default:
        return cellEmpty;
    }
    return cell.type;
}

const char* objectName(qor_object* object)
{
    if (!object)
        return "";
    return object->name ? object->name : qor_object_get_id(object);
}

std::string numberText(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.7g", value);
    return buffer;
}

std::string cellPrintText(const Cell& cell)
{
    switch (cell.type) {
    case cellFloat: return scriptNumberText(cell.number);
    case cellInt: return std::to_string(cell.integer);
    case cellText: return "\"" + cell.text + "\"";
    case cellObject: return std::string("<") + (cell.object && cell.object->name ? cell.object->name : "?") + ">";
    default: return "-";
    }
}

Cell cellFromAtom(const t_atom& atom)
{
    Cell cell;
    // An integer outside the int range, such as 3000000000, fails this test and becomes a float
    // cell below instead of being cut short.
    if (atom.a_type == A_LONG && atom.a_w.w_long >= INT32_MIN && atom.a_w.w_long <= INT32_MAX) {
        cell.type = cellInt;
        cell.integer = int(atom.a_w.w_long);
    } else if (atom.a_type == A_LONG || atom.a_type == A_FLOAT) {
        cell.type = cellFloat;
        cell.number = atom_getfloat(&atom);
    } else if (atom.a_type == A_SYM && atom.a_w.w_sym) {
        cell.type = cellText;
        cell.text = atom.a_w.w_sym->s_name;
    }
    return cell;
}

void assignCell(Cell& cell, Cell value, std::vector<qor_object*>& released)
{
    // The old object's reference passes to the list uncounted, and must be noted before the
    // assignment overwrites the pointer.
    if (cell.object)
        released.push_back(cell.object);
    cell = std::move(value);
}

void releaseAll(const std::vector<qor_object*>& objects)
{
    for (qor_object* object : objects)
        qor_object_release(object);
}

}  // namespace zyl
