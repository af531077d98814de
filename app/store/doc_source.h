#pragma once

#include "utils/json_read.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <QCoro/QCoroTask>

#include <optional>
#include <utility>
#include <vector>

// Documents synchronised with the user's account are named by a kind and a
// key; internally the pair is one id: kind, U+0001, key.
inline constexpr QChar docIdSeparator = QChar(0x0001);

QString docId(const QString &kind, const QString &key);

// Splits an id back into kind and key at the first separator; an id without
// one is all kind.
std::pair<QString, QString> splitDocId(const QString &id);

// One document received from the account, handed to its local owner.
struct SyncDoc
{
    QString kind;
    QString key;
    // The content; none when the document was deleted on the account.
    std::optional<jsonread::Json> data;

    QString id() const { return docId(kind, key); }
};

// A local owner's current documents: id and content, in the owner's order.
// A document that does not exist is simply absent.
using LocalDocs = std::vector<std::pair<QString, jsonread::Json>>;

// A local owner of synchronised documents. It emits changed() whenever its
// content changes locally, which is how the sync hears that there is
// something to send.
class DocSource : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    using QObject::QObject;

    // The document kinds this owner is responsible for.
    virtual QStringList kinds() const = 0;
    // Its current documents.
    virtual LocalDocs docs() const = 0;
    // Applies received documents (no data = deletion), saves the result
    // locally and completes when done. Never fails.
    virtual QCoro::Task<> applyDocs(QList<SyncDoc> docs) = 0;

Q_SIGNALS:
    void changed();
};
