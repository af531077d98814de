#include "i18n/languages.h"

const QList<Language> &languages()
{
    static const QList<Language> table = {
            {QStringLiteral("en"), QStringLiteral("English"), QStringLiteral("EN")},
            {QStringLiteral("hi"), QStringLiteral("हिंदी"), QStringLiteral("हिं")},
            {QStringLiteral("mr"), QStringLiteral("मराठी"), QStringLiteral("मरा")},
            {QStringLiteral("bn"), QStringLiteral("বাংলা"), QStringLiteral("বাং")},
            {QStringLiteral("te"), QStringLiteral("తెలుగు"), QStringLiteral("తెలు")},
            {QStringLiteral("ta"), QStringLiteral("தமிழ்"), QStringLiteral("தமி")},
            {QStringLiteral("gu"), QStringLiteral("ગુજરાતી"), QStringLiteral("ગુજ")},
            {QStringLiteral("kn"), QStringLiteral("ಕನ್ನಡ"), QStringLiteral("ಕನ್")},
            {QStringLiteral("ml"), QStringLiteral("മലയാളം"), QStringLiteral("മല")},
            {QStringLiteral("pa"), QStringLiteral("ਪੰਜਾਬੀ"), QStringLiteral("ਪੰ")},
            {QStringLiteral("or"), QStringLiteral("ଓଡ଼ିଆ"), QStringLiteral("ଓଡ଼ି")},
            {QStringLiteral("as"), QStringLiteral("অসমীয়া"), QStringLiteral("অস")},
            {QStringLiteral("ne"), QStringLiteral("नेपाली"), QStringLiteral("ने")},
            {QStringLiteral("sa"), QStringLiteral("संस्कृतम्"), QStringLiteral("सं")},
            {QStringLiteral("mai"), QStringLiteral("मैथिली"), QStringLiteral("मै")},
            {QStringLiteral("kok"), QStringLiteral("कोंकणी"), QStringLiteral("कों")},
            {QStringLiteral("doi"), QStringLiteral("डोगरी"), QStringLiteral("डो")},
    };
    return table;
}

bool isValidLang(const QString &code)
{
    for (const Language &lang : languages()) {
        if (lang.code == code)
            return true;
    }
    return false;
}

QString shortLabelOf(const QString &code)
{
    for (const Language &lang : languages()) {
        if (lang.code == code)
            return lang.shortLabel;
    }
    return QStringLiteral("EN");
}

const QList<QString> &builtinTableLangs()
{
    static const QList<QString> order = {
            QStringLiteral("hi"), QStringLiteral("mr"), QStringLiteral("bn"), QStringLiteral("te"),
            QStringLiteral("ta"), QStringLiteral("gu"), QStringLiteral("kn"), QStringLiteral("ml"),
            QStringLiteral("pa"), QStringLiteral("or"), QStringLiteral("as"), QStringLiteral("ne"),
    };
    return order;
}

int builtinColumn(const QString &code)
{
    return int(builtinTableLangs().indexOf(code));
}
