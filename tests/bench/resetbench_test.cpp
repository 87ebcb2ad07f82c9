#include "benchwindow.h"

#include <tuple>

// The task button puts the whole bench back as the window first showed it, whatever circuit and key
// state the pupil left and whichever page they went to meanwhile: the pictures then agree with
// KeyClosed and Resistance, and a click on the key closes it with no reading.
namespace {

constexpr std::array<const char *, 5> circuitButtons{nullptr, "SpeedButton1", "SpeedButton2", "SpeedButton3",
                                                     "SpeedButton4"};
constexpr std::array<const char *, 4> pageButtons{nullptr, "Btn_tit", "Btn_teor", "Btn_vopr"};

using ResetCase = std::tuple<const char *, bool, const char *>; // circuit button, key closed, page visited

class ResetBench : public BenchWindow, public ::testing::WithParamInterface<ResetCase>
{
protected:
    void clickButton(const char *name)
    {
        QWidget *button = form->findChild<QWidget *>(QLatin1String(name));
        clickAt(form.get(), button->geometry().center());
    }
};

TEST_P(ResetBench, TheTaskButtonShowsTheBenchAsTheWindowFirstShowedIt)
{
    const auto [circuit, keyClosed, page] = GetParam();
    const QImage first = renderPage();
    if (circuit)
        clickPage(control(circuit)->geometry().center());
    if (keyClosed) {
        clickPage(control("Img_vkl1")->geometry().center());
        ASSERT_EQ(bench().KeyClosed(), 1);
    }
    if (page)
        clickButton(page);
    clickButton("Btn_exp1");

    EXPECT_EQ(bench().KeyClosed(), 0);
    EXPECT_EQ(bench().Resistance(), 0.0L);
    EXPECT_EQ(image("Img_vkl1")->picture().image(), image("Img_k0")->picture().image());
    EXPECT_EQ(image("Img_f")->picture().image(), image("Img_f1")->picture().image());
    EXPECT_EQ(image("Img_R1")->pos(), QPoint(112, 540));
    EXPECT_EQ(image("Img_R2")->pos(), QPoint(112, 612));
    EXPECT_EQ(bench().needleAngle(bench::Meter::Ammeter), 60);
    EXPECT_EQ(bench().needleAngle(bench::Meter::Voltmeter), 60);
    EXPECT_TRUE(renderPage() == first) << "the task page differs from its first showing";

    // What the pictures say is what the key does: it closes, and with no circuit no needle moves.
    const int calls = pump.processMessagesCalls();
    clickPage(control("Img_vkl1")->geometry().center());
    EXPECT_EQ(bench().KeyClosed(), 1);
    EXPECT_EQ(image("Img_vkl1")->picture().image(), image("Img_k1")->picture().image());
    EXPECT_EQ(pump.processMessagesCalls(), calls);
    EXPECT_EQ(bench().needleAngle(bench::Meter::Voltmeter), 60);
}

std::string caseName(const ::testing::TestParamInfo<ResetCase> &info)
{
    const char *circuit = std::get<0>(info.param);
    const char *page = std::get<2>(info.param);
    return std::string(circuit ? circuit : "NoCircuit") +
           (std::get<1>(info.param) ? "_KeyClosed" : "_KeyOpen") +
           (page ? std::string("_Via") + page : std::string("_TaskPageAgain"));
}

INSTANTIATE_TEST_SUITE_P(LeftOnTheBench, ResetBench,
                         ::testing::Combine(::testing::ValuesIn(circuitButtons), ::testing::Bool(),
                                            ::testing::ValuesIn(pageButtons)),
                         caseName);

} // namespace
