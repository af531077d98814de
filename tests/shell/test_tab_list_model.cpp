// The tab list of the rail and the bottom bar: its rows and roles, and the
// labels following the language.

#include "i18n/i18n.h"
#include "i18n/i18n_state.h"
#include "tab_list_model.h"
#include "test_main.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QStringList kEnglish = {u"Family"_s, u"Kalvora"_s, u"Forecast"_s};

// The labels as the catalogue in the source tree has them; English as it is.
QStringList catalogLabels(const QString &lang)
{
    if (lang == u"en"_s)
        return kEnglish;
    QFile file(testsupport::sourceDir() + u"/assets/i18n.json"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object().value(lang).toObject();
    QStringList labels;
    for (const QString &english : kEnglish)
        labels << table.value(english).toString();
    return labels;
}

QStringList column(const QAbstractItemModel &model, int role)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values << model.index(row, 0).data(role).toString();
    return values;
}

} // namespace

class TestTabListModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QFile file(testsupport::sourceDir() + u"/assets/i18n.json"_s);
        QVERIFY(file.open(QIODevice::ReadOnly));
        loadCatalog(file.readAll());
    }

    void init() { I18n::instance().applyLang(u"en"_s); }
    void cleanup() { I18n::instance().applyLang(u"en"_s); }

    // Three tabs in the order of the root state's tab numbers, with the
    // roles the rail and the bar bind to by name.
    void rowsAndRoles()
    {
        TabListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.roleNames().value(TabListModel::LabelRole), QByteArray("label"));
        QCOMPARE(model.roleNames().value(TabListModel::IconNameRole), QByteArray("iconName"));
        QCOMPARE(column(model, TabListModel::LabelRole), kEnglish);
        QCOMPARE(column(model, TabListModel::IconNameRole),
                 (QStringList{u"groups"_s, u"auto_awesome"_s, u"calendar_month"_s}));
        QVERIFY(!model.index(0, 0).data(Qt::DisplayRole).isValid());
        QVERIFY(!model.index(3, 0).data(TabListModel::LabelRole).isValid());
    }

    // A language change reports every label as changed, and the labels read
    // afterwards are the new language's; the icons stay.
    void labelsFollowLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("changes");

        QTest::newRow("Hindi") << "hi" << 1;
        QTest::newRow("Sanskrit") << "sa" << 1;
        QTest::newRow("Tamil") << "ta" << 1;
        QTest::newRow("English again") << "en" << 0;
    }
    void labelsFollowLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(int, changes);

        TabListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QStringList icons = column(model, TabListModel::IconNameRole);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        I18n::instance().applyLang(lang);

        QCOMPARE(changed.count(), changes);
        if (changes > 0) {
            QCOMPARE(changed.first().at(0).toModelIndex(), model.index(0));
            QCOMPARE(changed.first().at(1).toModelIndex(), model.index(model.rowCount() - 1));
            QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{TabListModel::LabelRole});
        }
        const QStringList expected = catalogLabels(lang);
        QCOMPARE(expected.size(), 3);
        QVERIFY(!expected.contains(QString()));
        QCOMPARE(column(model, TabListModel::LabelRole), expected);
        QCOMPARE(model.labels(), expected);
        QCOMPARE(column(model, TabListModel::IconNameRole), icons);
    }
};

KALVORA_TEST_MAIN(TestTabListModel)
#include "test_tab_list_model.moc"
