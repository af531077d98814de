#include "i18n/catalog.h"

#include "utils/json_read.h"

Catalog decodeCatalog(const QByteArray &json)
{
    const jsonread::Json doc = jsonread::parse(json);
    if (!doc.is_object())
        return {};
    Catalog catalog;
    catalog.reserve(qsizetype(doc.size()));
    for (const auto &[code, texts] : doc.items()) {
        if (!texts.is_object())
            return {};
        QHash<QString, QString> inner;
        inner.reserve(qsizetype(texts.size()));
        for (const auto &[english, translation] : texts.items())
            inner.insert(jsonread::qstr(english), jsonread::text(translation));
        catalog.insert(jsonread::qstr(code), std::move(inner));
    }
    return catalog;
}
