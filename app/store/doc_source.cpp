#include "store/doc_source.h"

QString docId(const QString &kind, const QString &key)
{
    return kind + docIdSeparator + key;
}

std::pair<QString, QString> splitDocId(const QString &id)
{
    const qsizetype at = id.indexOf(docIdSeparator);
    if (at < 0)
        return {id, QString()};
    return {id.left(at), id.mid(at + 1)};
}
