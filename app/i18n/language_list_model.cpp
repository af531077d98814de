#include "i18n/language_list_model.h"

#include "i18n/languages.h"

LanguageListModel::LanguageListModel(QObject *parent) : QAbstractListModel(parent)
{
}

int LanguageListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(languages().size());
}

QVariant LanguageListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Language &lang = languages().at(index.row());
    switch (role) {
    case CodeRole:
    case Qt::DisplayRole:
        return lang.code;
    case NativeNameRole:
        return lang.nativeName;
    case ShortLabelRole:
        return lang.shortLabel;
    default:
        return {};
    }
}

QHash<int, QByteArray> LanguageListModel::roleNames() const
{
    return {{CodeRole, "code"}, {NativeNameRole, "nativeName"}, {ShortLabelRole, "shortLabel"}};
}
