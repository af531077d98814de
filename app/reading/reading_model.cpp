#include "reading/reading_model.h"

#include "i18n/i18n_state.h"

ReadingModel::ReadingModel(QObject *parent) : QObject(parent)
{
    connect(&I18n::instance(), &I18n::langChanged, this, &ReadingModel::retranslate);
    m_matrix.setFamily(family());
}

void ReadingModel::setDocument(ReadingDocument document)
{
    m_doc = std::move(document);
    m_family.reset();
    m_matrix.setFamily(family());
    Q_EMIT documentChanged();
    Q_EMIT textsChanged();
}

void ReadingModel::retranslate()
{
    m_matrix.setFamily(family());
    Q_EMIT textsChanged();
}

void ReadingModel::setJson(const QString &json)
{
    setDocument(ReadingDocument(jsonread::parse(json.toUtf8())));
}

bool ReadingModel::readable(const QString &section) const
{
    const auto s = ReadingDocument::sectionNamed(section);
    return s && m_doc.readable(*s);
}

const FamilyResult &ReadingModel::family() const
{
    if (!m_family)
        m_family = m_doc.family();
    return *m_family;
}

PillarGuide ReadingModel::pillarHelp() const
{
    return PillarGuide{m_doc.pillarHelp()};
}
