; Installer of ORVELA Family Kalvora for Windows 10 and later (Inno Setup 6).
; Built by build.ps1 from the staged installation in build\windows-msvc\stage:
;
;   kalvora_desktop.exe       the host (icon, manifest and version inside)
;   kalvora_app.dll           the application
;   Qt6*.dll, qcoro, keychain and sodium DLLs, the C++ runtime
;   platforms\, styles\, imageformats\, sqldrivers\, tls\   Qt plug-ins
;   qml\                      the Qt Quick modules the application imports
;
; Installed per user, with the rights of the user: the application updates
; itself in place, so its folder must be the user's to write.
#define AppName "ORVELA Family Kalvora"
#define AppVersion "1.0.0+1"
#define AppExe "kalvora_desktop.exe"
#ifndef StageDir
  #define StageDir "..\..\build\windows-msvc\stage"
#endif
#ifndef OutputDir
  #define OutputDir "..\..\build\packages"
#endif

[Setup]
AppId={{3C1E7A52-6B0D-4F4E-9A3B-5D2F8E71C0A4}
AppName={#AppName}
AppVersion={#AppVersion}
AppVerName={#AppName} {#AppVersion}
AppPublisher=ORVELA
VersionInfoVersion=1.0.0.1
VersionInfoProductVersion=1.0.0.1
DefaultDirName={localappdata}\Programs\ORVELA\Family Kalvora
DefaultGroupName=ORVELA
DisableProgramGroupPage=yes
PrivilegesRequired=lowest
ArchitecturesAllowed=x64compatible
ArchitecturesInstallIn64BitMode=x64compatible
MinVersion=10.0
UninstallDisplayIcon={app}\{#AppExe}
SetupIconFile=..\..\host\windows\resources\app_icon.ico
OutputDir={#OutputDir}
OutputBaseFilename=kalvora-setup-1.0.0+1-x64
Compression=lzma2
SolidCompression=yes
WizardStyle=modern
CloseApplications=yes

[Files]
Source: "{#StageDir}\{#AppExe}"; DestDir: "{app}"; Flags: ignoreversion
Source: "{#StageDir}\*"; DestDir: "{app}"; Excludes: "{#AppExe}"; Flags: ignoreversion recursesubdirs createallsubdirs

[Icons]
Name: "{autoprograms}\{#AppName}"; Filename: "{app}\{#AppExe}"
Name: "{autodesktop}\{#AppName}"; Filename: "{app}\{#AppExe}"; Tasks: desktopicon

[Tasks]
Name: "desktopicon"; Description: "{cm:CreateDesktopIcon}"; GroupDescription: "{cm:AdditionalIcons}"; Flags: unchecked

[Run]
Filename: "{app}\{#AppExe}"; Description: "{cm:LaunchProgram,{#AppName}}"; Flags: nowait postinstall skipifsilent
