#pragma once

// The numbered writes of prefs_writer, shared with the test that checks what
// survived: write n always stores the same value under the same key, so a
// run that restarts at n repeats it exactly.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <nlohmann/json.hpp>

namespace writesequence {

// Every third write gets a key of its own; the others overwrite four shared
// keys, changing their type as they go.
inline QString key(qint64 n)
{
    return n % 3 == 0 ? QStringLiteral("once.%1").arg(n) : QStringLiteral("shared.%1").arg(n % 4);
}

// A text, a 64-bit integer or a list of texts.
inline QVariant value(qint64 n)
{
    switch ((n / 2) % 3) {
    case 0:
        return QStringLiteral("v%1 \"ü\" 雪").arg(n);
    case 1:
        return QVariant::fromValue<qint64>((n % 2 ? -1 : 1) * n * 4294967311LL);
    default:
        return QStringList {QStringLiteral("v%1").arg(n), QString(), QStringLiteral("ü")};
    }
}

inline nlohmann::ordered_json toJson(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString)
        return v.toString().toStdString();
    if (v.typeId() == QMetaType::QStringList) {
        auto list = nlohmann::ordered_json::array();
        for (const QString &item : v.toStringList())
            list.push_back(item.toStdString());
        return list;
    }
    return std::int64_t(v.toLongLong());
}

} // namespace writesequence
