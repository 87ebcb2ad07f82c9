; Which Windows the installer goes on, from what the build is for (ARCH and MIN_WINDOWS, as labwork.nsi
; has them): Qt 6 imports calls Windows 10 brought, Qt 5.15 runs from Windows 7 with Service Pack 1 (its
; first release lacks calls the MinGW runtime and Qt use). A 64-bit build needs a 64-bit Windows. Anything
; older gets a Russian message and status 3, also under /S, before a file is written.
!include "LogicLib.nsh"
!include "WinVer.nsh"
!include "x64.nsh"

!define LABWORK_WRONG_WINDOWS_STATUS 3

; The 64-bit build's uninstall entry is in the registry's 64-bit view, where Windows lists 64-bit programs;
; a 32-bit installer writes to the 32-bit view, which the list of programs reads as well.
!macro LABWORK_REGISTRY_VIEW
    !if "${ARCH}" == "x64"
        SetRegView 64
    !endif
!macroend

Function RefuseWrongWindows
    Push $R0
    StrCpy $R0 0
    !if "${ARCH}" == "x64"
        ${IfNot} ${RunningX64}
            StrCpy $R0 1
        ${EndIf}
    !endif
    !if "${MIN_WINDOWS}" == "10"
        ${IfNot} ${AtLeastWin10}
            StrCpy $R0 1
        ${EndIf}
    !else if "${MIN_WINDOWS}" == "7"
        ${IfNot} ${AtLeastWin7}
            StrCpy $R0 1
        ${ElseIf} ${IsWin7}
        ${AndIfNot} ${AtLeastServicePack} 1
            StrCpy $R0 1
        ${EndIf}
    !else
        !error "MIN_WINDOWS is 7 or 10, not ${MIN_WINDOWS}"
    !endif
    ${If} $R0 == 1
        MessageBox MB_ICONSTOP "$(WrongWindows)" /SD IDOK
        SetErrorLevel ${LABWORK_WRONG_WINDOWS_STATUS}
        Quit
    ${EndIf}
    Pop $R0
FunctionEnd
