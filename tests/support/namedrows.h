#pragma once

// How GoogleTest prints a row of a parameterised test in a failed check: by the name the row gives
// itself, where it would otherwise print the bytes of the row. A test file brings it in with
// `using namedrows::PrintTo;` in the namespace of its rows, where GoogleTest looks for it.

#include <ostream>

namespace namedrows {

// A row is named by the first of these fields it has: its name, or the control, label, button or file
// it is about. A row with none of them is left to GoogleTest.
// clang-format off
template <typename Row>
concept Named = requires(const Row &row) { row.name; } || requires(const Row &row) { row.control; } ||
                requires(const Row &row) { row.label; } || requires(const Row &row) { row.button; } ||
                requires(const Row &row) { row.file; };
// clang-format on

template <Named Row>
void PrintTo(const Row &row, std::ostream *os)
{
    if constexpr (requires { row.name; })
        *os << row.name;
    else if constexpr (requires { row.control; })
        *os << row.control;
    else if constexpr (requires { row.label; })
        *os << row.label;
    else if constexpr (requires { row.button; })
        *os << row.button;
    else
        *os << row.file;
}

} // namespace namedrows
