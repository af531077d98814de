#pragma once

#include "link/nyro_app.h"
#include "link/nyro_link_in.h"

#include <QFuture>
#include <QPointer>
#include <QSet>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>

class Family;

// Selects a home tab: 0 Family, 1 Kalvora, 2 Forecast.
using NyroTabSelect = std::function<void(int)>;

// The start-up hookup of the companion layer, run once after the family has
// been loaded: the family becomes this application's shared profile, the
// shared profile written by another application fills an empty family (now
// and on every return to the foreground), and the link the application was
// started with is handled.
void hookUpNyro(Family *family, NyroTabSelect onTab);

// The profile the family shares: the first member's name (when not empty)
// and date of birth; empty without members.
QMap<QString, QString> nyroFamilyProfile(const Family &family);

// The link this run was started with. Desktop builds register no link
// scheme, so it is always the empty link.
QFuture<NyroLinkIn> initialNyroLink();

// Handles an incoming link: "kalvora" and "forecast" select their tabs;
// "family" adds the member it describes (name, dob, optional tob and city)
// unless it is there already or the family is full, then selects the
// family tab. Anything else does nothing.
QCoro::Task<> handleNyroLink(QPointer<Family> family, NyroLinkIn link, NyroTabSelect onTab);

// The ids of the companion applications available here: on desktops every
// listed application, this one included.
QCoro::Task<QSet<QString>> installedNyroApps();

// The address opening `app`'s web page from here: its page with
// do=home&from=kalvora.
QString nyroOpenUrl(const NyroApp &app, const QString &origin);

// Opens `app`'s web page in the external browser; whether it was launched.
bool openNyroApp(const NyroApp &app);
