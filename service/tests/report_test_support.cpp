/*
 * Supplies shared pieces for the report tests: a sample reading request, a ServiceRequest builder,
 * and wrappers that run poppler's command-line tools on PDF bytes to read back text, fonts, page
 * count and page images.
 */
#include "report_test_support.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace reporttest {

QByteArray revealBody(const char *lang, bool edit)
{
    // LANG and EDIT are placeholders. EDIT becomes either nothing or ',"edit":true', so
    // "biz_head":0 stays valid JSON either way.
    QByteArray body = R"({"members":[
        {"name":"Asha Verma","dob":"1984-03-12","tob":"06:45","city":"Mumbai","premises":{}},
        {"name":"Ravi Verma","dob":"1981-11-02","premises":{}},
        {"name":"Meera","dob":"2012-07-21","premises":{}}],
      "month":"2026-12","lang":"LANG",
      "biz":{"name":"Verma Textiles","mobile":"9876543210","pan":"ABCDE1234F","gst":"27ABCDE1234F1Z5",
             "domain":"vermatextiles.in"},
      "biz_head":0EDIT})";
    body.replace("LANG", lang);
    body.replace("EDIT", edit ? ",\"edit\":true" : "");
    return body;
}

ServiceRequest request(const QByteArray &method, const QString &path, const QByteArray &body,
                       const QByteArray &bearer)
{
    ServiceRequest r;
    r.method = method;
    r.path = path;
    r.body = body;
    r.contentType = "application/json";
    if (!bearer.isEmpty())
        r.authorization = "Bearer " + bearer;
    // A fixed loopback peer, so anything that depends on the client address sees the same value on
    // every run.
    r.peer = "127.0.0.1";
    return r;
}

namespace {

// Runs a poppler tool on the PDF written to a temporary file; its standard output.
QByteArray poppler(const QString &tool, QStringList args, const QByteArray &pdf)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    QFile f(file);
    // Returns empty on any write failure, timeout or non-zero exit, so pdfText then gives "" and
    // pdfPages gives 0.
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        return {};
    f.close();
    // "{pdf}" in the arguments is replaced by the temporary file's path; the file goes away with
    // the QTemporaryDir when the function returns.
    for (QString &a : args)
        a.replace(QStringLiteral("{pdf}"), file);
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

} // namespace

void keepPdf(const QByteArray &pdf, const QString &name)
{
    const QString dir = qEnvironmentVariable("KALVORA_REPORT_PDF_DIR");
    // Without the variable the PDF is not written anywhere.
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    QFile f(dir + QStringLiteral("/") + name + QStringLiteral(".pdf"));
    if (f.open(QIODevice::WriteOnly))
        f.write(pdf);
}

QString flat(QString text)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    // Example: "a\n\n b  c " becomes "a b c".
    return text.replace(space, QStringLiteral(" ")).trimmed();
}

QString pdfText(const QByteArray &pdf)
{
    return flat(QString::fromUtf8(poppler(QStringLiteral("pdftotext"), {QStringLiteral("{pdf}"), QStringLiteral("-")}, pdf)));
}

QString pdfFonts(const QByteArray &pdf)
{
    return QString::fromUtf8(poppler(QStringLiteral("pdffonts"), {QStringLiteral("{pdf}")}, pdf));
}

int pdfPages(const QByteArray &pdf)
{
    const QString info = QString::fromUtf8(poppler(QStringLiteral("pdfinfo"), {QStringLiteral("{pdf}")}, pdf));
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = pages.match(info);
    // Returns 0 when pdfinfo failed or printed no Pages line.
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QStringList pdfPageImages(const QByteArray &pdf, const QString &dir, const QString &prefix)
{
    QDir().mkpath(dir);
    const QString file = dir + QStringLiteral("/") + prefix + QStringLiteral(".pdf");
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        return {};
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), file,
                                          dir + QStringLiteral("/") + prefix});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QStringList out;
    // pdftoppm names its pages prefix-N.png; only those files are kept, sorted by name.
    for (const QString &name : QDir(dir).entryList({prefix + QStringLiteral("-*.png")}, QDir::Files, QDir::Name))
        out.append(dir + QStringLiteral("/") + name);
    return out;
}

} // namespace reporttest
