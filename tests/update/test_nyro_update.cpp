// Offers, the package check and the install scripts: which offers count, what
// a signature binds, how the scripts quote and lay out their text, and the
// shell script run for real over a throw-away installation.

#include "link/nyro_apply_script.h"
#include "link/nyro_installer.h"
#include "link/nyro_update.h"
#include "link/nyro_update_key.h"
#include "link/nyro_updates.h"
#include "test_main.h"
#include "update_fixture.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using Json = jsonread::Json;

// Each private slot is one Qt Test case; a slot named X_data adds columns and rows, and QTest then
// runs X once per row, reading the row's values back with QFETCH.
class TestNyroUpdate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void offers_data()
    {
        QTest::addColumn<QByteArray>("offer");
        QTest::addColumn<qint64>("build"); // 0: no offer
        QTest::addColumn<qint64>("size");
        // The rows treat nyroAppBuild as 491489: an offer counts only when its build is above
        // that, so an equal or older build yields no offer.
        QTest::newRow("equal build is no update") << QByteArray(R"({"build":491489,"zip":"/u/kalvora-1.zip"})")
                                                  << qint64(0) << qint64(0);
        QTest::newRow("one newer is an update")
            << QByteArray(R"({"build":491490,"zip":"/u/kalvora-1.zip","size":12})") << qint64(491490) << qint64(12);
        QTest::newRow("older build") << QByteArray(R"({"build":491000,"zip":"/u/kalvora-1.zip"})") << qint64(0)
                                     << qint64(0);
        // The build is cut, not rounded: 491490.9 becomes 491490 and is newer, while 491489.9
        // becomes 491489, equal to the current build, so the next row has no offer.
        QTest::newRow("fraction is cut") << QByteArray(R"({"build":491490.9,"zip":"/z.zip"})") << qint64(491490)
                                         << qint64(0);
        QTest::newRow("fraction cut to equal") << QByteArray(R"({"build":491489.9,"zip":"/z.zip"})") << qint64(0)
                                               << qint64(0);
        // An offer needs a non-empty text zip and a numeric build; a missing or empty zip, a
        // number as zip, a missing build or a build given as text each drop the offer.
        QTest::newRow("missing zip") << QByteArray(R"({"build":491999})") << qint64(0) << qint64(0);
        QTest::newRow("empty zip") << QByteArray(R"({"build":491999,"zip":""})") << qint64(0) << qint64(0);
        QTest::newRow("zip not a text") << QByteArray(R"({"build":491999,"zip":5})") << qint64(0) << qint64(0);
        QTest::newRow("build missing") << QByteArray(R"({"zip":"/z.zip"})") << qint64(0) << qint64(0);
        QTest::newRow("build as text") << QByteArray(R"({"build":"491999","zip":"/z.zip"})") << qint64(0)
                                       << qint64(0);
        // Text that parses to JSON null rather than an object gives no offer.
        QTest::newRow("no offer object") << QByteArray("null") << qint64(0) << qint64(0);
        // A negative size does not refuse the offer; it only reads as 0.
        QTest::newRow("negative size reads 0")
            << QByteArray(R"({"build":491999,"zip":"/z.zip","size":-4})") << qint64(491999) << qint64(0);
    }
    void offers()
    {
        QFETCH(QByteArray, offer);
        QFETCH(qint64, build);
        QFETCH(qint64, size);
        // The offer is built for the application's own id against the current build, so any
        // accepted offer must be newer than nyroAppBuild.
        const auto update = nyroOfferFrom("kalvora", "Family Kalvora", "🌟", jsonread::parse(offer), nyroAppBuild);
        QCOMPARE(update.has_value(), build != 0);
        if (update) {
            QCOMPARE(update->build, build);
            QCOMPARE(update->size, size);
            // Every accepted offer in these rows is for this application itself and has install
            // unset.
            QVERIFY(update->isSelf());
            QVERIFY(!update->install);
        }
    }

    void buildDate()
    {
        // The build counts minutes from midnight UTC of the day that build 0 maps to, and the date
        // is shown day-month-year in India time, UTC+5:30; 491489 minutes is about 341.3 days,
        // which lands on the shown day in December.
        QCOMPARE(nyroBuildDate(491489), QString("08-12-2026"));
        QCOMPARE(nyroBuildDate(0), QString("01-01-2026"));
        // 18:30 UTC is already the next day in India.
        QCOMPARE(nyroBuildDate(18 * 60 + 29), QString("01-01-2026"));
        // 18 * 60 + 30 is 1110 minutes, 18:30 UTC, and adding 5:30 gives exactly midnight, so the
        // date moves to the second day; one minute earlier it stays on the first.
        QCOMPARE(nyroBuildDate(18 * 60 + 30), QString("02-01-2026"));
    }

    void whatsNew()
    {
        // Reads the published notes file from the source tree, so these checks fail if its English
        // or Tamil text for the next build changes.
        const QString root = testsupport::sourceDir() + "/service/static/app-content/kalvora/";
        const QByteArray published = updatetest::readAll(root + "notes/whats_new.json");
        QCOMPARE(NyroUpdates::whatsNewFrom(published, nyroAppBuild, nyroAppBuild + 1, "en"),
                 QString("Starts faster and draws the forecast charts more clearly."));
        QVERIFY(NyroUpdates::whatsNewFrom(published, nyroAppBuild, nyroAppBuild + 1, "ta").contains("முன்னறிவிப்பு"));
        // A range with no notes, here builds after the current one up to five above it, gives an
        // empty text.
        QCOMPARE(NyroUpdates::whatsNewFrom(published, nyroAppBuild + 1, nyroAppBuild + 5, "en"), QString());
        const QByteArray notes = R"({"notes":[{"build":10,"text":"ten"},{"build":11,"text":"eleven","text_t":{"hi":""}},
                                              {"build":12,"text":"twelve"},"junk"]})";
        // Builds after 9 up to and including 11 are picked and joined with a newline; an empty
        // Hindi translation falls back to the plain text, build 12 lies past the range and the
        // non-object entry "junk" is skipped.
        QCOMPARE(NyroUpdates::whatsNewFrom(notes, 9, 11, "hi"), QString("ten\neleven"));
        // Text that is not JSON gives an empty result instead of an error.
        QCOMPARE(NyroUpdates::whatsNewFrom("not json", 9, 11, "hi"), QString());
    }

    void packageAddress_data()
    {
        QTest::addColumn<QString>("zip");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("file");
        // A bare path is resolved against the service origin passed to zipUrl; https addresses
        // elsewhere are kept as given, query included.
        QTest::newRow("path on the service") << "/static/updates/kalvora-5.zip"
                                             << "http://127.0.0.1:9/static/updates/kalvora-5.zip" << "kalvora-5.zip";
        QTest::newRow("https elsewhere") << "https://cdn.example.org/k/kalvora-5.zip?x=1"
                                         << "https://cdn.example.org/k/kalvora-5.zip?x=1" << "kalvora-5.zip";
        // Plain http is refused unless the host is loopback, and a refused address comes back as
        // an empty URL while fileName still names the file.
        QTest::newRow("plain http elsewhere refused") << "http://cdn.example.org/kalvora-5.zip" << "" << "kalvora-5.zip";
        QTest::newRow("loopback http") << "http://localhost:8/kalvora-5.zip" << "http://localhost:8/kalvora-5.zip"
                                       << "kalvora-5.zip";
        QTest::newRow("protocol-relative refused") << "//cdn.example.org/kalvora-5.zip" << "" << "kalvora-5.zip";
        QTest::newRow("file scheme refused") << "file:///tmp/kalvora-5.zip" << "" << "kalvora-5.zip";
        // Only the last decoded segment ever names the local file.
        QTest::newRow("encoded slash in the name") << "/u/..%2Fkalvora-5.zip"
                                                   << "http://127.0.0.1:9/u/..%2Fkalvora-5.zip" << "kalvora-5.zip";
        // %2E%2E decodes to "..", which never names a file, so the name is empty although the URL
        // still resolves; the FullyEncoded form shows the dots unescaped.
        QTest::newRow("encoded parent as the name") << "/u/%2E%2E" << "http://127.0.0.1:9/u/.." << "";
        // A path ending in a slash has no last segment, so there is no file name.
        QTest::newRow("no name") << "/static/updates/" << "http://127.0.0.1:9/static/updates/" << "";
    }
    void packageAddress()
    {
        QFETCH(QString, zip);
        QFETCH(QString, url);
        QFETCH(QString, file);
        NyroUpdate update;
        update.zip = zip;
        // FullyEncoded keeps escapes such as %2F, so the comparison sees the address as it would
        // be sent.
        QCOMPARE(update.zipUrl("http://127.0.0.1:9").toString(QUrl::FullyEncoded), url);
        QCOMPARE(update.fileName(), file);
    }

    // resolve takes the built-in key as base64, the handed key as hex and the service origin; the
    // handed key wins only for plain http to loopback.
    void keyOverrideOnlyForLoopbackHttp_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<bool>("overridden");
        QTest::newRow("loopback http") << "http://127.0.0.1:4040" << true;
        QTest::newRow("localhost") << "http://localhost:4040" << true;
        QTest::newRow("https service") << "https://api.orvela.in" << false;
        QTest::newRow("https loopback") << "https://127.0.0.1:4040" << false;
        QTest::newRow("http elsewhere") << "http://10.0.0.2" << false;
    }
    void keyOverrideOnlyForLoopbackHttp()
    {
        QFETCH(QString, origin);
        QFETCH(bool, overridden);
        // Two independent key pairs, so the result shows which of the two resolve picked.
        const auto built = updatetest::KeyPair::make().publicKey;
        const auto handed = updatetest::KeyPair::make().publicKey;
        const QByteArray key = nyroupdatekey::resolve(QString::fromLatin1(built.toBase64()),
                                                      QString::fromLatin1(handed.toHex()), origin);
        QCOMPARE(key, overridden ? handed : built);
        // With no built-in key, or one that does not decode, the result is empty even when the
        // origin would allow an override and no handed key is given.
        QCOMPARE(nyroupdatekey::resolve({}, {}, origin), QByteArray());
        QCOMPARE(nyroupdatekey::resolve("not a key", {}, origin), QByteArray());
    }

    void manifestText()
    {
        // A claim holds app, build, file name, size, a hex SHA-256 digest and a signature, left
        // empty here.
        const PackageCheck::Claim claim{"kalvora", 491490, "kalvora-491490-linux.zip", 1234,
                                        QString(64, QLatin1Char('a')), {}};
        // The manifest is a fixed first line and then one "name value" line for app, build, file,
        // size and sha256, each ending in LF; the signature is not part of it, and these fields
        // are what a signature covers.
        QCOMPARE(PackageCheck::manifest(claim),
                 QByteArray("ORVELA update v1\napp kalvora\nbuild 491490\nfile kalvora-491490-linux.zip\n"
                            "size 1234\nsha256 ")
                     + QByteArray(64, 'a') + "\n");
    }

    void verification_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("why");
        QTest::newRow("sound") << "" << "";
        // Each change alters one thing and names the reason verify returns; an empty reason means
        // the package passes.
        QTest::newRow("tampered file") << "tamper" << "digest differs";
        QTest::newRow("file grew") << "append" << "size differs";
        QTest::newRow("another key") << "key" << "signature does not hold";
        QTest::newRow("build relabelled") << "build" << "signature does not hold";
        QTest::newRow("other application") << "app" << "signature does not hold";
        // A relabelled size is reported as a broken signature, not as a size mismatch, so the
        // signed fields are checked before the file's size is compared.
        QTest::newRow("size relabelled") << "size" << "signature does not hold";
        // A claim with size 0 still passes although the package was signed with its real size.
        QTest::newRow("size left out") << "nosize" << "";
        QTest::newRow("no signature") << "nosig" << "signature does not hold";
        QTest::newRow("no key") << "nokey" << "no update key";
    }
    void verification()
    {
        QFETCH(QString, change);
        QFETCH(QString, why);
        QTemporaryDir dir;
        const auto maker = updatetest::KeyPair::make();
        const QByteArray package = "PK\x03\x04 package";
        const QString path = dir.filePath("kalvora-491490-linux.zip");
        QVERIFY(updatetest::writeAll(path, package));
        // Signs the package bytes as written, so any later change to the file or the claim is
        // measured against this claim.
        auto signedPackage = updatetest::sign(maker, package, 491490, "kalvora-491490-linux.zip", "/x");
        PackageCheck::Claim claim = signedPackage.claim;
        QByteArray key = maker.publicKey;
        // "pwnage!" has the same seven characters as "package", so the size stays equal and only
        // the digest can tell.
        if (change == "tamper")
            QVERIFY(updatetest::writeAll(path, QByteArray(package).replace("package", "pwnage!")));
        else if (change == "append")
            QVERIFY(updatetest::writeAll(path, package + "x"));
        else if (change == "key")
            claim.signature = updatetest::KeyPair::make().sign(claim);
        else if (change == "build")
            claim.build += 1;
        else if (change == "app")
            claim.app = "other";
        else if (change == "size")
            claim.size += 1;
        else if (change == "nosize")
            claim.size = 0;
        else if (change == "nosig")
            claim.signature.clear();
        else if (change == "nokey")
            key.clear();
        // verify reads the file at path and returns an empty string on success, otherwise one
        // short reason.
        QCOMPARE(PackageCheck::verify(path, claim, key), why);
    }

    void decodeKey()
    {
        const auto key = updatetest::KeyPair::make().publicKey;
        // decodeKey accepts base64 or hex in either case, with whitespace around it ignored.
        QCOMPARE(PackageCheck::decodeKey(QString::fromLatin1(key.toBase64())), key);
        QCOMPARE(PackageCheck::decodeKey(" " + QString::fromLatin1(key.toHex().toUpper()) + "\n"), key);
        // A key one byte short decodes fine as base64 but is rejected by its length.
        QCOMPARE(PackageCheck::decodeKey(QString::fromLatin1(key.left(31).toBase64())), QByteArray());
        QCOMPARE(PackageCheck::decodeKey("!!!"), QByteArray());
    }

    void powerShellScript()
    {
        NyroApplyScript script;
        // Paths with a single quote and spaces exercise the quoting of every variable.
        script.package = R"(C:\Users\O'Brien\AppData\Local\Temp\nyro_updates\kalvora-491490.zip)";
        script.work = R"(C:\Users\O'Brien\AppData\Local\Temp\nyro_updates\unpacked_kalvora)";
        script.dest = R"(C:\Program Files\ORVELA's Kalvora)";
        script.exe = R"(C:\Program Files\ORVELA's Kalvora\kalvora_desktop.exe)";
        script.pid = 4242;
        script.restart = true;
        const QByteArray file = script.powerShellFile();
        // The file starts with a UTF-8 byte order mark so PowerShell reads the non-ASCII text as
        // UTF-8; powerShell() below gives the text without it.
        QVERIFY(file.startsWith("\xEF\xBB\xBF"));
        const QString text = QString::fromUtf8(file.mid(3));
        QVERIFY(text.endsWith("\r\n"));
        // Every line ends with CR LF and no bare LF is left.
        QCOMPARE(text.count("\n"), text.count("\r\n"));
        // chopped(2) drops the final CR LF so the split leaves no empty last element; the four
        // lines set the variables, wait, install, and restart.
        const QStringList lines = text.chopped(2).split("\r\n");
        QCOMPARE(lines.size(), 4);
        // Inside PowerShell single quotes a quote is written twice and nothing else is special, so
        // backslashes pass through as they are.
        QCOMPARE(lines[0],
                 QString(R"($zip = 'C:\Users\O''Brien\AppData\Local\Temp\nyro_updates\kalvora-491490.zip'; )"
                         R"($work = 'C:\Users\O''Brien\AppData\Local\Temp\nyro_updates\unpacked_kalvora'; )"
                         R"($dest = 'C:\Program Files\ORVELA''s Kalvora'; )"
                         R"($exe = 'C:\Program Files\ORVELA''s Kalvora\kalvora_desktop.exe')"));
        // The script waits for the application's process, at most 120 seconds, then a further 700
        // ms before touching files.
        QVERIFY(lines[1].contains("Wait-Process -Id 4242 -Timeout 120"));
        QVERIFY(lines[1].contains("Start-Sleep -Milliseconds 700"));
        QVERIFY(lines[2].startsWith("try { "));
        QVERIFY(lines[2].contains("Expand-Archive -LiteralPath $zip -DestinationPath $work -Force -ErrorAction Stop"));
        QVERIFY(lines[2].contains("throw 'empty update'"));
        QVERIFY(lines[2].contains("robocopy $src.FullName $dest /E /R:5 /W:1 /NFL /NDL /NJH /NJS /NP | Out-Null"));
        // Robocopy codes below 8 report copied or extra files; 8 and above are failures and are
        // thrown.
        QVERIFY(lines[2].contains("if ($rc -ge 8) { throw ('copy failed (robocopy ' + $rc + ')') }"));
        // Failures are appended to a log beside the package, named as the package plus .log.
        QVERIFY(lines[2].contains("Add-Content -LiteralPath ($zip + '.log')"));
        QCOMPARE(lines[3], QString("Start-Process -FilePath $exe"));

        // Without restart the Start-Process line goes, leaving three lines and three CR LFs.
        script.restart = false;
        QVERIFY(!script.powerShell().contains("Start-Process"));
        QCOMPARE(script.powerShell().count("\r\n"), 3);
    }

    void quoting_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("ps");
        QTest::addColumn<QString>("sh");
        QTest::newRow("plain") << "a b" << "'a b'" << "'a b'";
        // PowerShell doubles each quote; the shell closes the quoted word, adds an escaped quote
        // and reopens, so each ' becomes '\''.
        QTest::newRow("single quotes") << "O'Brien''s" << "'O''Brien''''s'" << R"('O'\''Brien'\'''\''s')";
        // Neither shell expands $, backtick or a double quote inside single quotes, so only the
        // outer quotes are added.
        QTest::newRow("dollar and backtick") << "$x`y\"z" << "'$x`y\"z'" << "'$x`y\"z'";
        // An empty value still becomes a quoted empty word, so the argument is not lost.
        QTest::newRow("empty") << "" << "''" << "''";
    }
    void quoting()
    {
        QFETCH(QString, value);
        QFETCH(QString, ps);
        QFETCH(QString, sh);
        QCOMPARE(NyroApplyScript::psQuote(value), ps);
        QCOMPARE(NyroApplyScript::shQuote(value), sh);
        // The shell reads the word back as the value.
        QProcess echo;
        // printf '%s' prints the word exactly, with no added newline or escape handling as echo
        // might do.
        echo.start("/bin/sh", {"-c", "printf '%s' " + sh});
        QVERIFY(echo.waitForFinished(5000));
        QCOMPARE(QString::fromUtf8(echo.readAllStandardOutput()), value);
    }

    // The shell script over a throw-away installation whose path has a
    // single quote and a space, waiting for a short-lived stand-in of the
    // application.
    void shellScriptInstalls_data()
    {
        QTest::addColumn<QString>("package"); // "good", "empty", "garbage"
        QTest::addColumn<bool>("restart");
        QTest::newRow("installs and restarts") << "good" << true;
        QTest::newRow("installs without restart") << "good" << false;
        QTest::newRow("package without a folder") << "empty" << true;
        QTest::newRow("not a zip") << "garbage" << false;
    }
    void shellScriptInstalls()
    {
        QFETCH(QString, package);
        QFETCH(bool, restart);
        QTemporaryDir dir;
        // The root holds a single quote and a space, so any unquoted or wrongly quoted path in the
        // script breaks the run.
        const QString root = dir.filePath("it's here");
        const QString dest = root + "/install dir";
        const QString updates = root + "/nyro_updates";
        QVERIFY(updatetest::writeAll(dest + "/data/old.txt", "old"));
        QVERIFY(updatetest::writeAll(dest + "/keep.txt", "mine"));
        const QString exe = dest + "/app.sh";
        QVERIFY(updatetest::writeAll(exe, "#!/bin/sh\necho started >\"$(dirname \"$0\")/restarted\"\n"));
        QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner);

        QByteArray zip;
        // The good package carries the current app.sh so a restart after the copy still runs a
        // working program.
        if (package == "good")
            zip = updatetest::makeZip({{"data/old.txt", "new"}, {"bin/tool", "v2"}, {"app.sh", updatetest::readAll(exe)}});
        else if (package == "garbage")
            zip = "not a zip at all";
        else {
            // Built with the zip tool so the archive holds only a loose file and no folder; the
            // script must report it as an empty update.
            QTemporaryDir flat;
            QVERIFY(updatetest::writeAll(flat.filePath("loose.txt"), "x"));
            QProcess p;
            p.setWorkingDirectory(flat.path());
            p.start("zip", {"-q", "p.zip", "loose.txt"});
            QVERIFY(p.waitForFinished(10000));
            zip = updatetest::readAll(flat.filePath("p.zip"));
        }
        QVERIFY(!zip.isEmpty());
        const QString zipPath = updates + "/kalvora-491490-linux.zip";
        QVERIFY(updatetest::writeAll(zipPath, zip));

        // standIn starts a short-lived process whose id the script waits on before installing.
        const qint64 app = updatetest::standIn();
        QVERIFY(app > 0);

        // Fields in order: package, work folder, destination, program, process id to wait for,
        // restart.
        NyroApplyScript script{zipPath, updates + "/unpacked_kalvora", dest, exe, app, restart};
        const QString scriptPath = updates + "/kalvora_apply.sh";
        QVERIFY(updatetest::writeAll(scriptPath, script.posixShell().toUtf8()));
        QProcess sh;
        sh.start("/bin/sh", {scriptPath});
        QVERIFY(sh.waitForFinished(30000));
        // It waited for the application first.
        QVERIFY(!updatetest::running(app));

        const bool good = package == "good";
        // Failed runs must leave the old files untouched; a good run overwrites data/old.txt and
        // adds bin/tool.
        QCOMPARE(updatetest::readAll(dest + "/data/old.txt"), good ? QByteArray("new") : QByteArray("old"));
        QCOMPARE(updatetest::readAll(dest + "/bin/tool"), good ? QByteArray("v2") : QByteArray());
        // keep.txt is not in the package and survives, so the copy merges into the destination
        // instead of replacing it.
        QCOMPARE(updatetest::readAll(dest + "/keep.txt"), QByteArray("mine"));
        // Success removes the package and the work folder; failure leaves
        // them and one log line.
        QCOMPARE(QFileInfo::exists(zipPath), !good);
        QCOMPARE(QFileInfo::exists(updates + "/unpacked_kalvora"), !good);
        const QByteArray log = updatetest::readAll(zipPath + ".log");
        if (good) {
            QVERIFY(log.isEmpty());
        } else {
            // Exactly one log line for a failure, naming the empty package or a failed unpack.
            QCOMPARE(log.count('\n'), 1);
            QVERIFY2(log.contains(package == "empty" ? "empty update" : "unpack failed"), log.constData());
        }
        if (restart)
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(dest + "/restarted"), 10000);
        else {
            // A short wait gives a wrongly started program time to write its marker before its
            // absence is checked.
            QTest::qWait(300);
            QVERIFY(!QFileInfo::exists(dest + "/restarted"));
        }
    }

    // The installer confirms the package and the build before it starts the
    // script, and starts nothing otherwise.
    void installerRefuses_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("started");
        QTest::newRow("sound") << "" << true;
        QTest::newRow("rolled back") << "old" << false;
        QTest::newRow("tampered while waiting") << "tamper" << false;
        QTest::newRow("another key") << "key" << false;
        QTest::newRow("no installation folder") << "nodest" << false;
    }
    void installerRefuses()
    {
        QFETCH(QString, change);
        QFETCH(bool, started);
        QTemporaryDir dir;
        const auto maker = updatetest::KeyPair::make();
        const QByteArray zip = "PK package";
        // The "old" row signs the current build itself, which is not newer and must be refused.
        const qint64 build = change == "old" ? nyroAppBuild : nyroAppBuild + 1;
        const QString path = dir.filePath("kalvora-x.zip");
        QVERIFY(updatetest::writeAll(path, zip));
        // The "key" row signs with a fresh pair while the job still holds the maker's public key.
        auto s = updatetest::sign(change == "key" ? updatetest::KeyPair::make() : maker, zip, build, "kalvora-x.zip", "/x");
        if (change == "tamper")
            QVERIFY(updatetest::writeAll(path, "PK pwnage"));
        QStringList calls;
        // The job carries package path, claim, key, current build, target program, destination and
        // process id, no restart, and a start function that records the call instead of running
        // anything.
        NyroInstaller::Job job{path, s.claim, maker.publicKey, nyroAppBuild,
                               {"/opt/k/app", change == "nodest" ? "" : "/opt/k", 1}, false,
                               [&calls](const QString &program, const QStringList &args) {
                                   calls << program + " " + args.join(' ');
                                   return true;
                               }};
        const QString why = NyroInstaller::start(job);
        QCOMPARE(why.isEmpty(), started);
        QCOMPARE(calls.size(), started ? 1 : 0);
        // The apply script is written beside the package only when the installer goes ahead.
        QCOMPARE(QFileInfo::exists(NyroInstaller::scriptPath(path, "kalvora")), started);
        if (started)
            QCOMPARE(calls[0], "/bin/sh " + dir.filePath("kalvora_apply.sh"));
    }

    // A program run from a build folder has nothing to install over: the
    // update would land on the build's outputs.
    void buildFolderIsNoInstallation()
    {
        QTemporaryDir dir;
        // Only build/dev gets a CMakeCache.txt, which marks it as a build folder for itself and
        // the folders below it.
        QVERIFY(QDir(dir.path()).mkpath("build/dev/bin"));
        QVERIFY(QDir(dir.path()).mkpath("opt/kalvora/bin"));
        QVERIFY(updatetest::writeAll(dir.filePath("build/dev/CMakeCache.txt"), "#"));
        QVERIFY(NyroInstaller::Target::inBuildFolder(dir.filePath("build/dev/bin")));
        QVERIFY(NyroInstaller::Target::inBuildFolder(dir.filePath("build/dev")));
        // A folder with no such marker on its path counts as an installation.
        QVERIFY(!NyroInstaller::Target::inBuildFolder(dir.filePath("opt/kalvora/bin")));
        // This test runs from the build folder.
        QVERIFY(NyroInstaller::Target::running().dest.isEmpty());
    }
};

// KALVORA_TEST_MAIN supplies main for this test class.
KALVORA_TEST_MAIN(TestNyroUpdate)
#include "test_nyro_update.moc"
