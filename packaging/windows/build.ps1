# The full Windows build, on a Windows machine with Visual Studio 2022 (C++),
# CMake 3.24 or later, Ninja, vcpkg (VCPKG_ROOT set) and Inno Setup 6.
# Run from a "x64 Native Tools" prompt:
#
#   powershell -ExecutionPolicy Bypass -File packaging\windows\build.ps1
#
# vcpkg builds Qt 6 and the other libraries of vcpkg.json (the first run
# takes hours); then the program is built, staged with windeployqt and
# wrapped into build\packages\kalvora-setup-1.0.0+1-x64.exe.
$ErrorActionPreference = 'Stop'
$root = Resolve-Path "$PSScriptRoot\..\.."
Set-Location $root

if (-not $env:VCPKG_ROOT) { throw 'Set VCPKG_ROOT to a vcpkg checkout.' }

cmake --preset windows-msvc
if ($LASTEXITCODE) { throw 'configure failed' }
cmake --build --preset windows-msvc
if ($LASTEXITCODE) { throw 'build failed' }

$stage = Join-Path $root 'build\windows-msvc\stage'
if (Test-Path $stage) { Remove-Item -Recurse -Force $stage }
cmake --install build\windows-msvc --prefix $stage --component desktop
if ($LASTEXITCODE) { throw 'install failed' }

# Qt's DLLs, plug-ins and the QML modules the application imports.
$qtBin = Join-Path $root 'build\windows-msvc\vcpkg_installed\x64-windows\tools\Qt6\bin'
& (Join-Path $qtBin 'windeployqt.exe') --release --qmldir (Join-Path $root 'app') --no-translations `
    --dir $stage (Join-Path $stage 'kalvora_app.dll') (Join-Path $stage 'kalvora_desktop.exe')
if ($LASTEXITCODE) { throw 'windeployqt failed' }
# The other libraries vcpkg built (qcoro, qtkeychain, sodium) sit beside the program.
Copy-Item (Join-Path $root 'build\windows-msvc\vcpkg_installed\x64-windows\bin\*.dll') $stage -Force

$iscc = Join-Path ${env:ProgramFiles(x86)} 'Inno Setup 6\ISCC.exe'
& $iscc "/DStageDir=$stage" "/DOutputDir=$(Join-Path $root 'build\packages')" `
    (Join-Path $root 'packaging\windows\kalvora.iss')
if ($LASTEXITCODE) { throw 'the installer could not be made' }
