#pragma once

#include "i18n/i18n.h"
#include "utils/json_read.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

class KalvoraService;
Q_MOC_INCLUDE("api/kalvora_service.h")

// The optional AI-written version of the reading: sends the reading's
// compact facts to the reading service's AI endpoint and keeps the text it
// answers. A failure leaves an earlier text in place and says why under it.
class AiReadingModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(KalvoraService *service READ service WRITE setService NOTIFY changed)
    Q_PROPERTY(QString facts READ facts WRITE setFacts NOTIFY changed)
    // Facts to send: otherwise nothing is shown.
    Q_PROPERTY(bool available READ available NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool hasText READ hasText NOTIFY changed)
    // Plain text as the service wrote it.
    Q_PROPERTY(QString text READ text NOTIFY changed)
    // Translated; empty when there is no failure to tell.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    using Json = jsonread::Json;

    static inline const QString path = QStringLiteral("/ai/reading");
    static inline const QString kind = QStringLiteral("Family Kalvora reading");
    static inline const QString noKeyMessage = QString::fromUtf8(
        tKey("AI polish is off (no AI key set up) — the reading above is already complete."));
    static inline const QString unavailableMessage
        = QString::fromUtf8(tKey("AI reading is unavailable right now."));

    explicit AiReadingModel(QObject *parent = nullptr);

    KalvoraService *service() const { return m_service; }
    void setService(KalvoraService *service);
    QString facts() const { return m_facts; }
    void setFacts(const QString &facts);
    bool available() const { return !m_facts.trimmed().isEmpty(); }
    bool busy() const { return m_busy; }
    bool hasText() const { return m_text.has_value(); }
    QString text() const { return m_text.value_or(QString()); }
    QString errorText() const;
    const std::optional<QString> &error() const { return m_error; }

    // The English message for an answer without a text.
    static QString failureOf(const Json &answer);

    // The button.
    Q_INVOKABLE void ask();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> doAsk();

    QPointer<KalvoraService> m_service;
    QString m_facts;
    bool m_busy = false;
    std::optional<QString> m_text;
    std::optional<QString> m_error;
};
