// Which changes of a table's object leave every cell it kept at its row and column.
#include "editors/matrix/MatrixTableModel.h"

#include <gtest/gtest.h>

TEST (MatrixTableModel, OnlyValuesAndAppendedRowsKeepTheCellsInPlace)
{
    constexpr auto append = VopaTypes::change_append, add = VopaTypes::change_add, remove = VopaTypes::change_remove,
                   replace = VopaTypes::change_replace, other = VopaTypes::change_other, move = VopaTypes::change_move;
    struct Case
    {
        VopaTypes::change_type change;
        int rows, columns;
        bool inPlace;
    };
    // From 6 rows by 4 columns. Values written and rows appended, merged into one kind, still keep
    // every cell; a move keeps the size and not the places.
    for (auto c : { Case { other, 6, 4, true }, Case { append, 8, 4, true }, Case { other, 7, 4, true },
                    Case { move, 6, 4, false }, Case { add, 7, 4, false }, Case { remove, 5, 4, false },
                    Case { replace, 6, 4, false }, Case { other, 5, 4, false }, Case { append, 6, 5, false },
                    Case { other, 6, 3, false } })
        EXPECT_EQ (MatrixTableModel::cellsStayInPlace (c.change, 6, 4, c.rows, c.columns), c.inPlace)
            << c.change << " " << c.rows << " " << c.columns;
}
