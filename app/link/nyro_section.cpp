/*
 * Holds the fixed, ordered list of the apps page's sections and looks a section up by its id.
 */
#include "link/nyro_section.h"

#include "i18n/i18n.h"

const QList<NyroSection> &nyroSections()
{
    // A function-local static, built once on the first call; every later caller gets the same list
    // by reference.
    static const QList<NyroSection> sections = {
            {QStringLiteral("general"), QStringLiteral("🌐"), QString::fromUtf8(tKey("General purpose apps")),
             QString::fromUtf8(tKey("Everyday apps for everyone."))},
            {QStringLiteral("social"), QStringLiteral("💬"), QString::fromUtf8(tKey("Social & communication")),
             QString::fromUtf8(tKey("Chat, mail, photos and videos with the people you know."))},
            {QStringLiteral("business"), QStringLiteral("💼"), QString::fromUtf8(tKey("Business apps")),
             QString::fromUtf8(tKey("Run a shop or a trade — credit, stock, sales and books."))},
            {QStringLiteral("occult"), QStringLiteral("🔮"), QString::fromUtf8(tKey("Specialised: Astrology & occult")),
             QString::fromUtf8(
                     tKey("Expert tools for astrologers, numerologists and readers — and for their clients."))},
            {QStringLiteral("vaastu"), QStringLiteral("🧭"), QString::fromUtf8(tKey("Specialised: Vaastu & home")),
             QString::fromUtf8(tKey("Expert tools for Vaastu consultants, architects and home owners."))},
    };
    return sections;
}

std::optional<NyroSection> nyroSectionById(const QString &id)
{
    // A linear search in display order with an exact, case-sensitive comparison; the first match
    // wins, and an empty or unknown id falls through to nullopt.
    for (const NyroSection &section : nyroSections()) {
        if (section.id == id)
            return section;
    }
    return std::nullopt;
}
