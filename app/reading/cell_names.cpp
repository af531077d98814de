#include "reading/cell_names.h"

#include "i18n/i18n.h"

using namespace Qt::StringLiterals;

namespace cellnames {

QString score(const QString &who, const QString &pillar, const QString &scope, qint64 score)
{
    QString name = who + u", "_s + t(pillar);
    if (!scope.isEmpty())
        name += u", "_s + scope;
    // The number's place in "out of 10" differs between languages.
    return name + u": "_s + t(u"%1 out of 10"_s).arg(score);
}

QString forecast(const QString &who, const QString &when, const QString &score)
{
    return who + u", "_s + when + u": "_s + score;
}

} // namespace cellnames
