#include "widgets/text_fit.h"

#include <QCache>
#include <QGuiApplication>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

qreal TextFit::widestLine(const QString &text, bool styled, const QFont &font, qreal width)
{
    if (styled) {
        QTextDocument document;
        document.setDocumentMargin(0);
        document.setDefaultFont(font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        document.setDefaultTextOption(option);
        document.setHtml(text);
        document.setTextWidth(std::max<qreal>(0, width));
        return document.idealWidth();
    }
    // As a plain Text lays its text out: line breaks as line separators.
    QString shown = text;
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(shown, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max<qreal>(0, width));
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return widest;
}

qreal TextFit::widestLine(const QString &text, bool styled, int pixelSize, int weight, qreal letterSpacing,
                          qreal width)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    // A page made again measures the same labels again: their widths are
    // kept, by everything that decides them, up to some half a megabyte of
    // keys. (Measured on the GUI thread only, where the labels are.)
    static QCache<QString, qreal> measured(256 * 1024);
    const QString key = font.toString() + QChar(0x1f) + QString::number(width, 'g', 17) + QChar(0x1f)
                        + QChar(styled ? u'1' : u'0') + text;
    if (const qreal *found = measured.object(key))
        return *found;
    const qreal widest = widestLine(text, styled, font, width);
    measured.insert(key, new qreal(widest), qMax<qsizetype>(1, key.size()));
    return widest;
}
