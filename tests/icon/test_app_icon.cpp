// The Windows icon file kept in the source tree is the icon's drawing at
// every size, and reads back as it was written.
#include "app_icon_painter.h"
#include "test_main.h"

#include <QFile>
#include <QTest>

#include <cstdlib>

namespace {

// The largest difference of any channel between two images of one size.
int largestDifference(const QImage &a, const QImage &b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return worst;
}

} // namespace

class TestAppIcon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Regenerate with: kalvora_make_icon <dir> --ico host/windows/resources/app_icon.ico
    void committedIconIsTheDrawing()
    {
        QFile file(QStringLiteral(KALVORA_WINDOWS_ICON));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QImage> stored = appicon::readIcoFile(file.readAll());
        QCOMPARE(stored.size(), appicon::iconSizes().size());
        for (qsizetype i = 0; i < stored.size(); ++i) {
            const int size = appicon::iconSizes().at(i);
            QCOMPARE(stored[i].size(), QSize(size, size));
            // Rasterisation may move a shade by a step or two between Qt builds.
            QVERIFY2(largestDifference(stored[i], appicon::paintIcon(size)) <= 8,
                     qPrintable(QStringLiteral("%1 px differs from the drawing").arg(size)));
        }
    }

    void writtenFileReadsBack()
    {
        QList<QImage> images;
        for (int size : appicon::iconSizes())
            images.append(appicon::paintIcon(size));
        const QByteArray data = appicon::icoFile(images);
        const QList<QImage> back = appicon::readIcoFile(data);
        QCOMPARE(back.size(), images.size());
        for (qsizetype i = 0; i < back.size(); ++i)
            QCOMPARE(largestDifference(back[i], images[i]), 0);
        // Transparent corners stay transparent, the centre is opaque.
        const QImage &large = back.last();
        QCOMPARE(qAlpha(large.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(large.pixel(128, 128)), 255);
        QVERIFY(appicon::readIcoFile(data.left(40)).isEmpty());
        QVERIFY(appicon::readIcoFile(QByteArray("not an icon")).isEmpty());
    }
};

KALVORA_TEST_MAIN(TestAppIcon)
#include "test_app_icon.moc"
