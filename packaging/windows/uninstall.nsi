; uninstall.exe: what the list of programs and an administrator start to remove labwork (labwork.nsi says
; why it is a program of its own). Refuses while labwork runs, with status 4 under /S; otherwise starts the
; uninstaller beside it (with /S when given /S) and ends with 0. Made by scripts/windows/package.sh, which
; defines OUT_FILE and ICON.
Unicode true
ManifestSupportedOS all
!include "LogicLib.nsh"

!define TITLE "Лабораторные работы, 11класс"
!define UNINSTALLER "uninstall-helper.exe"

Name "${TITLE}"
Caption "${TITLE}"
OutFile "${OUT_FILE}"
Icon "${ICON}"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
LoadLanguageFile "${NSISDIR}\Contrib\Language files\Russian.nlf"
!include "russian.nsh"
!include "running.nsh"
!insertmacro LABWORK_REFUSE_WHILE_RUNNING "" "$(RunningUninstall)"

; Never shown: everything happens before the window would open.
Page instfiles

Function .onInit
    StrCpy $INSTDIR $EXEDIR
    Call RefuseWhileRunning
    ClearErrors
    ${If} ${Silent}
        Exec '"$EXEDIR\${UNINSTALLER}" /S'
    ${Else}
        Exec '"$EXEDIR\${UNINSTALLER}"'
    ${EndIf}
    ${If} ${Errors}
        MessageBox MB_ICONSTOP "$(UninstallerMissing)" /SD IDOK
        SetErrorLevel 2
    ${Else}
        ; (A Quit of .onInit would otherwise end with 2, as an installation cancelled.)
        SetErrorLevel 0
    ${EndIf}
    Quit
FunctionEnd

Section
SectionEnd
