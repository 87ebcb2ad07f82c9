// The names a screen reader speaks for texts written with physics symbols.

#include "support/namedrows.h"

#include "spokenforms.h"

#include <gtest/gtest.h>

namespace {

using namedrows::PrintTo;

// One text as it stands on the page and the words expected for it, both in UTF-8. The name becomes
// part of the test's name, so it must be unique and made of letters, digits and underscores.
struct SpokenFormCase
{
    const char *name;
    const char *written;
    const char *spoken;
};

class SpokenForm : public ::testing::TestWithParam<SpokenFormCase>
{
};

// Compares the whole spoken text, so spaces, commas and untouched words must come through exactly
// as well as the replaced symbols.
TEST_P(SpokenForm, SaysTheSymbolsAsRussianWords)
{
    const SpokenFormCase &row = GetParam();
    EXPECT_EQ(ui::spokenForm(QString::fromUtf8(row.written)).toStdString(), std::string(row.spoken));
}

// The ohm rows cover the Russian number rule: a last digit of 2 to 4 takes «ома», as in 4 and 22,
// but 12 takes «ом» in spite of its 2, and so do 6 and 21. Digits that belong to a symbol are
// spoken as words, while a number of its own stays as written, so "1 / R1" begins with "1" and
// ends with "один". A change to one rule should be checked against the rows that combine several,
// such as Brackets and SeriesLaws.
INSTANTIATE_TEST_SUITE_P(
    Texts, SpokenForm,
    ::testing::Values(
        SpokenFormCase{"PlainWords", "амперметр", "амперметр"},
        SpokenFormCase{"WordsWithoutSymbolsKeepTheirLetters", "три лампы, соединённые последовательно",
                       "три лампы, соединённые последовательно"},
        SpokenFormCase{"CircuitButton", "резистор R1", "резистор эр один"},
        // The number before «Ом» chooses its form; a number alone stays in digits.
        SpokenFormCase{"FourOhms", "резистор R1, 4 Ом", "резистор эр один, 4 ома"},
        SpokenFormCase{"SixOhms", "резистор R2, 6 Ом", "резистор эр два, 6 ом"},
        SpokenFormCase{"TwentyOneOhms", "21 Ом", "21 ом"}, SpokenFormCase{"TwelveOhms", "12 Ом", "12 ом"},
        SpokenFormCase{"TwentyTwoOhms", "22 Ом", "22 ома"},
        // A unit letter is a unit only after a comma: elsewhere «А» and «В» are words.
        SpokenFormCase{"Current", "I1, А", "и один, ампер"},
        SpokenFormCase{"Voltage", "U4, В", "у четыре, вольт"},
        SpokenFormCase{"LetterNotAUnit", "В цепи А", "В цепи А"},
        SpokenFormCase{"Quotient", "R1 = U1 / I1, Ом", "эр один равно у один делить на и один, ом"},
        SpokenFormCase{"RussianIndex", "Rпос = R1 + R2, Ом", "эр пос равно эр один плюс эр два, ом"},
        SpokenFormCase{"Brackets", "Rпар = R1 · R2 / (R1 + R2), Ом",
                       "эр пар равно эр один умножить на эр два делить на скобка открывается эр один плюс эр "
                       "два скобка закрывается, ом"},
        SpokenFormCase{"SeriesLaws", "I = I1 = I2,  U = U1 + U2,  R = R1 + R2 + R3 + …",
                       "и равно и один равно и два, у равно у один плюс у два, эр равно эр один плюс эр два "
                       "плюс эр три плюс и так далее"},
        SpokenFormCase{"Reciprocal", "1 / R = 1 / R1", "1 делить на эр равно 1 делить на эр один"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
