; The installer of ovix-Skizze for Windows (NSIS 3, 64-bit), made by scripts/windows.sh:
;   makensis -DVERSION=2.9.0 -DSTAGE=<folder> -DOUTFILE=<setup.exe> ovix-skizze.nsi
; STAGE holds the files to install, laid out as installed, and files.nsh, the list of them
; (File and Delete lines) written by scripts/windows.sh.
;
; Per user (the default, no administrator rights): %LOCALAPPDATA%\Programs\ovix-Skizze, the
; start-menu entry and the file type in the user's part of the registry (HKCU). For all users
; with /ALLUSERS (as administrator): %ProgramFiles%\ovix-Skizze and HKLM. Silent with /S.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!ifndef VERSION | STAGE | OUTFILE
  !error "makensis -DVERSION=... -DSTAGE=... -DOUTFILE=..."
!endif

!define APP "ovix-Skizze"
!define EXE "ovix_skz.exe"
!define PROGID "Zelwerk.OvixSkizze.Sketch"
!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP}"

Name "${APP} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${APP}"
BrandingText "${APP} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1031 "ProductName" "${APP}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileDescription" "${APP} Setup"
VIAddVersionKey /LANG=1031 "CompanyName" "Zelwerk"
VIAddVersionKey /LANG=1031 "LegalCopyright" "GPL-3.0-or-later"

Var AllUsers

!define MUI_ICON "${STAGE}\ovix-skizze.ico"
!define MUI_UNICON "${STAGE}\ovix-skizze.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

; Chooses per user or all users: /ALLUSERS on the command line, or an uninstaller that finds its
; folder registered for all users.
!macro ChooseScope UN
Function ${UN}ChooseScope
  StrCpy $AllUsers 0
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/ALLUSERS" $1
  ${IfNot} ${Errors}
    StrCpy $AllUsers 1
  ${EndIf}
  !if "${UN}" == "un."
    ReadRegStr $1 HKLM "${UNINST_KEY}" "InstallLocation"
    ${If} $1 == $INSTDIR
      StrCpy $AllUsers 1
    ${EndIf}
  !endif
  ${If} $AllUsers == 1
    UserInfo::GetAccountType
    Pop $1
    ${If} $1 != "Admin"
      MessageBox MB_ICONSTOP "Für alle Benutzer braucht es Administratorrechte." /SD IDOK
      SetErrorLevel 740
      Quit
    ${EndIf}
    SetShellVarContext all
    !if "${UN}" == ""
      StrCpy $INSTDIR "$PROGRAMFILES64\${APP}"
    !endif
  ${Else}
    SetShellVarContext current
  ${EndIf}
  SetRegView 64
FunctionEnd
!macroend
!insertmacro ChooseScope ""
!insertmacro ChooseScope "un."

Function .onInit
  Call ChooseScope
FunctionEnd

Function un.onInit
  Call un.ChooseScope
FunctionEnd

Section "ovix-Skizze"
  SetOutPath "$INSTDIR"
  !define OVIX_INSTALL
  !include "${STAGE}\files.nsh"
  !undef OVIX_INSTALL
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\ovix-skizze.ico" 0 \
    SW_SHOWNORMAL "" "Projektskizzen ausfüllen, speichern und drucken"

  ; The file type .ski: its icon, and opening it with the program. SHCTX is HKCU for one user
  ; and HKLM for all users.
  WriteRegStr SHCTX "Software\Classes\.ski" "" "${PROGID}"
  WriteRegStr SHCTX "Software\Classes\${PROGID}" "" "ovix-Skizze Projektskizze"
  WriteRegStr SHCTX "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\ovix-skizze-datei.ico"
  WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\${EXE}" "%1"'
  WriteRegStr SHCTX "Software\Classes\Applications\${EXE}" "FriendlyAppName" "${APP}"
  WriteRegStr SHCTX "Software\Classes\Applications\${EXE}\SupportedTypes" ".ski" ""

  WriteRegStr SHCTX "${UNINST_KEY}" "DisplayName" "${APP}"
  WriteRegStr SHCTX "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINST_KEY}" "Publisher" "Zelwerk"
  WriteRegStr SHCTX "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\ovix-skizze.ico"
  WriteRegStr SHCTX "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINST_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINST_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINST_KEY}" "EstimatedSize" $0

  ; The desktop learns of the new file type at once.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
  !define OVIX_UNINSTALL
  !include "${STAGE}\files.nsh"
  !undef OVIX_UNINSTALL
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\${APP}.lnk"

  ; The file type only while it is still ours.
  ReadRegStr $0 SHCTX "Software\Classes\.ski" ""
  ${If} $0 == "${PROGID}"
    DeleteRegKey SHCTX "Software\Classes\.ski"
  ${EndIf}
  DeleteRegKey SHCTX "Software\Classes\${PROGID}"
  DeleteRegKey SHCTX "Software\Classes\Applications\${EXE}"
  DeleteRegKey SHCTX "${UNINST_KEY}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
