#include "link/nyro_apply_script.h"

#include <QStringList>

QString NyroApplyScript::psQuote(const QString &value)
{
    QString quoted = value;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString NyroApplyScript::shQuote(const QString &value)
{
    QString quoted = value;
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString NyroApplyScript::powerShell() const
{
    QStringList lines;
    lines << QStringLiteral("$zip = %1; $work = %2; $dest = %3; $exe = %4")
                 .arg(psQuote(package), psQuote(work), psQuote(dest), psQuote(exe));
    lines << QStringLiteral("try { Wait-Process -Id %1 -Timeout 120 -ErrorAction SilentlyContinue } catch { }; "
                            "Start-Sleep -Milliseconds 700")
                 .arg(pid);
    lines << QStringLiteral(
        "try { "
        "if (Test-Path -LiteralPath $work) { Remove-Item -LiteralPath $work -Recurse -Force -ErrorAction Stop }; "
        "Expand-Archive -LiteralPath $zip -DestinationPath $work -Force -ErrorAction Stop; "
        "$src = Get-ChildItem -LiteralPath $work -Directory | Select-Object -First 1; "
        "if (-not $src) { throw 'empty update' }; "
        "robocopy $src.FullName $dest /E /R:5 /W:1 /NFL /NDL /NJH /NJS /NP | Out-Null; "
        "$rc = $LASTEXITCODE; "
        "if ($rc -ge 8) { throw ('copy failed (robocopy ' + $rc + ')') }; "
        "Remove-Item -LiteralPath $work -Recurse -Force; "
        "Remove-Item -LiteralPath $zip -Force "
        "} catch { "
        "Add-Content -LiteralPath ($zip + '.log') -Value ((Get-Date -Format 'yyyy-MM-dd HH:mm:ss') + ' ' + "
        "$_.Exception.Message) "
        "}");
    if (restart)
        lines << QStringLiteral("Start-Process -FilePath $exe");
    return lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
}

QByteArray NyroApplyScript::powerShellFile() const
{
    return QByteArray("\xEF\xBB\xBF") + powerShell().toUtf8();
}

QString NyroApplyScript::posixShell() const
{
    QStringList lines;
    lines << QStringLiteral("#!/bin/sh");
    lines << QStringLiteral("zip=%1; work=%2; dest=%3; exe=%4")
                 .arg(shQuote(package), shQuote(work), shQuote(dest), shQuote(exe));
    // Wait for the application to end, at most 120 seconds.
    lines << QStringLiteral("i=0; while kill -0 %1 2>/dev/null && [ \"$i\" -lt 1200 ]; do sleep 0.1; i=$((i + 1)); "
                            "done; sleep 0.7")
                 .arg(pid);
    lines << QStringLiteral("fail() { printf '%s %s\\n' \"$(date '+%Y-%m-%d %H:%M:%S')\" \"$1\" >>\"$zip.log\"; "
                            "return 1; }");
    lines << QStringLiteral("unpack() { if command -v unzip >/dev/null 2>&1; then unzip -qo \"$zip\" -d \"$work\"; "
                            "else python3 -m zipfile -e \"$zip\" \"$work\"; fi; }");
    lines << QStringLiteral("apply() {");
    lines << QStringLiteral("  rm -rf \"$work\" && mkdir -p \"$work\" || { fail 'cannot prepare the work folder'; "
                            "return; }");
    lines << QStringLiteral("  unpack >/dev/null 2>&1 || { fail 'unpack failed'; return; }");
    lines << QStringLiteral("  src=''; for d in \"$work\"/* \"$work\"/.[!.]*; do if [ -d \"$d\" ] && "
                            "[ ! -L \"$d\" ]; then src=$d; break; fi; done");
    lines << QStringLiteral("  [ -n \"$src\" ] || { fail 'empty update'; return; }");
    lines << QStringLiteral("  mkdir -p \"$dest\" && cp -R \"$src\"/. \"$dest\"/ || { fail \"copy failed (cp $?)\"; "
                            "return; }");
    lines << QStringLiteral("  rm -rf \"$work\"; rm -f \"$zip\"");
    lines << QStringLiteral("}");
    lines << QStringLiteral("apply");
    if (restart)
        lines << QStringLiteral("nohup \"$exe\" >/dev/null 2>&1 &");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
