; The installer of labwork, in Russian: the licence, the folder, the program into Program Files with its
; Start-menu entry for every user, and an uninstaller registered with the system.
; Made by scripts/windows/package.sh, which defines FILES_DIR (the file lists), SIZE_KB, OUT_FILE, ICON,
; LICENSE_FILE, VERSION, UNINSTALL_LAUNCHER (uninstall.exe, made from uninstall.nsi before this), and what
; the build is for (scripts/windows/target.sh): ARCH, x86 or x64, and MIN_WINDOWS, 7 (with Service Pack 1)
; or 10.
;
; The removal is in two programs. NSIS's own uninstaller (uninstall-helper.exe) runs from a copy of itself
; in the temporary folder, so that it can remove its own file, and the program started ends at once with
; status 0, whatever the copy then does. uninstall.exe, which the list of programs and an administrator
; start, first makes sure labwork is not running, so that a refusal comes back as its status, and then
; hands over to the uninstaller.
Unicode true
ManifestSupportedOS all
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "WinVer.nsh"
!include "x64.nsh"

!define NAME "labwork"
!define TITLE "Лабораторные работы, 11класс"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\labwork"
!define UNINSTALLER "uninstall-helper.exe"

Name "${TITLE}"
; The title alone in the window's caption, which the message boxes share: a box is narrow and cuts a longer
; caption (NSIS's own "<name> Setup" was cut even in the window). The pages' headings say what is being done.
Caption "${TITLE}"
UninstallCaption "${TITLE}"
BrandingText "${TITLE}"
OutFile "${OUT_FILE}"
!if "${ARCH}" == "x64"
    InstallDir "$PROGRAMFILES64\${NAME}"
!else if "${ARCH}" == "x86"
    ; The 32-bit Program Files, on 64-bit Windows too, where Windows keeps 32-bit programs.
    InstallDir "$PROGRAMFILES32\${NAME}"
!else
    !error "ARCH is x86 or x64, not ${ARCH}"
!endif
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_ABORTWARNING_TEXT "$(InstallAbortQuestion)"
!define MUI_UNABORTWARNING
!define MUI_UNABORTWARNING_TEXT "$(UninstallAbortQuestion)"

; Nothing to accept: the page is headed as the licence it shows, and "Далее" goes on.
!define MUI_PAGE_HEADER_TEXT "$(LicenceTitle)"
!define MUI_PAGE_HEADER_SUBTEXT "$(LicenceSubtitle)"
!define MUI_LICENSEPAGE_TEXT_TOP "$(LicenceTop)"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "$(LicenceBottom)"
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${LICENSE_FILE}"

!define MUI_PAGE_HEADER_TEXT "$(FolderTitle)"
!define MUI_PAGE_HEADER_SUBTEXT "$(FolderSubtitle)"
!define MUI_DIRECTORYPAGE_TEXT_TOP "$(FolderTop)"
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "$(FolderField)"
!insertmacro MUI_PAGE_DIRECTORY

!define MUI_PAGE_HEADER_TEXT "$(InstallingTitle)"
!define MUI_PAGE_HEADER_SUBTEXT "$(InstallingSubtitle)"
!define MUI_INSTFILESPAGE_FINISHHEADER_TEXT "$(InstalledTitle)"
!define MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT "$(InstalledSubtitle)"
!define MUI_INSTFILESPAGE_ABORTHEADER_TEXT "$(InstallAbortedTitle)"
!define MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT "$(InstallAbortedSubtitle)"
!insertmacro MUI_PAGE_INSTFILES
; MUI2 forgets these two after its page (it undefines ..._ABORTWARNING_... in their place).
!undef MUI_INSTFILESPAGE_ABORTHEADER_TEXT
!undef MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT

!define MUI_PAGE_HEADER_TEXT "$(UninstallTitle)"
!define MUI_PAGE_HEADER_SUBTEXT "$(UninstallSubtitle)"
!define MUI_UNCONFIRMPAGE_TEXT_TOP "$(UninstallTop)"
!define MUI_UNCONFIRMPAGE_TEXT_LOCATION "$(UninstallField)"
!insertmacro MUI_UNPAGE_CONFIRM

!define MUI_PAGE_HEADER_TEXT "$(UninstallingTitle)"
!define MUI_PAGE_HEADER_SUBTEXT "$(UninstallingSubtitle)"
!define MUI_INSTFILESPAGE_FINISHHEADER_TEXT "$(UninstalledTitle)"
!define MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT "$(UninstalledSubtitle)"
!define MUI_INSTFILESPAGE_ABORTHEADER_TEXT "$(UninstallAbortedTitle)"
!define MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT "$(UninstallAbortedSubtitle)"
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Russian"
!include "russian.nsh"
!include "running.nsh"
!include "windows.nsh"
!insertmacro LABWORK_REFUSE_WHILE_RUNNING "" "$(RunningInstall)"
!insertmacro LABWORK_REFUSE_WHILE_RUNNING "un." "$(RunningUninstall)"

Function .onInit
    ; A Windows the program cannot start on gets nothing installed: status 3.
    Call RefuseWrongWindows
    !insertmacro LABWORK_REGISTRY_VIEW
    SetShellVarContext all
FunctionEnd

Function un.onInit
    !insertmacro LABWORK_REGISTRY_VIEW
    SetShellVarContext all
    Call un.RefuseWhileRunning
FunctionEnd

Section "labwork"
    ; Before the first file: the folder may hold a labwork that runs.
    Call RefuseWhileRunning
    !include "${FILES_DIR}/install-files.nsh"
    SetOutPath "$INSTDIR"
    File "/oname=uninstall.exe" "${UNINSTALL_LAUNCHER}"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"
    CreateShortcut "$SMPROGRAMS\${TITLE}.lnk" "$INSTDIR\labwork.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${TITLE}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\labwork.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    ; labwork may have been started while the confirmation was shown.
    Call un.RefuseWhileRunning
    Delete "$SMPROGRAMS\${TITLE}.lnk"
    !include "${FILES_DIR}/uninstall-files.nsh"
    Delete "$INSTDIR\${UNINSTALLER}"
    ; uninstall.exe ends as it hands over to this copy, but it may not have ended yet.
    StrCpy $R0 0
    ${Do}
        ClearErrors
        Delete "$INSTDIR\uninstall.exe"
        ${IfNot} ${Errors}
        ${OrIf} $R0 >= 100
            ${Break}
        ${EndIf}
        Sleep 100
        IntOp $R0 $R0 + 1
    ${Loop}
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
