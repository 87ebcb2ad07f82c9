; The check that labwork is not running from $INSTDIR, for the installer (before a file is written), the
; uninstaller and the uninstaller's launcher. A program that runs cannot have its file opened for writing
; (Windows keeps the file mapped), whoever started it and in whatever session; its files could then be
; neither replaced nor removed, and the installation would be left half old and half new, or the folder
; left behind without its entry. The guardian (labwork-guard.exe) runs beside the program and counts too.
; Asks to close it and try again; "Cancel", and /S where nobody can be asked, ends with status 4 and
; nothing changed.
;   !insertmacro LABWORK_REFUSE_WHILE_RUNNING "" or "un."   defines ${PREFIX}RefuseWhileRunning; the
;   message is the language string RunningInstall or RunningUninstall given as MESSAGE.
!include "LogicLib.nsh"

!define LABWORK_RUNNING_STATUS 4

!macro LABWORK_IN_USE FILE RESULT
    StrCpy ${RESULT} 0
    ${If} ${FileExists} "${FILE}"
        ClearErrors
        FileOpen $R9 "${FILE}" a
        ${If} ${Errors}
            StrCpy ${RESULT} 1
        ${Else}
            FileClose $R9
        ${EndIf}
    ${EndIf}
!macroend

!macro LABWORK_REFUSE_WHILE_RUNNING PREFIX MESSAGE
Function ${PREFIX}RefuseWhileRunning
    Push $R8
    Push $R9
    ${Do}
        !insertmacro LABWORK_IN_USE "$INSTDIR\labwork.exe" $R8
        ${If} $R8 == 0
            !insertmacro LABWORK_IN_USE "$INSTDIR\labwork-guard.exe" $R8
        ${EndIf}
        ${If} $R8 == 0
            ${Break}
        ${EndIf}
        ; Above labwork's window, which stays on top of every other.
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION|MB_TOPMOST|MB_SETFOREGROUND "${MESSAGE}" /SD IDCANCEL IDRETRY again
        SetErrorLevel ${LABWORK_RUNNING_STATUS}
        Quit
        again:
    ${Loop}
    Pop $R9
    Pop $R8
FunctionEnd
!macroend
