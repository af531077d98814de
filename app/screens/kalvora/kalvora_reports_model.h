#pragma once

#include "reading/reading_request.h"
#include "utils/json_read.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

class AcharyaEntry;
Q_MOC_INCLUDE("screens/acharya_edit/acharya_entry.h")

// The report card of the Kalvora page: the generated report as a PDF,
// fetched, saved under Downloads and opened, and the entry to Acharya's
// Edits for the same report request. The request is the reveal body of
// the reading on screen.
class KalvoraReportsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(ReadingRequest *reading READ reading WRITE setReading NOTIFY readingChanged)
    // Made afresh for every new request; null until there is one.
    Q_PROPERTY(AcharyaEntry *acharya READ acharya NOTIFY acharyaChanged)

public:
    using Json = jsonread::Json;

    static inline const QString reportPath = QStringLiteral("/api/v1/family-kalvora/report");

    explicit KalvoraReportsModel(QObject *parent = nullptr);

    ReadingRequest *reading() const { return m_reading; }
    void setReading(ReadingRequest *reading);
    AcharyaEntry *acharya() const { return m_acharya; }

    // The report request; a different one makes a new Acharya's Edits entry.
    void setRequest(Json request);
    const Json &request() const { return m_request; }

    // "fk-" + the hash of the request's JSON text.
    static QString identityOf(const Json &request);
    // The request with "edit": true added at the end.
    static Json draftRequest(const Json &request);

    // The Report (PDF) button.
    Q_INVOKABLE void makeReport();

Q_SIGNALS:
    void readingChanged();
    void acharyaChanged();
    // A message bar: translated text and how long it stays (ms).
    void message(const QString &text, int ms);

private:
    void refresh();
    QCoro::Task<> doMakeReport(Json request);

    QPointer<ReadingRequest> m_reading;
    Json m_request = Json::object();
    QString m_identity;
    AcharyaEntry *m_acharya = nullptr;
};
