// What a screen reader learns of the window through Qt's accessibility interfaces, in this process:
// roles, names, the pages' visibility, and the first experiment done by accessible actions alone.

#include "support/mainwindowfixture.h"
#include "frameextents.h"
#include "systemservices.h"
#include "support/namedrows.h"
#include "support/qtprinters.h"

#include "bench.h"
#include "accessiblefactory.h"
#include "imagecontrol.h"
#include "label.h"
#include "pagebox.h"
#include "pushbutton.h"
#include "screenreaderevents.h"
#include "taskpage.h"

#include <QGuiApplication>
#include <QAccessible>
#include <QApplication>
#include <QSet>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using namedrows::PrintTo;

class Accessibility : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        platform::installAccessibleControls();
        MainWindowFixture::SetUp();
    }

    QWidget *widget(const char *name) const
    {
        if (form->objectName() == QLatin1String(name))
            return form.get();
        return form->findChild<QWidget *>(QLatin1String(name));
    }

    QAccessibleInterface *accessible(const char *name) const
    {
        QWidget *w = widget(name);
        EXPECT_NE(w, nullptr) << name;
        return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    }

    QString nameOf(const char *control) const { return accessible(control)->text(QAccessible::Name); }
    QString descriptionOf(const char *control) const
    {
        return accessible(control)->text(QAccessible::Description);
    }

    // Presses the control by its accessible action, as a screen reader does. The action answers at
    // once; what it starts runs afterwards.
    void press(const char *control)
    {
        QAccessibleInterface *interface = accessible(control);
        ASSERT_NE(interface, nullptr);
        QAccessibleActionInterface *actions = interface->actionInterface();
        ASSERT_NE(actions, nullptr) << control;
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction())) << control;
        actions->doAction(QAccessibleActionInterface::pressAction());
    }

    bool waitForName(const char *control, const QString &name)
    {
        return QTest::qWaitFor([&] { return nameOf(control) == name; }, 10000);
    }

    void showTaskPage()
    {
        press("Btn_exp1");
        ASSERT_TRUE(QTest::qWaitFor([this] { return form->GB2->width() > 0; }, 5000));
    }
};

struct ControlCase
{
    const char *control;
    QAccessible::Role role;
    const char *name;
};

class ControlNames : public Accessibility, public ::testing::WithParamInterface<ControlCase>
{
};

TEST_P(ControlNames, GiveTheControlsRoleAndItsNameAsThePageShowsIt)
{
    const ControlCase &row = GetParam();
    QAccessibleInterface *interface = accessible(row.control);
    ASSERT_NE(interface, nullptr);
    EXPECT_EQ(interface->role(), row.role);
    EXPECT_EQ(interface->text(QAccessible::Name), QString::fromUtf8(row.name));
}

INSTANTIATE_TEST_SUITE_P(
    AtStart, ControlNames,
    ::testing::Values(
        ControlCase{"mainForm", QAccessible::Window, "Лабораторные работы, 11класс"},
        ControlCase{"GB0", QAccessible::Grouping, "Лабораторная работа"},
        ControlCase{"GB1", QAccessible::Grouping, "Ход работы"},
        ControlCase{"GB2", QAccessible::Grouping, "Задание 1"},
        ControlCase{"GB4", QAccessible::Grouping, "Контрольные вопросы"},
        ControlCase{"Btn_exp1", QAccessible::Button, "задание"},
        ControlCase{"Btn_close", QAccessible::Button, "выход"},
        // Latin symbols in the names in the form a Russian synthesiser says them.
        ControlCase{"SpeedButton1", QAccessible::Button, "резистор эр один"},
        ControlCase{"SpeedButton2", QAccessible::Button, "резистор эр два"},
        ControlCase{"SpeedButton4", QAccessible::Button, "параллельно"},
        ControlCase{"Img_vkl1", QAccessible::Button, "ключ разомкнут"},
        // The meters have no reading until the task page puts their needles at rest.
        ControlCase{"Img_A1", QAccessible::Graphic, "амперметр"},
        ControlCase{"Img_V1", QAccessible::Graphic, "вольтметр"},
        ControlCase{"Image8", QAccessible::Graphic, "источник тока"},
        ControlCase{"Image11", QAccessible::Graphic, "реостат"},
        ControlCase{"Img_R1", QAccessible::Graphic, "резистор эр один, 4 ома, вне цепи"},
        ControlCase{"Img_R2", QAccessible::Graphic, "резистор эр два, 6 ом, вне цепи"},
        ControlCase{"Img_f", QAccessible::Graphic, "соединительные провода: цепь не собрана"},
        ControlCase{"Image14", QAccessible::Graphic, "таблицы для результатов измерений"},
        ControlCase{"Label7", QAccessible::StaticText,
                    "Измерьте  силу  тока  и  напряжение в каждом эксперименте. Результаты  измерений  "
                    "запишите  в  таблицы"},
        ControlCase{"Image2", QAccessible::Graphic, "Последовательное и параллельное соединение проводников"},
        ControlCase{"Label1", QAccessible::StaticText, "Разработка: учитель физики"},
        ControlCase{"Label2", QAccessible::StaticText, "Цель работы"},
        ControlCase{"Image3", QAccessible::Graphic,
                    "и равно и один равно и два, у равно у один плюс у два, эр равно эр один плюс эр два "
                    "плюс эр три плюс и так далее"},
        ControlCase{"Label44", QAccessible::StaticText,
                    "1.  Какое соединение потребителей называют последовательным?"}),
    [](const auto &info) { return std::string(info.param.control); });

// No control is left a nameless filler: each one a pupil sees has a role of its own and a name, and
// the accessible tree reaches every widget of the window but the decorative ones. The empty cells of
// the printed tables are the one thing without a name: a screen reader says "blank" for them.
TEST_F(Accessibility, EveryControlHasARoleAndAName)
{
    QSet<QObject *> seen;
    int emptyCells = 0;
    std::vector<QAccessibleInterface *> pending{QAccessible::queryAccessibleInterface(form.get())};
    while (!pending.empty()) {
        QAccessibleInterface *interface = pending.back();
        pending.pop_back();
        seen.insert(interface->object());
        const QString what = interface->object() ? interface->object()->objectName()
                                                 : interface->parent()->text(QAccessible::Name);
        EXPECT_NE(interface->role(), QAccessible::Client) << what.toStdString();
        if (interface->role() == QAccessible::Cell && interface->text(QAccessible::Name).isEmpty())
            ++emptyCells;
        else
            EXPECT_FALSE(interface->text(QAccessible::Name).isEmpty()) << what.toStdString();
        for (int i = 0; i < interface->childCount(); ++i) {
            QAccessibleInterface *child = interface->child(i);
            ASSERT_NE(child, nullptr) << what.toStdString() << " child " << i;
            EXPECT_EQ(child->parent(), interface) << what.toStdString() << " child " << i;
            EXPECT_EQ(interface->indexOfChild(child), i) << what.toStdString();
            pending.push_back(child);
        }
    }
    EXPECT_EQ(emptyCells, 8 + 6);
    for (QWidget *child : form->findChildren<QWidget *>())
        EXPECT_EQ(seen.contains(child), !platform::isDecorative(child)) << child->objectName().toStdString();
    EXPECT_TRUE(seen.contains(form.get()));
}

// A frame round a text and the parts of a meter that tell nothing of their own are not given to a
// screen reader at all, on any page; the meter's face stays, and is named with its reading.
TEST_F(Accessibility, DecorativeControlsAreLeftOutOfTheirPages)
{
    const QStringList decorative{"Shape1", "Shape2", "Shape3", "Shape4", "Shape10", "Shape20", "Shape21",
                                 "Shape24", "Image6", "Image13", "Image4", "Image12", "Img_strA1", "Img_strV1"};
    for (const QString &name : decorative) {
        QWidget *control = widget(name.toUtf8().constData());
        ASSERT_NE(control, nullptr) << name.toStdString();
        QAccessibleInterface *page = QAccessible::queryAccessibleInterface(control->parentWidget());
        for (int i = 0; i < page->childCount(); ++i)
            EXPECT_NE(page->child(i)->object(), control) << name.toStdString();
        EXPECT_EQ(page->indexOfChild(QAccessible::queryAccessibleInterface(control)), -1) << name.toStdString();
    }
    showTaskPage();
    EXPECT_TRUE(waitForName("Img_A1", QStringLiteral("амперметр: 0 ампер")));
    QAccessibleInterface *task = accessible("GB2");
    EXPECT_GE(task->indexOfChild(accessible("Img_A1")), 0);
    EXPECT_GE(task->indexOfChild(accessible("Img_V1")), 0);
}

TEST_F(Accessibility, EveryLabelIsStaticTextNamedWithItsWholeText)
{
    const QList<platform::Label *> labels = form->findChildren<platform::Label *>();
    ASSERT_FALSE(labels.isEmpty());
    for (platform::Label *label : labels) {
        QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(label);
        EXPECT_EQ(interface->role(), QAccessible::StaticText) << label->objectName().toStdString();
        EXPECT_EQ(interface->text(QAccessible::Name), label->text()) << label->objectName().toStdString();
    }
}

// The tables picture holds the two printed tables: a screen reader walks each as a table, its first
// row the column headers, each the quantity and its unit in words, the row below them empty cells
// under those headers, every cell where it is printed.
struct TableCase
{
    const char *name;
    const char *tableName;
    int index;
    int columns;
    QRect firstHeader; // in the picture
    QRect lastCell;
    std::vector<const char *> headings;
};

class PrintedTables : public Accessibility, public ::testing::WithParamInterface<TableCase>
{
};

TEST_P(PrintedTables, AreTablesWithTheirHeadingsInWordsAndEmptyCells)
{
    const TableCase &row = GetParam();
    showTaskPage();
    QAccessibleInterface *picture = accessible("Image14");
    EXPECT_EQ(picture->text(QAccessible::Name), QStringLiteral("таблицы для результатов измерений"));
    ASSERT_EQ(picture->childCount(), 2);
    QAccessibleInterface *table = picture->child(row.index);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Name), QString::fromUtf8(row.tableName));
    EXPECT_FALSE(table->state().invisible);
    QAccessibleTableInterface *cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    ASSERT_EQ(cells->columnCount(), row.columns);
    ASSERT_EQ(cells->rowCount(), 1);
    ASSERT_EQ(table->childCount(), 2 * row.columns);
    ASSERT_EQ(int(row.headings.size()), row.columns);
    const QPoint origin = picture->rect().topLeft();
    for (int column = 0; column < row.columns; ++column) {
        // The header's cells come first, as in Qt's own tables.
        QAccessibleInterface *header = table->child(column);
        QAccessibleInterface *empty = cells->cellAt(0, column);
        ASSERT_NE(header, nullptr);
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(header->role(), QAccessible::ColumnHeader) << column;
        EXPECT_EQ(header->text(QAccessible::Name), QString::fromUtf8(row.headings[std::size_t(column)]));
        EXPECT_EQ(empty->role(), QAccessible::Cell) << column;
        EXPECT_EQ(empty->text(QAccessible::Name), QString()) << column;
        EXPECT_EQ(empty->tableCellInterface()->columnHeaderCells(), QList<QAccessibleInterface *>{header});
        EXPECT_EQ(table->indexOfChild(empty), row.columns + column);
        EXPECT_EQ(empty->tableCellInterface()->rowIndex(), 0);
        EXPECT_EQ(empty->tableCellInterface()->columnIndex(), column);
        // Side by side along the row, the empty cell right under its header.
        EXPECT_EQ(empty->rect().left(), header->rect().left()) << column;
        EXPECT_EQ(empty->rect().top(), header->rect().bottom() + 3) << column;
        if (column > 0) {
            EXPECT_EQ(header->rect().left(), table->child(column - 1)->rect().right() + 3) << column;
        }
    }
    EXPECT_EQ(table->child(0)->rect().translated(-origin), row.firstHeader);
    EXPECT_EQ(cells->cellAt(0, row.columns - 1)->rect().translated(-origin), row.lastCell);
    EXPECT_EQ(cells->cellAt(1, 0), nullptr);

    // On a hidden page the tables are out of sight with their picture.
    press("Btn_tit");
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->GB2->width() == 0; }, 5000));
    EXPECT_TRUE(table->state().invisible);
    EXPECT_TRUE(table->child(0)->state().invisible);
    EXPECT_TRUE(cells->cellAt(0, 0)->state().invisible);
}

INSTANTIATE_TEST_SUITE_P(
    Image14, PrintedTables,
    ::testing::Values(
        TableCase{"Readings",
                  "таблица силы тока и напряжения",
                  0,
                  8,
                  QRect(QPoint(4, 4), QPoint(99, 36)),
                  QRect(QPoint(674, 39), QPoint(766, 66)),
                  {"и один, ампер", "у один, вольт", "и два, ампер", "у два, вольт", "и три, ампер", "у три, вольт",
                   "и четыре, ампер", "у четыре, вольт"}},
        TableCase{"Resistances",
                  "таблица сопротивлений",
                  1,
                  6,
                  QRect(QPoint(3, 78), QPoint(98, 165)),
                  QRect(QPoint(604, 168), QPoint(765, 195)),
                  {"эр один равно у один делить на и один, ом", "эр два равно у два делить на и два, ом",
                   "эр пос равно у три делить на и три, ом", "эр пар равно у четыре делить на и четыре, ом",
                   "эр пос равно эр один плюс эр два, ом",
                   "эр пар равно эр один умножить на эр два делить на скобка открывается эр один плюс эр два "
                   "скобка закрывается, ом"}}),
    [](const auto &info) { return std::string(info.param.name); });

bool invisible(QAccessibleInterface *interface)
{
    return interface->state().invisible;
}

// A page of width 0 and everything on it are invisible; so are the hidden holders on a shown page.
TEST_F(Accessibility, OnlyTheShownPageAndWhatLiesOnItAreVisible)
{
    EXPECT_FALSE(invisible(accessible("GB0")));
    EXPECT_FALSE(invisible(accessible("Label1")));
    for (const char *hidden : {"GB1", "GB2", "GB4", "SpeedButton1", "Img_vkl1", "Img_A1", "Label7", "Label2"})
        EXPECT_TRUE(invisible(accessible(hidden))) << hidden;
    EXPECT_FALSE(invisible(accessible("Btn_exp1")));

    showTaskPage();
    for (const char *shown : {"GB2", "SpeedButton1", "Img_vkl1", "Img_A1", "Label7", "Image14"})
        EXPECT_FALSE(invisible(accessible(shown))) << shown;
    for (const char *hidden : {"GB0", "Label1", "Image2", "Img_k0", "Img_f1"})
        EXPECT_TRUE(invisible(accessible(hidden))) << hidden;
}

// As the mouse cannot reach a hidden page, neither can a screen reader's actions.
TEST_F(Accessibility, ControlsOnAHiddenPageDoNothingWhenPressed)
{
    press("SpeedButton1");
    press("Img_vkl1");
    QTest::qWait(300);
    EXPECT_EQ(form->taskPage().bench().Resistance(), 0.0L);
    EXPECT_EQ(form->taskPage().bench().KeyClosed(), 0);
    EXPECT_EQ(widget("Img_R1")->y(), 540);
}

// Each circuit measured by actions alone: its button, the key, then the meters' names.
struct MeasurementCase
{
    const char *name;
    const char *button;
    int r1Top; // where the slides leave the resistors
    int r2Top;
    const char *wiring;
    const char *r1;
    const char *r2;
    const char *ammeter;
    const char *voltmeter;
};

class Measurement : public Accessibility, public ::testing::WithParamInterface<MeasurementCase>
{
};

TEST_P(Measurement, ByActionsAloneTheMetersAreNamedWithTheirReadings)
{
    const MeasurementCase &row = GetParam();
    showTaskPage();
    EXPECT_TRUE(waitForName("Img_A1", QStringLiteral("амперметр: 0 ампер")));
    EXPECT_TRUE(waitForName("Img_V1", QStringLiteral("вольтметр: 0 вольт")));

    press(row.button);
    EXPECT_TRUE(waitForName("Img_f", QString::fromUtf8(row.wiring))) << nameOf("Img_f").toStdString();
    EXPECT_EQ(nameOf("Img_R1"), QString::fromUtf8(row.r1));
    EXPECT_EQ(nameOf("Img_R2"), QString::fromUtf8(row.r2));
    // The button's handler runs its slides inside one event, so when the resistors are seen at their
    // places here the handler has returned.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return widget("Img_R1")->y() == row.r1Top && widget("Img_R2")->y() == row.r2Top; }, 10000));

    // What a screen reader would find on the meters at each step of the sweeps.
    QStringList voltmeterNames;
    QStringList ammeterNames;
    pump.setProcessMessagesHook([&](int) {
        if (voltmeterNames.isEmpty() || voltmeterNames.back() != nameOf("Img_V1"))
            voltmeterNames << nameOf("Img_V1");
        if (ammeterNames.isEmpty() || ammeterNames.back() != nameOf("Img_A1"))
            ammeterNames << nameOf("Img_A1");
    });
    press("Img_vkl1");
    // The press is queued: the action has answered before the key's handler runs its sweeps.
    EXPECT_EQ(form->taskPage().bench().KeyClosed(), 0);
    EXPECT_TRUE(waitForName("Img_A1", QString::fromUtf8(row.ammeter)));
    EXPECT_EQ(nameOf("Img_V1"), QString::fromUtf8(row.voltmeter));
    EXPECT_EQ(nameOf("Img_vkl1"), QStringLiteral("ключ замкнут"));
    pump.setProcessMessagesHook({});
    // A meter's name changes once, when its needle has stopped, the voltmeter's first: while the
    // voltmeter swings the ammeter still reads 0, and while the ammeter swings the voltmeter has its
    // reading already.
    EXPECT_EQ(voltmeterNames,
              (QStringList{QStringLiteral("вольтметр: 0 вольт"), QString::fromUtf8(row.voltmeter)}));
    EXPECT_EQ(ammeterNames, QStringList{QStringLiteral("амперметр: 0 ампер")});

    press("Img_vkl1");
    EXPECT_TRUE(waitForName("Img_vkl1", QStringLiteral("ключ разомкнут")));
    EXPECT_EQ(nameOf("Img_A1"), QStringLiteral("амперметр: 0 ампер"));
    EXPECT_EQ(nameOf("Img_V1"), QStringLiteral("вольтметр: 0 вольт"));
}

INSTANTIATE_TEST_SUITE_P(
    Circuits, Measurement,
    ::testing::Values(
        // R1 alone and R2 alone share one wiring picture, but not its name.
        MeasurementCase{"R1", "SpeedButton1", 397, 612, "соединительные провода: резистор эр один",
                        "резистор эр один, 4 ома, в цепи", "резистор эр два, 6 ом, вне цепи", "амперметр: 1,5 ампера",
                        "вольтметр: 6 вольт"},
        MeasurementCase{"R2", "SpeedButton2", 540, 397, "соединительные провода: резистор эр два",
                        "резистор эр один, 4 ома, вне цепи", "резистор эр два, 6 ом, в цепи", "амперметр: 1 ампер",
                        "вольтметр: 6 вольт"},
        MeasurementCase{"Series", "SpeedButton3", 397, 397, "соединительные провода: последовательное соединение",
                        "резистор эр один, 4 ома, в цепи", "резистор эр два, 6 ом, в цепи", "амперметр: 0,6 ампера",
                        "вольтметр: 6 вольт"},
        MeasurementCase{"Parallel", "SpeedButton4", 366, 442, "соединительные провода: параллельное соединение",
                        "резистор эр один, 4 ома, в цепи", "резистор эр два, 6 ом, в цепи", "амперметр: 1,25 ампера",
                        "вольтметр: 3 вольта"}),
    [](const auto &info) { return std::string(info.param.name); });

// --- The work by keyboard alone, and what the focused control tells ---------------------------

// Keys go to the control that has the focus, as QTest sends them; the window must be active for it.
class Keyboard : public Accessibility
{
protected:
    void SetUp() override
    {
        Accessibility::SetUp();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    QString focused() const
    {
        QWidget *focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QStringLiteral("(none)");
    }

    // The names of the controls that Tab (or Shift+Tab) reaches, from the focused one on.
    QStringList tabCycle(int presses, Qt::Key key = Qt::Key_Tab)
    {
        QStringList reached;
        for (int i = 0; i < presses; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key);
            reached << focused();
        }
        return reached;
    }

    void pressKey(const char *control, Qt::Key key)
    {
        QWidget *target = widget(control);
        target->setFocus(Qt::TabFocusReason);
        QTest::keyClick(target, key);
    }
};

TEST_F(Keyboard, OnTheOtherPagesTabRunsThroughTheFivePageButtonsAndBack)
{
    ASSERT_EQ(focused(), QStringLiteral("Btn_tit"));
    const QStringList five{"Btn_teor", "Btn_exp1", "Btn_vopr", "Btn_close", "Btn_tit"};
    EXPECT_EQ(tabCycle(5), five);
    EXPECT_EQ(tabCycle(5, Qt::Key_Backtab),
              (QStringList{"Btn_close", "Btn_vopr", "Btn_exp1", "Btn_teor", "Btn_tit"}));
    for (void (ui::TmainForm::*show)() : {&ui::TmainForm::Btn_teorClick, &ui::TmainForm::Btn_voprClick}) {
        (form.get()->*show)();
        form->Btn_tit->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(tabCycle(5), five);
    }
}

TEST_F(Keyboard, OnTheTaskPageTheCircuitButtonsAndTheKeyFollowTheExitButton)
{
    pressKey("Btn_exp1", Qt::Key_Space);
    ASSERT_GT(form->GB2->width(), 0);
    EXPECT_EQ(tabCycle(9), (QStringList{"Btn_vopr", "Btn_close", "SpeedButton1", "SpeedButton2", "SpeedButton3",
                                        "SpeedButton4", "Img_vkl1", "Btn_tit", "Btn_teor"}));
    EXPECT_EQ(tabCycle(4, Qt::Key_Backtab), (QStringList{"Btn_tit", "Img_vkl1", "SpeedButton4", "SpeedButton3"}));
}

// A screen reader presses a page button without moving the focus: a focus on a control of the task
// page does not stay behind on it when that page is hidden, where Space would press it unseen.
TEST_F(Keyboard, APageSwitchByAScreenReaderTakesTheFocusOffTheHiddenPage)
{
    const QStringList pageButtons{"Btn_tit", "Btn_teor", "Btn_exp1", "Btn_vopr", "Btn_close"};
    for (const char *control : {"SpeedButton3", "Img_vkl1"}) {
        showTaskPage();
        widget(control)->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(focused(), QLatin1String(control));
        press("Btn_vopr");
        ASSERT_TRUE(QTest::qWaitFor([this] { return form->GB4->width() > 0; }, 5000));
        EXPECT_TRUE(pageButtons.contains(focused())) << control << " left the focus on " << focused().toStdString();
        const QString resistance = QString::number(double(form->taskPage().bench().Resistance()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(QString::number(double(form->taskPage().bench().Resistance())), resistance)
            << "Space pressed a circuit button of the hidden page";
    }
}

TEST_F(Keyboard, AClickOnACircuitButtonOrTheKeyLeavesTheFocusWhereItWas)
{
    showTaskPage();
    form->Btn_exp1->setFocus(Qt::TabFocusReason);
    for (const char *control : {"SpeedButton2", "Img_vkl1"}) {
        QWidget *w = widget(control);
        clickAt(form.get(), w->mapTo(form.get(), QPoint(w->width() / 2, w->height() / 2)));
        EXPECT_EQ(focused(), QStringLiteral("Btn_exp1")) << control;
    }
}

TEST_F(Keyboard, SpaceAndEnterPressTheFocusedCircuitButtonAndTheKey)
{
    showTaskPage();
    pressKey("SpeedButton1", Qt::Key_Space);
    EXPECT_EQ(form->taskPage().bench().Resistance(), 4.0L);
    EXPECT_EQ(widget("Img_R1")->y(), 397);
    pressKey("SpeedButton2", Qt::Key_Return);
    EXPECT_EQ(form->taskPage().bench().Resistance(), 6.0L);
    pressKey("Img_vkl1", Qt::Key_Enter);
    EXPECT_EQ(form->taskPage().bench().KeyClosed(), 1);
    EXPECT_EQ(nameOf("Img_A1"), QStringLiteral("амперметр: 1 ампер"));
    pressKey("Img_vkl1", Qt::Key_Space);
    EXPECT_EQ(form->taskPage().bench().KeyClosed(), 0);
}

// Space and Enter with Ctrl or Alt are other keys (a desktop's or a screen reader's shortcuts): they
// press no button, circuit button or key.
struct ModifiedPress
{
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

const ModifiedPress modifiedPresses[] = {
    {"CtrlSpace", Qt::Key_Space, Qt::ControlModifier},
    {"AltSpace", Qt::Key_Space, Qt::AltModifier},
    {"CtrlReturn", Qt::Key_Return, Qt::ControlModifier},
    {"AltReturn", Qt::Key_Return, Qt::AltModifier},
    {"CtrlKeypadEnter", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier},
    {"AltKeypadEnter", Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier},
};

class ModifiedPressOn : public Keyboard,
                        public ::testing::WithParamInterface<std::tuple<ModifiedPress, const char *>>
{
};

TEST_P(ModifiedPressOn, PressesNothing)
{
    const auto [press, control] = GetParam();
    showTaskPage();
    QWidget *target = widget(control);
    target->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(focused(), QLatin1String(control));
    QTest::keyClick(target, press.key, press.modifiers);
    QTest::qWait(20); // a button pressed by the keyboard may answer on its release, or a moment later
    EXPECT_GT(form->GB2->width(), 0) << "a page button was pressed";
    EXPECT_EQ(double(form->taskPage().bench().Resistance()), 0.0) << "a circuit button was pressed";
    EXPECT_EQ(form->taskPage().bench().KeyClosed(), 0) << "the key was pressed";
    EXPECT_FALSE(pump.Terminated());
}

INSTANTIATE_TEST_SUITE_P(TaskPage, ModifiedPressOn,
                         ::testing::Combine(::testing::ValuesIn(modifiedPresses),
                                            ::testing::Values("Btn_vopr", "Btn_close", "SpeedButton1", "Img_vkl1")),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "On" + std::get<1>(info.param);
                         });

// A press that arrives while a circuit's slides run is handled there, nested, as a click is.
TEST_F(Keyboard, AKeyPressedDuringASlideRunsNestedInsideIt)
{
    showTaskPage();
    widget("Img_vkl1")->setFocus(Qt::TabFocusReason);
    int keyClosedDuringSlide = -1;
    pump.setProcessMessagesHook([&](int call) {
        if (call == 5)
            QTest::keyClick(widget("Img_vkl1"), Qt::Key_Space);
        if (call == 6)
            keyClosedDuringSlide = form->taskPage().bench().KeyClosed();
    });
    form->taskPage().bench().SpeedButton1Click();
    pump.setProcessMessagesHook({});
    EXPECT_EQ(keyClosedDuringSlide, 1);
    EXPECT_EQ(widget("Img_R1")->y(), 397);
}

// The focused key or circuit button shows the focus indicator, as a focused push button does;
// without the focus it looks as it always did (tests/shell/focusindicator_test.cpp measures it).
class FocusFrame : public Keyboard, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(FocusFrame, TheFocusedControlShowsAFocusFrame)
{
    showTaskPage();
    QWidget *control = widget(GetParam());
    form->Btn_exp1->setFocus(Qt::TabFocusReason);
    const QImage unfocused = render(control);
    for (int i = 0; i < 8 && QApplication::focusWidget() != control; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(focused(), QString::fromUtf8(GetParam()));
    EXPECT_NE(render(control), unfocused);
    QTest::keyClick(control, Qt::Key_Tab);
    EXPECT_EQ(render(control), unfocused);
}

INSTANTIATE_TEST_SUITE_P(TaskPage, FocusFrame, ::testing::Values("SpeedButton1", "SpeedButton4", "Img_vkl1"),
                         [](const auto &info) { return std::string(info.param); });

// Esc closes the window from the task page's controls too, also in the middle of a slide, where the
// close takes effect once the slide has ended.
struct EscCase
{
    const char *name;
    const char *control;
    bool duringSlide;
};

class EscFromTheTaskPage : public Keyboard, public ::testing::WithParamInterface<EscCase>
{
};

TEST_P(EscFromTheTaskPage, ClosesTheWindow)
{
    const EscCase &row = GetParam();
    showTaskPage();
    QWidget *control = widget(row.control);
    control->setFocus(Qt::TabFocusReason);
    if (row.duringSlide) {
        bool terminatedDuringSlide = false;
        pump.setProcessMessagesHook([&](int call) {
            if (call == 5) {
                QTest::keyClick(control, Qt::Key_Escape);
                terminatedDuringSlide = pump.Terminated() && widget("Img_R1")->y() > 397;
            }
        });
        QTest::keyClick(widget("SpeedButton1"), Qt::Key_Space);
        pump.setProcessMessagesHook({});
        EXPECT_TRUE(terminatedDuringSlide);
        EXPECT_EQ(widget("Img_R1")->y(), 397) << "the slide ends after its own steps";
    } else {
        QTest::keyClick(control, Qt::Key_Escape);
    }
    EXPECT_TRUE(pump.Terminated());
}

INSTANTIATE_TEST_SUITE_P(TaskPage, EscFromTheTaskPage,
                         ::testing::Values(EscCase{"CircuitButton", "SpeedButton2", false},
                                           EscCase{"Key", "Img_vkl1", false},
                                           EscCase{"KeyDuringASlide", "Img_vkl1", true}),
                         [](const auto &info) { return std::string(info.param.name); });

// What a screen reader is told: the pages that come and go, in either order, and the news the
// focused control tells.
using Told = Keyboard;

TEST_F(Told, PageSwitchesInEitherOrderLeaveOnlyTheShownPageVisible)
{
    struct Step
    {
        const char *button;
        std::vector<const char *> visible;
        std::vector<const char *> invisible;
    };
    const std::vector<Step> steps{
        {"Btn_teor", {"GB1", "Label2"}, {"GB0", "Label1", "GB2", "SpeedButton1"}},
        {"Btn_tit", {"GB0", "Label1", "Image2"}, {"GB1", "Label2", "GB4"}},
        {"Btn_exp1", {"GB2", "SpeedButton1", "Img_vkl1", "Img_A1"}, {"GB0", "Label1", "GB1"}},
        {"Btn_teor", {"GB1", "Label2"}, {"GB2", "SpeedButton1", "Img_vkl1", "Label7"}},
    };
    for (const Step &step : steps) {
        pressKey(step.button, Qt::Key_Space);
        for (const char *control : step.visible)
            EXPECT_FALSE(invisible(accessible(control))) << step.button << ": " << control;
        for (const char *control : step.invisible)
            EXPECT_TRUE(invisible(accessible(control))) << step.button << ": " << control;
    }
}

// The accessibility events Qt hands to the system's screen reader, as (object name, event) pairs.
class ToldEvents : public Told
{
protected:
    void SetUp() override
    {
        Told::SetUp();
        events().clear();
        previous_ = QAccessible::installUpdateHandler(&ToldEvents::record);
        // As a screen reader's request turns it on: Qt passes on no event while nothing listens.
        if (QPlatformAccessibility *accessibility = QGuiApplicationPrivate::platformIntegration()->accessibility())
            accessibility->setActive(true);
        ASSERT_TRUE(QAccessible::isActive());
    }
    void TearDown() override
    {
        QAccessible::installUpdateHandler(previous_);
        if (QPlatformAccessibility *accessibility = QGuiApplicationPrivate::platformIntegration()->accessibility())
            accessibility->setActive(false);
        Told::TearDown();
    }

    static std::vector<std::pair<QString, QAccessible::Event>> &events()
    {
        static std::vector<std::pair<QString, QAccessible::Event>> told;
        return told;
    }
    static int count(const char *control, QAccessible::Event type)
    {
        return int(std::count(events().begin(), events().end(), std::make_pair(QString::fromUtf8(control), type)));
    }

private:
    static void record(QAccessibleEvent *event)
    {
        if (event->object())
            events().emplace_back(event->object()->objectName(), event->type());
    }

    QAccessible::UpdateHandler previous_ = nullptr;
};

// A page switch tells that the page shown and what lies on it came into sight, and that the page
// hidden and its controls went out of it, once each; the pages that stay hidden are not mentioned.
TEST_F(ToldEvents, APageSwitchTellsWhatCameIntoSightAndWhatWentOut)
{
    struct Step
    {
        const char *button;
        std::vector<const char *> shown;
        std::vector<const char *> hidden;
        std::vector<const char *> untold;
    };
    const std::vector<Step> steps{
        {"Btn_teor", {"GB1", "Label2"}, {"GB0", "Label1", "Image2"}, {"GB2", "SpeedButton1", "GB4"}},
        {"Btn_exp1", {"GB2", "SpeedButton1", "SpeedButton4", "Img_vkl1", "Img_A1", "Label7"}, {"GB1", "Label2"},
         {"GB0", "Label1", "Img_k0", "Img_f1"}},
        {"Btn_tit", {"GB0", "Label1"}, {"GB2", "SpeedButton1", "Img_vkl1"}, {"GB1", "GB4"}},
        // The page already shown: nothing comes or goes.
        {"Btn_tit", {}, {}, {"GB0", "Label1", "GB1", "GB2"}},
    };
    for (const Step &step : steps) {
        events().clear();
        pressKey(step.button, Qt::Key_Space);
        for (const char *control : step.shown) {
            EXPECT_EQ(count(control, QAccessible::ObjectShow), 1) << step.button << ": " << control;
            EXPECT_EQ(count(control, QAccessible::ObjectHide), 0) << step.button << ": " << control;
        }
        for (const char *control : step.hidden) {
            EXPECT_EQ(count(control, QAccessible::ObjectHide), 1) << step.button << ": " << control;
            EXPECT_EQ(count(control, QAccessible::ObjectShow), 0) << step.button << ": " << control;
        }
        for (const char *control : step.untold)
            EXPECT_EQ(count(control, QAccessible::ObjectShow) + count(control, QAccessible::ObjectHide), 0)
                << step.button << ": " << control;
    }
}

// A meter's new reading, the key's new position and the news reach a screen reader once each: on
// Linux by AT-SPI alone (Qt's bridge would send the object instead of the text), elsewhere by Qt's
// event; never both.
TEST_F(ToldEvents, ANewNameOrNewsIsToldOnce)
{
#ifdef Q_OS_LINUX
    constexpr int byQt = 0;
#else
    constexpr int byQt = 1;
#endif
    showTaskPage();
    pressKey("SpeedButton1", Qt::Key_Space);
    events().clear();
    pressKey("Img_vkl1", Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !descriptionOf("Img_vkl1").isEmpty(); }, 2000));
    EXPECT_EQ(nameOf("Img_A1"), QStringLiteral("амперметр: 1,5 ампера"));
    EXPECT_EQ(count("Img_A1", QAccessible::NameChanged), byQt);
    EXPECT_EQ(count("Img_V1", QAccessible::NameChanged), byQt);
    EXPECT_EQ(count("Img_vkl1", QAccessible::NameChanged), byQt);
    EXPECT_EQ(count("Img_vkl1", QAccessible::DescriptionChanged), byQt);
}

TEST_F(Told, TheFocusedPageButtonTellsTheShownPagesCaption)
{
    pressKey("Btn_teor", Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return descriptionOf("Btn_teor") == QStringLiteral("Ход работы"); }, 2000));
    // The news goes when the focus does, so that it is not read again later.
    QTest::keyClick(widget("Btn_teor"), Qt::Key_Tab);
    EXPECT_EQ(descriptionOf("Btn_teor"), QString());
}

struct NewsCase
{
    const char *name;
    const char *button;
    const char *readings; // what the key tells once its needles stop
    const char *circuit;  // what the button tells once pressed
};

class KeyNews : public Told, public ::testing::WithParamInterface<NewsCase>
{
};

// With the focus on the key, Space closes it: the key is renamed, and once both needles have stopped
// it tells both readings in one, the units as words.
TEST_P(KeyNews, TheFocusedKeyTellsTheReadingsOnceTheNeedlesStop)
{
    const NewsCase &row = GetParam();
    showTaskPage();
    pressKey(row.button, Qt::Key_Space);
    QStringList toldWhileSweeping;
    pump.setProcessMessagesHook([&](int) {
        if (form->taskPage().bench().sweeping() && !descriptionOf("Img_vkl1").isEmpty())
            toldWhileSweeping << descriptionOf("Img_vkl1");
    });
    pressKey("Img_vkl1", Qt::Key_Space);
    pump.setProcessMessagesHook({});
    EXPECT_EQ(nameOf("Img_vkl1"), QStringLiteral("ключ замкнут"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return descriptionOf("Img_vkl1") == QString::fromUtf8(row.readings); }, 2000))
        << descriptionOf("Img_vkl1").toStdString();
    EXPECT_TRUE(toldWhileSweeping.isEmpty()) << toldWhileSweeping.join(QStringLiteral(" | ")).toStdString();

    // A circuit button pressed while the key is closed opens it first, and says so, and then which
    // circuit it built.
    pressKey(row.button, Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return descriptionOf(row.button).startsWith(QStringLiteral("ключ разомкнут")); }, 2000))
        << descriptionOf(row.button).toStdString();
    EXPECT_TRUE(descriptionOf(row.button).endsWith(QString::fromUtf8(row.circuit)))
        << descriptionOf(row.button).toStdString();
}

// With the key open, the focused circuit button tells which circuit it built, and nothing more: the
// resistors slide while it is told.
TEST_P(KeyNews, TheFocusedCircuitButtonTellsTheCircuitItBuilt)
{
    const NewsCase &row = GetParam();
    showTaskPage();
    // The page button tells first that it showed the page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return descriptionOf("Btn_tit").startsWith(QStringLiteral("Задание 1")); }, 2000));
    QString toldDuringTheSlide;
    pump.setProcessMessagesHook([&](int call) {
        if (call == 20)
            toldDuringTheSlide = descriptionOf(row.button);
    });
    pressKey(row.button, Qt::Key_Space);
    pump.setProcessMessagesHook({});
    EXPECT_EQ(toldDuringTheSlide, QString::fromUtf8(row.circuit));
    EXPECT_EQ(descriptionOf(row.button), QString::fromUtf8(row.circuit));
}

INSTANTIATE_TEST_SUITE_P(
    Circuits, KeyNews,
    ::testing::Values(NewsCase{"R1", "SpeedButton1", "вольтметр: 6 вольт, амперметр: 1,5 ампера",
                               "собрана цепь: резистор эр один"},
                      NewsCase{"R2", "SpeedButton2", "вольтметр: 6 вольт, амперметр: 1 ампер",
                               "собрана цепь: резистор эр два"},
                      NewsCase{"Series", "SpeedButton3", "вольтметр: 6 вольт, амперметр: 0,6 ампера",
                               "собрана цепь: последовательное соединение"},
                      NewsCase{"Parallel", "SpeedButton4", "вольтметр: 3 вольта, амперметр: 1,25 ампера",
                               "собрана цепь: параллельное соединение"}),
    [](const auto &info) { return std::string(info.param.name); });

// The window opens without news: until the pupil does something, no control has a description
// for a screen reader to speak, whether the hidden pages are built with the window or after its
// first frame.
class NothingBeforeThePupil : public Accessibility, public ::testing::WithParamInterface<ui::HiddenPages>
{
protected:
    bool makesWindowBeforeEachTest() const override { return false; }
};

TEST_P(NothingBeforeThePupil, NoControlTellsNewsAtStart)
{
    form = std::make_unique<ui::TmainForm>(pump, display, *pictures, platform::SystemServices::forPlatform(QGuiApplication::platformName())->frameExtents(),
                                           ui::ScreenFit::Exact, GetParam());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTest::qWait(200);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->GB2->findChildren<QWidget *>().isEmpty(); }, 5000));
    QTest::qWait(200);
    for (const char *control : {"Btn_tit", "Btn_teor", "Btn_exp1", "Btn_vopr", "Btn_close", "SpeedButton1",
                                "SpeedButton4", "Img_vkl1"})
        EXPECT_EQ(descriptionOf(control), QString()) << control;

    // The first thing the pupil does is told.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return descriptionOf("Btn_teor") == QStringLiteral("Ход работы"); }, 2000));
}

INSTANTIATE_TEST_SUITE_P(Start, NothingBeforeThePupil,
                         ::testing::Values(ui::HiddenPages::BuiltWithWindow, ui::HiddenPages::BuiltAfterFirstFrame),
                         [](const auto &info) {
                             return std::string(info.param == ui::HiddenPages::BuiltWithWindow ? "PagesWithTheWindow"
                                                                                               : "PagesAfterTheFirstFrame");
                         });

} // namespace
