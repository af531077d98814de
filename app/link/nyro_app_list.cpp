#include "i18n/i18n.h"
#include "link/nyro_app.h"

namespace {

NyroApp row(const char *id, const char *name, const char *emoji, const char *web, const char *about,
            const char *section)
{
    NyroApp app;
    app.id = QString::fromUtf8(id);
    app.name = QString::fromUtf8(name);
    app.emoji = QString::fromUtf8(emoji);
    app.scheme = QStringLiteral("orvela-") + app.id;
    app.package = QStringLiteral("in.orvela.") + app.id;
    app.web = QString::fromUtf8(web);
    app.about = QString::fromUtf8(about);
    app.section = QString::fromUtf8(section);
    return app;
}

} // namespace

// The maker's applications as this build knows them. Descriptions are
// English texts, translated when shown.
const QList<NyroApp> &nyroBuiltinApps()
{
    static const QList<NyroApp> apps = {
            row("dinank", "Dinank Calendar", "📅", "dinank",
                tKey("Tithis, festivals and fasting days for every day of the year, for your city."), "general"),
            row("tijori", "Tijori Vault", "🔐", "tijori",
                tKey("Keeps your documents, cards and ID numbers in one locked place on your device."), "general"),
            row("nabz", "Nabz Health Notes", "🩺", "nabz",
                tKey("Notes medicines, check-ups and readings so that nothing is missed."), "general"),
            row("safar", "Safar Planner", "🧳", "safar",
                tKey("Plans a trip with tickets, stays and a packing list in one place."), "general"),
            row("batiyan", "Batiyan Chat", "💬", "batiyan",
                tKey("Private chats and voice notes with family and friends."), "social"),
            row("chitthi", "Chitthi Mail", "✉️", "chitthi",
                tKey("A simple mailbox that sorts letters, bills and news for you."), "social"),
            row("jhalak", "Jhalak Album", "🖼️", "jhalak",
                tKey("Shares photos and short videos with the people you choose."), "social"),
            row("vansh", "Vansh Tree", "🌳", "vansh",
                tKey("Draws your family tree and reminds you of birthdays and anniversaries."), "social"),
            row("udhaar", "Udhaar Pustak", "📒", "udhaar",
                tKey("Tracks what customers owe and sends polite payment reminders."), "business"),
            row("godown", "Godown Stock", "📦", "godown",
                tKey("Counts stock, warns when it runs low and prepares purchase lists."), "business"),
            row("parchi", "Parchi Billing", "🧾", "parchi",
                tKey("A quick billing counter with GST invoices for small shops."), "business"),
            row("bahi", "Hisaab Bahi", "📊", "hisaab-bahi",
                tKey("Day book, ledgers and a profit and loss view for a small trade."), "business"),
            row("kalvora", "Family Kalvora", "🌟", "kalvora",
                tKey("Scores your family's prospects in health, wealth, relationships and spirit."), "occult"),
            row("grahdesk", "Graha Chart Desk", "🪐", "grahdesk",
                tKey("Birth charts with periods and transits, for astrologers and their clients."), "occult"),
            row("ankmitra", "Ank Mitra", "🔢", "ankmitra",
                tKey("Numerology of names, dates and mobile numbers, with suggestions."), "occult"),
            row("muhurta", "Muhurta Finder", "⏳", "muhurta",
                tKey("Finds good days and hours for ceremonies, journeys and new work."), "occult"),
            row("pattavani", "Patta Vani", "🃏", "pattavani",
                tKey("Card readings with spreads, notes and a journal of clients."), "occult"),
            row("naksha", "Vaastu Naksha", "🏠", "naksha",
                tKey("Checks a floor plan room by room against the Vaastu directions."), "vaastu"),
            row("dishadial", "Disha Dial", "🧭", "dishadial",
                tKey("Reads a plot's bearing and facing on site with the phone's compass."), "vaastu"),
            row("bhoomi", "Bhoomi Plot Check", "🗺️", "bhoomi",
                tKey("Rates a plot's shape, size and road position before you buy."), "vaastu"),
            row("grihaarambh", "Griha Arambh", "🏡", "grihaarambh",
                tKey("Plans building and house-warming steps on auspicious dates."), "vaastu"),
    };
    return apps;
}
