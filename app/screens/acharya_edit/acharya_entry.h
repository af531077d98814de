#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>

class NyroApi;

// The Acharya's Edits entry of the report card: asks for a sign-in first,
// then for a draft of the report on screen, and once it has the draft's
// token the editor takes its place. One entry per report request: a new
// request makes a new entry, which starts again without a token.
class AcharyaEntry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the report card")

    Q_PROPERTY(QString token READ token NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString fileName READ fileName CONSTANT)
    Q_PROPERTY(QString identity READ identity CONSTANT)

public:
    // Asks the service for a new draft; yields its token.
    using OpenDraft = std::function<QCoro::Task<QString>(NyroApi &)>;

    AcharyaEntry(OpenDraft openDraft, QString fileName, QString identity, QObject *parent = nullptr);

    QString token() const { return m_token; }
    bool busy() const { return m_busy; }
    QString fileName() const { return m_fileName; }
    QString identity() const { return m_identity; }

    // The button.
    Q_INVOKABLE void open();

Q_SIGNALS:
    void changed();
    // A message bar: translated text and how long it stays (ms).
    void message(const QString &text, int ms);

private:
    QCoro::Task<> doOpen();

    OpenDraft m_openDraft;
    QString m_fileName;
    QString m_identity;
    QString m_token;
    bool m_busy = false;
};
