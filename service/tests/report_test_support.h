#pragma once

#include "json_util.h"
#include "service_route.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <QTest>

// Helpers of the report and draft tests: sample requests, and poppler's tools to read back
// the PDFs the service draws.
namespace reporttest {

// The request body of a reading: three members (one with a full chart), a business, the
// given language and, when edit is set, "edit": true.
QByteArray revealBody(const char *lang, bool edit = false);

ServiceRequest request(const QByteArray &method, const QString &path, const QByteArray &body = {},
                       const QByteArray &bearer = {});

// The PDF's text as pdftotext gives it, with every run of white space made one space.
QString pdfText(const QByteArray &pdf);
// pdffonts' table of the fonts the PDF uses.
QString pdfFonts(const QByteArray &pdf);
int pdfPages(const QByteArray &pdf);
// Every page drawn as a PNG at 60 dpi into dir; the files written, in page order.
QStringList pdfPageImages(const QByteArray &pdf, const QString &dir, const QString &prefix);
// Writes the PDF as <name>.pdf into the folder named by KALVORA_REPORT_PDF_DIR, when set, so
// that the pages can be looked at after a run.
void keepPdf(const QByteArray &pdf, const QString &name);
// Runs of white space made one space, for comparing texts that pdftotext wrapped.
QString flat(QString text);

} // namespace reporttest

// Compares two JSON values (QCOMPARE does not take them), printing both when they differ.
#define JSON_COMPARE(actual, expected)                                                                      \
    QVERIFY2(Json(actual) == Json(expected),                                                                 \
             qPrintable(QString::fromStdString(Json(actual).dump() + "\n    expected " + Json(expected).dump())))

// A Qt Test main with a GUI application on the offscreen platform: reports are drawn with
// Qt's painter, which needs one.
#define REPORT_TEST_MAIN(TestClass)                                                                          \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                 \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                         \
        QGuiApplication app(argc, argv);                                                                     \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
