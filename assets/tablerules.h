#pragma once

#include <array>

namespace assets {

// Where the rules of the two tables in the tables picture lie, in its pixels: what draws the
// picture and what tells a screen reader its cells read the same numbers. A rule "at" x covers x and
// the column after it, except for a table's closing rule, which ends on x.
inline constexpr int tableRuleWidth = 2;

// The readings: a heading row over one empty row, two columns (I and U) for each of the four
// experiments.
inline constexpr std::array<int, 9> readingsColumnRules{2, 100, 195, 290, 386, 481, 577, 672, 768};
inline constexpr std::array<int, 3> readingsRowRules{2, 37, 68};

// The resistances: six formulas over one empty row.
inline constexpr std::array<int, 7> resistancesColumnRules{1, 99, 204, 323, 448, 602, 767};
inline constexpr std::array<int, 3> resistancesRowRules{76, 166, 197};

} // namespace assets
