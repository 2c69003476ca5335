#pragma once

#include "framework/Text.h"
#include "load/FieldEscape.h"

#include <vector>

// A list of boards' values, one row a board, as a CSV file holds it: a
// header that names the columns, then the rows. Fields are separated by
// commas; a field in double quotes may hold commas, line breaks and doubled
// quotes. Lines end in LF or CR LF; a UTF-8 byte order mark is passed over.
struct TRowList {
    std::vector<Text> Columns;
    std::vector<std::vector<Text>> Rows; // each as many fields as Columns

    // The bytes of the column's longest value, escaped as escape says.
    size_t Longest(size_t column, TFieldEscape escape = TFieldEscape::AsWritten) const;
};

// Raises "Error: Cannot read the list FILE" with the cause: a row with
// another number of fields than the header (its line named), a quote left
// open, a column named twice or without a name, a header alone.
TRowList ParseRowList(const Text& bytes, const Text& fileName);

// The file's rows; raises as the parse does, or "Cannot open file FILE".
TRowList ReadRowList(const Text& fileName);
