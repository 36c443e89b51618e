; The installer of Vimo, for NSIS 3 (makensis). It installs for the user who
; runs it, without administrator rights, into %LOCALAPPDATA%\Programs\Vimo,
; adds Vimo to the Start menu and to the list of installed programs, and
; writes an uninstaller that removes all of that again. Both take /S to run
; silently. scripts/package builds it; makensis is given:
;   VERSION    the version as project() in CMakeLists.txt writes it ("1.0")
;   VERSION4   the same in four parts ("1.0.0.0")
;   PROGRAMS   the folder with the built vimo.exe and vimo-tool.exe
;   README     the text file installed beside them as readme.txt
;   OUTFILE    the installer to write

Target amd64-unicode
ManifestDPIAware true
ManifestSupportedOS all
RequestExecutionLevel user
SetCompressor /SOLID lzma

!ifndef VERSION | VERSION4 | PROGRAMS | README | OUTFILE
  !error "makensis needs -DVERSION=, -DVERSION4=, -DPROGRAMS=, -DREADME= and -DOUTFILE="
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vimo"

!include "MUI2.nsh"
!include "FileFunc.nsh"

Name "Vimo"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Vimo"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Vimo ${VERSION}"

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey "ProductName" "Vimo"
VIAddVersionKey "CompanyName" "Orlek"
VIAddVersionKey "FileDescription" "Vimo setup"
VIAddVersionKey "FileVersion" "${VERSION4}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Free to use, copy and share."
VIAddVersionKey "OriginalFilename" "vimo-${VERSION}-setup.exe"

!define MUI_ICON "${__FILEDIR__}/../vimo.ico"
!define MUI_UNICON "${__FILEDIR__}/../vimo.ico"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\vimo.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Vimo"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section "Vimo"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "/oname=vimo.exe" "${PROGRAMS}/vimo.exe"
  File "/oname=vimo-tool.exe" "${PROGRAMS}/vimo-tool.exe"
  File "/oname=readme.txt" "${README}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The shortcut starts Vimo in the user's documents, where its file
  ; dialogs then open.
  SetOutPath "$DOCUMENTS"
  CreateShortCut "$SMPROGRAMS\Vimo.lnk" "$INSTDIR\vimo.exe" "" "$INSTDIR\vimo.exe" 0 SW_SHOWNORMAL "" "Vimo"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Vimo"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Orlek"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vimo.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; Removes what the installer made. Models the user saved into the program's
; folder stay, and so does the folder then.
Section "Uninstall"
  SetShellVarContext current
  Delete "$INSTDIR\vimo.exe"
  Delete "$INSTDIR\vimo-tool.exe"
  Delete "$INSTDIR\readme.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Vimo.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
