; The Russian texts of the installer and the uninstaller, in place of NSIS's stock ones, which put the title
; wherever a sentence needs a name, in the nominative whatever case the sentence asks for («Перед установкой
; Лабораторные работы, 11класс ознакомьтесь…»). Here the title stands in quotes after «программа», and that
; word takes the case. Included after MUI_LANGUAGE "Russian"; TITLE is defined by the script.
; The messages of the boxes break their lines where a line would otherwise end at the box's edge, cut.

LangString LicenceTitle ${LANG_RUSSIAN} "Лицензия"
LangString LicenceSubtitle ${LANG_RUSSIAN} "Условия, на которых распространяется программа «${TITLE}»."
LangString LicenceTop ${LANG_RUSSIAN} "Программа распространяется по лицензии GNU GPL версии 3 или более поздней."
; The GPL asks nobody to agree to it before using the program: the page shows it, «Далее» goes on.
LangString LicenceBottom ${LANG_RUSSIAN} "Принимать лицензию, чтобы пользоваться программой, не нужно. Лицензии компонентов, входящих в её состав, и где взять их исходные тексты — в папке licenses программы."

LangString FolderTitle ${LANG_RUSSIAN} "Выбор папки"
LangString FolderSubtitle ${LANG_RUSSIAN} "Выберите папку, в которую будет установлена программа «${TITLE}»."
LangString FolderTop ${LANG_RUSSIAN} "Программа будет установлена в указанную ниже папку. Чтобы выбрать другую, нажмите кнопку «Обзор». Чтобы начать установку, нажмите «Установить»."
LangString FolderField ${LANG_RUSSIAN} "Папка установки"

LangString InstallingTitle ${LANG_RUSSIAN} "Установка"
LangString InstallingSubtitle ${LANG_RUSSIAN} "Подождите, идёт копирование файлов программы «${TITLE}»…"
LangString InstalledTitle ${LANG_RUSSIAN} "Установка завершена"
LangString InstalledSubtitle ${LANG_RUSSIAN} "Программа «${TITLE}» установлена. Она есть в меню «Пуск»."
LangString InstallAbortedTitle ${LANG_RUSSIAN} "Установка прервана"
LangString InstallAbortedSubtitle ${LANG_RUSSIAN} "Программа «${TITLE}» установлена не полностью."
LangString InstallAbortQuestion ${LANG_RUSSIAN} "Прервать установку программы «${TITLE}»?"

LangString UninstallTitle ${LANG_RUSSIAN} "Удаление программы"
LangString UninstallSubtitle ${LANG_RUSSIAN} "Программа «${TITLE}» будет удалена с компьютера."
LangString UninstallTop ${LANG_RUSSIAN} "Программа «${TITLE}» будет удалена из этой папки. Чтобы продолжить, нажмите «Удалить»."
LangString UninstallField ${LANG_RUSSIAN} "Папка:"
LangString UninstallingTitle ${LANG_RUSSIAN} "Удаление"
LangString UninstallingSubtitle ${LANG_RUSSIAN} "Подождите, идёт удаление файлов программы «${TITLE}»…"
LangString UninstalledTitle ${LANG_RUSSIAN} "Удаление завершено"
LangString UninstalledSubtitle ${LANG_RUSSIAN} "Программа «${TITLE}» удалена с компьютера."
LangString UninstallAbortedTitle ${LANG_RUSSIAN} "Удаление прервано"
LangString UninstallAbortedSubtitle ${LANG_RUSSIAN} "Программа «${TITLE}» удалена не полностью."
LangString UninstallAbortQuestion ${LANG_RUSSIAN} "Прервать удаление программы «${TITLE}»?"

; The Windows the build needs (the installer's defines; the uninstaller's launcher has none and needs no
; such text).
!ifdef MIN_WINDOWS
    !if "${MIN_WINDOWS}" == "10"
        !define LABWORK_WINDOWS_NAMED "Windows 10 или 11"
    !else
        !define LABWORK_WINDOWS_NAMED "Windows 7 с пакетом обновления 1 (SP1)$\r$\nили более новой"
    !endif
    !if "${ARCH}" == "x64"
        !define LABWORK_WINDOWS_BITS "64-разрядной "
    !else
        !define LABWORK_WINDOWS_BITS ""
    !endif
LangString WrongWindows ${LANG_RUSSIAN} "Программа «${TITLE}» работает только в$\r$\n${LABWORK_WINDOWS_BITS}${LABWORK_WINDOWS_NAMED}. На этот компьютер её установить нельзя."
!endif
LangString RunningInstall ${LANG_RUSSIAN} "Программа «${TITLE}» сейчас открыта, и её файлы нельзя заменить.$\r$\n$\r$\nЗакройте программу и нажмите «Повторить».$\r$\n«Отмена» завершает установку, ничего не меняя."
LangString RunningUninstall ${LANG_RUSSIAN} "Программа «${TITLE}» сейчас открыта, и удалить её нельзя.$\r$\n$\r$\nЗакройте программу и нажмите «Повторить».$\r$\n«Отмена» завершает удаление, ничего не меняя."
LangString UninstallerMissing ${LANG_RUSSIAN} "Не удаётся запустить программу удаления ($INSTDIR\${UNINSTALLER}). Программа «${TITLE}» не удалена."
