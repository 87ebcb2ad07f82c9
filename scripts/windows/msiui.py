#!/usr/bin/python3
"""Writes the tables of the MSI's own Russian windows, which wixl cannot make, as .idt files for msibuild:
run by hand the MSI greets, shows the licence, shows its progress and says how it ended; with labwork
installed it offers to remove it. Under msiexec /qn none of it is shown (Windows Installer does not run the
InstallUISequence then). Also the rows of the running check's custom actions (wixl drops them) and the
Russian text of the one error that check causes.

usage: msiui.py LICENSE.txt OUT_FOLDER
       (writes OUT_FOLDER/<table>.idt for every table named in TABLES)

The texts are UTF-8, as msiinfo exports them: msibuild stores them in the database's code page, 1251 by
then (scripts/windows/msi.sh). Sizes are in Windows Installer's dialog units; 370 x 270 is the size of
the installer windows Windows users know.
"""

import os
import sys

TITLE = "Лабораторные работы, 11класс"
PROGRAM = f"Программа «{TITLE}»"

# The columns of each table, as msiinfo export heads them: names, types, then the table and its keys.
TABLES = {
    "Dialog": (["Dialog", "HCentering", "VCentering", "Width", "Height", "Attributes", "Title",
                "Control_First", "Control_Default", "Control_Cancel"],
               ["s72", "i2", "i2", "i2", "i2", "I4", "L128", "s50", "S50", "S50"], ["Dialog"]),
    "Control": (["Dialog_", "Control", "Type", "X", "Y", "Width", "Height", "Attributes", "Property", "Text",
                 "Control_Next", "Help"],
                ["s72", "s50", "s20", "i2", "i2", "i2", "i2", "I4", "S72", "L0", "S50", "L50"],
                ["Dialog_", "Control"]),
    "ControlEvent": (["Dialog_", "Control_", "Event", "Argument", "Condition", "Ordering"],
                     ["s72", "s50", "s50", "s255", "S255", "I2"],
                     ["Dialog_", "Control_", "Event", "Argument", "Condition"]),
    "ControlCondition": (["Dialog_", "Control_", "Action", "Condition"], ["s72", "s50", "s50", "s255"],
                         ["Dialog_", "Control_", "Action", "Condition"]),
    "EventMapping": (["Dialog_", "Control_", "Event", "Attribute"], ["s72", "s50", "s50", "s50"],
                     ["Dialog_", "Control_", "Event"]),
    "TextStyle": (["TextStyle", "FaceName", "Size", "Color", "StyleBits"], ["s72", "s32", "i2", "I4", "I2"],
                  ["TextStyle"]),
    "UIText": (["Key", "Text"], ["s72", "L255"], ["Key"]),
    "InstallUISequence": (["Action", "Condition", "Sequence"], ["s72", "S255", "I2"], ["Action"]),
    "CustomAction": (["Action", "Type", "Source", "Target", "ExtendedType"], ["s72", "i2", "S72", "S255", "I4"],
                     ["Action"]),
    "Error": (["Error", "Message"], ["i2", "L0"], ["Error"]),
}

# Dialog attributes: visible, modal (the progress window is modeless: the installation runs behind it).
VISIBLE, MODAL = 1, 2
# Control attributes: visible, enabled, sunken; a text's NoPrefix (an ampersand is shown as itself).
SHOWN, ENABLED, SUNKEN, NO_PREFIX = 1, 2, 4, 131072
WIDTH, HEIGHT = 370, 270
REMOVING = 'REMOVE="ALL"'

# The running check: an executable from the Binary table (2), run at once where it stands in the sequence
# (no flags: immediate, its non-zero status fails the installation). "\." keeps the folder's last backslash
# from escaping the closing quote.
RUNNING_CHECK = ("RefuseWhileRunning", 2, "running_check", '"[INSTALLDIR]."', "")
# Run by hand, before the first window: the same check, asking to close labwork while it runs.
RUNNING_QUESTION = ("AskWhileRunning", 2, "running_check", '"[INSTALLDIR]." ask', "")
# Windows Installer's message for a program of the installation that ended with a failure: the running
# check is the only such program here.
RUNNING_MESSAGE = (f"{PROGRAM} сейчас открыта, и её файлы нельзя заменить или удалить. "
                   "Закройте программу и запустите установку или удаление снова. Ничего не изменено.")


def heading(text):
    return "{\\LabworkHeading}" + text


def rtf(text):
    """Plain ASCII text as RTF for the licence's scrolling box, one paragraph a line."""
    out = []
    for line in text.splitlines():
        line = line.replace("\\", "\\\\").replace("{", "\\{").replace("}", "\\}")
        if any(ord(c) > 127 for c in line):
            line = "".join(c if ord(c) < 128 else f"\\u{ord(c) if ord(c) < 32768 else ord(c) - 65536}?"
                           for c in line)
        out.append(line + "\\par ")
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Tahoma;}}\\f0\\fs16 " + "".join(out) + "}"


class Tables:
    def __init__(self):
        self.rows = {name: [] for name in TABLES}

    def add(self, table, *row):
        assert len(row) == len(TABLES[table][0]), (table, row)
        self.rows[table].append(row)

    def dialog(self, name, title, controls, first, default, cancel, width=WIDTH, height=HEIGHT, modal=True):
        """controls: (name, type, x, y, w, h, attributes, property, text), in tab order; the focusable ones
        are chained."""
        self.add("Dialog", name, 50, 50, width, height, VISIBLE | (MODAL if modal else 0), title, first, default,
                 cancel)
        focusable = [c[0] for c in controls if c[1] in ("PushButton", "ScrollableText") and c[6] & ENABLED]
        for control in controls:
            after = ""
            if control[0] in focusable:
                after = focusable[(focusable.index(control[0]) + 1) % len(focusable)]
            self.add("Control", name, *control, after if len(focusable) > 1 else "", "")

    def event(self, dialog, control, event, argument, condition="1", ordering=1):
        self.add("ControlEvent", dialog, control, event, argument, condition, ordering)

    def write(self, folder):
        for name, (columns, types, keys) in TABLES.items():
            with open(os.path.join(folder, name + ".idt"), "w", encoding="utf-8", newline="") as f:
                f.write("\t".join(columns) + "\r\n" + "\t".join(types) + "\r\n" + "\t".join([name] + keys) + "\r\n")
                for row in self.rows[name]:
                    cells = ["" if cell is None else str(cell) for cell in row]
                    for cell in cells:
                        if any(c in cell for c in "\t\r\n"):
                            sys.exit(f"msiui.py: a tab or line break in the {name} table")
                    f.write("\t".join(cells) + "\r\n")


def buttons(back, next_text, next_enabled=True, cancel=True):
    """The row of buttons under the line at the foot of a window."""
    rows = [("BottomLine", "Line", 0, 234, WIDTH, 0, SHOWN, "", "")]
    if back is not None:
        rows.append(("Back", "PushButton", 180, 243, 56, 17, SHOWN | (ENABLED if back else 0), "", "Назад"))
    rows.append(("Next", "PushButton", 236, 243, 56, 17, SHOWN | (ENABLED if next_enabled else 0), "", next_text))
    if cancel:
        rows.append(("Cancel", "PushButton", 304, 243, 56, 17, SHOWN | ENABLED, "", "Отмена"))
    return rows


def text(name, y, height, content, x=15, width=340, attributes=SHOWN | ENABLED | NO_PREFIX):
    return (name, "Text", x, y, width, height, attributes, "", content)


def build(licence):
    t = Tables()
    t.add("TextStyle", "LabworkText", "Tahoma", 8, None, 0)
    t.add("TextStyle", "LabworkHeading", "Tahoma", 12, None, 1)
    for key, value in [("bytes", "байт"), ("KB", "КБ"), ("MB", "МБ"), ("GB", "ГБ")]:
        t.add("UIText", key, value)

    t.dialog("WelcomeDlg", TITLE, [
        text("Heading", 15, 40, heading(f"Установка программы «{TITLE}»")),
        text("Body", 65, 80, f"{PROGRAM} будет установлена на этот компьютер для всех пользователей, в папку "
                             "[INSTALLDIR], и появится в меню «Пуск». Чтобы продолжить, нажмите «Далее»."),
        *buttons(False, "Далее"),
    ], "Next", "Next", "Cancel")
    t.event("WelcomeDlg", "Next", "NewDialog", "LicenseDlg")
    t.event("WelcomeDlg", "Cancel", "SpawnDialog", "CancelDlg")

    # As the NSIS installer's page: the licence shown, nothing to accept.
    t.dialog("LicenseDlg", TITLE, [
        text("Heading", 10, 20, heading("Лицензия")),
        text("Top", 34, 20, "Программа распространяется по лицензии GNU GPL версии 3 или более поздней."),
        ("Licence", "ScrollableText", 15, 56, 340, 136, SHOWN | ENABLED | SUNKEN, "", rtf(licence)),
        text("Bottom", 197, 34, "Принимать лицензию, чтобы пользоваться программой, не нужно. Лицензии "
                                "компонентов, входящих в её состав, и где взять их исходные тексты — в папке "
                                "licenses программы."),
        *buttons(True, "Установить"),
    ], "Next", "Next", "Cancel")
    t.event("LicenseDlg", "Back", "NewDialog", "WelcomeDlg")
    t.event("LicenseDlg", "Next", "EndDialog", "Return")
    t.event("LicenseDlg", "Cancel", "SpawnDialog", "CancelDlg")

    # Run again with labwork installed (or msiexec /x by hand): removal, confirmed.
    t.dialog("RemoveDlg", TITLE, [
        text("Heading", 15, 40, heading("Удаление программы")),
        text("Body", 65, 80, f"{PROGRAM} установлена на этом компьютере. Чтобы удалить её, нажмите «Удалить»."),
        *buttons(None, "Удалить"),
    ], "Next", "Next", "Cancel")
    t.event("RemoveDlg", "Next", "[REMOVE]", "ALL", "1", 1)
    t.event("RemoveDlg", "Next", "EndDialog", "Return", "1", 2)
    t.event("RemoveDlg", "Cancel", "EndDialog", "Exit")

    t.dialog("ProgressDlg", TITLE, [
        text("Heading", 15, 40, heading("Установка")),
        text("RemovingHeading", 15, 40, heading("Удаление")),
        text("Body", 65, 30, f"Подождите, идёт копирование файлов программы «{TITLE}»…"),
        text("RemovingBody", 65, 30, f"Подождите, идёт удаление файлов программы «{TITLE}»…"),
        text("Action", 110, 15, ""),
        ("Progress", "ProgressBar", 15, 130, 340, 12, SHOWN, "", ""),
        *buttons(False, "Далее", next_enabled=False),
    ], "Cancel", "Next", "Cancel", modal=False)
    for control in ("Heading", "Body"):
        t.add("ControlCondition", "ProgressDlg", control, "Hide", REMOVING)
    for control in ("RemovingHeading", "RemovingBody"):
        t.add("ControlCondition", "ProgressDlg", control, "Hide", "NOT " + REMOVING)
    t.add("EventMapping", "ProgressDlg", "Action", "ActionText", "Text")
    t.add("EventMapping", "ProgressDlg", "Progress", "SetProgress", "Progress")
    t.event("ProgressDlg", "Cancel", "SpawnDialog", "CancelDlg")

    t.dialog("CancelDlg", TITLE, [
        text("Question", 10, 40, "Прервать? На компьютере всё останется как было.", x=10, width=240),
        ("Yes", "PushButton", 132, 57, 56, 17, SHOWN | ENABLED, "", "Да"),
        ("No", "PushButton", 194, 57, 56, 17, SHOWN | ENABLED, "", "Нет"),
    ], "No", "No", "No", width=260, height=85)
    t.event("CancelDlg", "Yes", "EndDialog", "Exit")
    t.event("CancelDlg", "No", "EndDialog", "Return")

    # How it ended: the sequence's -1 (done), -2 (cancelled), -3 (failed).
    endings = [
        ("ExitDlg", [("Установка завершена", f"{PROGRAM} установлена. Она есть в меню «Пуск».", "NOT " + REMOVING),
                     ("Удаление завершено", f"{PROGRAM} удалена с компьютера.", REMOVING)]),
        ("UserExitDlg", [("Прервано", "Ничего не изменено.", "1")]),
        ("FatalErrorDlg", [("Не получилось", "Установщик остановился из-за ошибки. На компьютере всё осталось "
                                            "как было.", "1")]),
    ]
    for name, variants in endings:
        controls = []
        for n, (head, body, _) in enumerate(variants):
            controls += [text(f"Heading{n}", 15, 40, heading(head)), text(f"Body{n}", 65, 80, body)]
        controls += buttons(None, "Готово", cancel=False)
        t.dialog(name, TITLE, controls, "Next", "Next", "Next")
        t.event(name, "Next", "EndDialog", "Return")
        if len(variants) > 1:
            for n, (_, _, condition) in enumerate(variants):
                t.add("ControlCondition", name, f"Heading{n}", "Hide", f"NOT ({condition})")
                t.add("ControlCondition", name, f"Body{n}", "Hide", f"NOT ({condition})")

    for row in [
        ("FatalErrorDlg", "", -3), ("UserExitDlg", "", -2), ("ExitDlg", "", -1),
        ("FindRelatedProducts", "", 25), ("AppSearch", "", 50), ("LaunchConditions", "", 100),
        ("ValidateProductID", "", 700), ("CostInitialize", "", 800), ("FileCost", "", 900),
        ("CostFinalize", "", 1000), ("MigrateFeatureStates", "", 1200), ("AskWhileRunning", "", 1220),
        ("WelcomeDlg", "NOT Installed", 1230), ("RemoveDlg", "Installed", 1240),
        ("ProgressDlg", "", 1280), ("ExecuteAction", "", 1300),
    ]:
        t.add("InstallUISequence", *row)
    t.add("CustomAction", *RUNNING_CHECK)
    t.add("CustomAction", *RUNNING_QUESTION)
    t.add("Error", 1722, RUNNING_MESSAGE)
    return t


def main():
    licence_file, folder = sys.argv[1:]
    with open(licence_file, encoding="utf-8") as f:
        licence = f.read()
    build(licence).write(folder)


if __name__ == "__main__":
    main()
