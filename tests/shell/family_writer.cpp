// Helper process of test_host.
//
//   family_writer <name>   reads the stored family of the default store,
//                          puts a member called <name> into it and prints
//                          "saved <id>" once the save has completed; then
//                          waits until it is killed.

#include "main.h"
#include "store/family.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

namespace {

QCoro::Task<> putMember(Family &family, QString name)
{
    co_await family.load();
    const Member member(Family::newId(), name, QStringLiteral("1984-07-09"), QStringLiteral("07:05"),
                        QStringLiteral("Pune"));
    co_await family.put(member);
    std::printf("saved %s\n", qPrintable(member.id()));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    kalvora::setAppIdentity();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: family_writer <name>\n");
        return 1;
    }
    Family family;
    QTimer::singleShot(0, &app, [&family, name = args.at(1)] { putMember(family, name); });
    return app.exec();
}
