#pragma once

#include "api/reading_document.h"
#include "reading/reading_model.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the Forecast tab shows and does: the span and month chosen, the
// navigation label and the Today rule, and for the document on screen the
// three cards (month, year, 50 years) ready to lay out, with their titles,
// column labels, sheet titles and heat-map rows. Texts follow the language.
class ForecastViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(Span span READ span WRITE setSpan NOTIFY spanChanged)
    Q_PROPERTY(QString month READ month WRITE setMonth NOTIFY monthChanged)
    // The current month, taken when the model is made; the Today button
    // brings it back.
    Q_PROPERTY(QString today READ today WRITE setToday NOTIFY monthChanged)
    Q_PROPERTY(bool todayShown READ todayShown NOTIFY monthChanged)
    // "Jul 2026" for the month span, "2026" for the others.
    Q_PROPERTY(QString label READ label NOTIFY labelChanged)
    // The selector's segments: [{label, icon}], in the order of Span.
    Q_PROPERTY(QVariantList segments READ segments NOTIFY textsChanged)
    // The two lines that close every legend (Medini, collective).
    Q_PROPERTY(QStringList legendNotes READ legendNotes NOTIFY textsChanged)
    Q_PROPERTY(ReadingModel *document READ document WRITE setDocument NOTIFY documentChanged)
    // {readable, title, columns, titles, series, legend}; a series is
    // {name, kind (0 member, 1 Medini, 2 collective), color ("" for the
    // theme's), cells, avg}. readable is false when the document lacks the
    // forecast (or there is no document); nothing else is set then.
    Q_PROPERTY(QVariantMap monthCard READ monthCard NOTIFY cardsChanged)
    Q_PROPERTY(QVariantMap yearCard READ yearCard NOTIFY cardsChanged)
    // {readable, heading, legend, sheets: [{title, columns, titles, series}]}.
    Q_PROPERTY(QVariantMap lifeCard READ lifeCard NOTIFY cardsChanged)

public:
    enum Span { Month, Year, Life };
    Q_ENUM(Span)

    enum SeriesKind { MemberRow, MediniRow, CollectiveRow };
    Q_ENUM(SeriesKind)

    explicit ForecastViewModel(QObject *parent = nullptr);

    Span span() const { return m_span; }
    void setSpan(Span span);
    QString month() const { return m_month; }
    void setMonth(const QString &month);
    QString today() const { return m_today; }
    void setToday(const QString &today);
    bool todayShown() const { return m_month != m_today; }
    QString label() const;
    QVariantList segments() const;
    QStringList legendNotes() const;
    ReadingModel *document() const { return m_document; }
    void setDocument(ReadingModel *document);

    QVariantMap monthCard() const;
    QVariantMap yearCard() const;
    QVariantMap lifeCard() const;

    // Month by month for the month span, a year at a time for the others.
    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();
    Q_INVOKABLE void goToday();

    // Months the arrows move by.
    static int step(Span span);
    // t(abbreviation) + " " + year ("Jul 2026"); the text unchanged when its
    // month does not read as 1 to 12.
    static QString monthLabel(const QString &month);
    // "'31" for 2031.
    static QString yearColumn(const QString &year);
    // The heat-map rows of a grid: members, Medini when present, collective.
    static QVariantList series(const ForecastGrid &grid);

Q_SIGNALS:
    void spanChanged();
    void monthChanged();
    void labelChanged();
    void textsChanged();
    void documentChanged();
    void cardsChanged();

private:
    QPointer<ReadingModel> m_document;
    Span m_span = Month;
    QString m_month;
    QString m_today;
};
