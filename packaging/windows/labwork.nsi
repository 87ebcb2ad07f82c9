; The installer of labwork for 64-bit Windows 10 and 11, in Russian: the licence, the folder, the program into
; Program Files with its Start-menu entry for every user, and an uninstaller registered with the system.
; Made by scripts/windows/package.sh, which defines FILES_DIR (the file lists), SIZE_KB, OUT_FILE, ICON and
; LICENSE_FILE.
Unicode true
ManifestSupportedOS all
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "WinVer.nsh"
!include "x64.nsh"

!define NAME "labwork"
!define TITLE "Лабораторные работы, 11класс"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\labwork"

Name "${TITLE}"
; The whole title in the window's caption: NSIS's own "<name> Setup" is cut to fit.
Caption "${TITLE}: установка"
UninstallCaption "${TITLE}: удаление"
BrandingText "${TITLE}"
OutFile "${OUT_FILE}"
InstallDir "$PROGRAMFILES64\${NAME}"
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; The GPL asks nobody to agree to it before using the program: the page shows it, "Далее" goes on.
!define MUI_LICENSEPAGE_TEXT_TOP "Программа распространяется по лицензии GNU GPL версии 3 или более поздней."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Принимать лицензию, чтобы пользоваться программой, не нужно. Лицензии компонентов, входящих в её состав, и где взять их исходные тексты — в папке licenses программы."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${LICENSE_FILE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Function .onInit
    ; The program needs what Windows 10 brought (api-ms-win-core-synch-l1-2-0, SHCORE) and 64 bits.
    ${IfNot} ${RunningX64}
    ${OrIfNot} ${AtLeastWin10}
        MessageBox MB_ICONSTOP "«${TITLE}» работает в 64-разрядной Windows 10 или 11. На этом компьютере её установить нельзя." /SD IDOK
        SetErrorLevel 3
        Quit
    ${EndIf}
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Section "labwork"
    !include "${FILES_DIR}/install-files.nsh"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${TITLE}.lnk" "$INSTDIR\labwork.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${TITLE}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\labwork.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${TITLE}.lnk"
    !include "${FILES_DIR}/uninstall-files.nsh"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
