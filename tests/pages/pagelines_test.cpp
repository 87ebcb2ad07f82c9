// Every word-wrapping label of the pages breaks its lines where the Linux program breaks them, word for
// word: on Linux, and on Windows both off screen and on the real Windows platform with the font engine and
// hinting the program chooses for itself (the same test program, run again there by CTest).

#include "readingwindow.h"

#include "label.h"

#include <QStringList>

#include <vector>

namespace {

struct LinesCase
{
    const char *name;
    const char *button;
    std::vector<const char *> lines;
};

void PrintTo(const LinesCase &c, std::ostream *out)
{
    *out << c.name;
}

class LabelLines : public ReadingWindow, public ::testing::WithParamInterface<LinesCase>
{
};

TEST_P(LabelLines, BreakWhereTheLinuxProgramBreaksThem)
{
    platform::PageBox *page = open(GetParam().button);
    const auto *label = find<platform::Label>(page, GetParam().name);
    ASSERT_NE(label, nullptr);
    QStringList expected;
    for (const char *line : GetParam().lines)
        expected << QString::fromUtf8(line);
    EXPECT_EQ(label->lines(), expected) << "lines: «" << label->lines().join(QStringLiteral("» «")).toStdString()
                                        << "»";
}

INSTANTIATE_TEST_SUITE_P(
    Pages, LabelLines,
    ::testing::Values(
        LinesCase{"Label5",
                  "Btn_teor",
                  {"проверить  основные  закономерности  последовательного и  параллельного",
                   "соединений  проводников  (резисторов),  а  также  справедливость  формул  для",
                   "определения  эквивалентного  сопротивления"}},
        LinesCase{"Label6",
                  "Btn_teor",
                  {"источник  тока,  резисторы,  амперметр,  вольтметр,  реостат,  соединительные",
                   "провода, ключ"}},
        LinesCase{"Label8", "Btn_teor", {"1.  При последовательном соединении проводников"}},
        LinesCase{"Label30", "Btn_teor", {"2.  При параллельном соединении проводников"}},
        LinesCase{"Label44", "Btn_vopr", {"1.  Какое соединение потребителей называют", "последовательным?"}},
        LinesCase{"Label25",
                  "Btn_vopr",
                  {"2.  Какие главные закономерности выполняются при", "последовательном соединении потребителей?"}},
        LinesCase{"Label26",
                  "Btn_vopr",
                  {" 3.  Каково соотношение напряжений на концах", "проводников, соединенных параллельно?"}},
        LinesCase{"Label29",
                  "Btn_vopr",
                  {"4.  Проводники сопротивлением 2 Ом, 4 Ом и 6 Ом", "соединены последовательно и включены в сеть",
                   "напряжением 36 В. Какова сила тока в проводниках?"}},
        LinesCase{"Label7",
                  "Btn_exp1",
                  {"Измерьте  силу  тока  и  напряжение в каждом",
                   "эксперименте. Результаты  измерений  запишите  в  таблицы"}}),
    [](const ::testing::TestParamInfo<LinesCase> &info) { return std::string(info.param.name); });

} // namespace
