#pragma once

#include <QRect>

#include <array>
#include <optional>

namespace ui {

// The main window's layout table: its own properties, then its direct children in creation order.

inline constexpr const char *formCaption = "Лабораторные работы, 11класс";
inline constexpr int formOuterWidth = 1600;
inline constexpr int formOuterHeight = 800;
inline constexpr int wantedScreenWidth = 1600;
inline constexpr int wantedScreenHeight = 900;
inline constexpr int formFontPixels = 11;

inline constexpr int pageLeft = 8;
inline constexpr int pageTop = 8;
inline constexpr int pageHeight = 746;
inline constexpr int pageShownWidth = 1380;
inline constexpr int pageFontPixels = 21;

enum class Page { Title, Procedure, Task, Questions };

struct PageDescription
{
    Page page;
    const char *name;
    const char *caption;
    bool ownBackground; // false: the window's colour shows through
    int initialWidth;
};

struct ButtonDescription
{
    const char *name;
    const char *caption;
    int left;
    int top;
};

inline constexpr int buttonWidth = 160;
inline constexpr int buttonHeight = 25;
inline constexpr int buttonFontPixels = 19;

// Creation order of the window's children: GB2, GB0, the five buttons, GB1, GB4.
inline constexpr PageDescription taskPageBox{Page::Task, "GB2", "Задание 1", true, pageShownWidth};
inline constexpr PageDescription titlePageBox{Page::Title, "GB0", "Лабораторная работа", false, 0};
inline constexpr std::array<ButtonDescription, 5> buttons{{
    {"Btn_tit", "титульный лист", 1404, 452},
    {"Btn_teor", "ход работы", 1404, 484},
    {"Btn_exp1", "задание", 1404, 516},
    {"Btn_vopr", "вопросы", 1404, 548},
    {"Btn_close", "выход", 1404, 678},
}};
inline constexpr PageDescription procedurePageBox{Page::Procedure, "GB1", "Ход работы", true, 0};
inline constexpr PageDescription questionsPageBox{Page::Questions, "GB4", "Контрольные вопросы", false, 0};

} // namespace ui
