// The fonts the application relies on are installed and cover every script
// of the language menu: each native name shapes without missing glyphs, the
// emoji face draws in colour and the icon font knows its ligatures.
#include "i18n/languages.h"
#include "main.h"
#include "test_main.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

namespace {

// Glyph runs of a laid-out text; a glyph index of 0 is the "missing" box.
QList<QGlyphRun> shape(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

} // namespace

class TestFonts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QGuiApplication::setFont(QFont(QStringLiteral("Noto Sans")));
    }

    void nativeNamesShape_data()
    {
        QTest::addColumn<QString>("text");
        for (const auto &lang : languages())
            QTest::newRow(qPrintable(lang.code)) << lang.nativeName;
    }
    void nativeNamesShape()
    {
        QFETCH(QString, text);
        const auto runs = shape(text, QGuiApplication::font());
        QVERIFY(!runs.isEmpty());
        for (const QGlyphRun &run : runs) {
            const QString family = run.rawFont().familyName();
            QVERIFY2(family.startsWith(QLatin1String("Noto")), qPrintable(family));
            for (quint32 glyph : run.glyphIndexes())
                QVERIFY2(glyph != 0, qPrintable(QStringLiteral("missing glyph in %1 (%2)").arg(text, family)));
        }
    }

    void emojiDrawInColour()
    {
        const auto runs = shape(QStringLiteral("🌟"), QGuiApplication::font());
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs.first().rawFont().familyName(), QStringLiteral("Noto Color Emoji"));
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        QFont font = QGuiApplication::font();
        font.setPixelSize(40);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("🌟"));
        painter.end();
        int coloured = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                coloured += c.saturation() > 100 && c.value() > 100;
            }
        QVERIFY2(coloured > 100, "the star was not drawn in colour");
    }

    void iconLigaturesAreOneGlyph_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"groups", "auto_awesome", "calendar_month", "translate", "check"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void iconLigaturesAreOneGlyph()
    {
        QFETCH(QString, name);
        QFont icons(QStringLiteral("Material Icons"));
        icons.setPixelSize(24);
        const auto runs = shape(name, icons);
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs.first().rawFont().familyName(), QStringLiteral("Material Icons"));
        QCOMPARE(runs.first().glyphIndexes().size(), 1);
    }
};

KALVORA_TEST_MAIN(TestFonts)
#include "test_fonts.moc"
