// A member's pillar scores, drawn as one item with its four squares, look
// as the columns of icon, square and name that they stand for, and a tap on
// a square says which pillar.

#include "offscreen_scene.h"
#include "quick_items.h"
#include "screens/kalvora/pillar_row.h"
#include "screens/kalvora/pillar_score.h"
#include "test_main.h"
#include "theme/score_colours.h"

#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

PillarScore pillar(const QString &name, int score, const QString &label)
{
    return PillarScore{name, scorecolours::pillarIcon(name), scorecolours::pillarColour(name), score, label, label};
}

QList<PillarScore> four(const QStringList &labels)
{
    const QStringList names{u"Health"_s, u"Wealth"_s, u"Relationship"_s, u"Spirituality"_s};
    QList<PillarScore> out;
    for (qsizetype i = 0; i < names.size(); ++i)
        out.append(pillar(names.at(i), int(3 + 2 * i), labels.at(i)));
    return out;
}

} // namespace

class TestPillarRow : public QObject {
    Q_OBJECT

    std::unique_ptr<QQuickView> m_view;

private Q_SLOTS:
    void cleanup() { m_view.reset(); }

    void drawnAsColumns_data()
    {
        QTest::addColumn<QList<PillarScore>>("pillars");
        QTest::addColumn<int>("width");
        const QStringList english{u"Health"_s, u"Wealth"_s, u"Relationship"_s, u"Spirituality"_s};
        QTest::newRow("a card") << four(english) << 289;
        QTest::newRow("narrow: names shrink") << four(english) << 190;
        QTest::newRow("Devanagari") << four({u"स्वास्थ्य"_s, u"धन"_s, u"संबंध"_s, u"आध्यात्मिकता"_s}) << 260;
        QTest::newRow("Tamil, narrow") << four({u"ஆரோக்கியம்"_s, u"செல்வம்"_s, u"உறவு"_s, u"ஆன்மீகம்"_s}) << 200;
        QTest::newRow("markup stays text") << four({u"<b>H</b>"_s, u"W<img src=x>"_s, u"R"_s, u"S"_s}) << 289;
    }
    void drawnAsColumns()
    {
        QFETCH(QList<PillarScore>, pillars);
        QFETCH(int, width);
        QVariantList values;
        for (const PillarScore &p : pillars)
            values.append(QVariant::fromValue(p));
        // The columns as a member's card set them, left; the item, right.
        m_view = std::make_unique<QQuickView>();
        QString error;
        QQuickItem *root = testsupport::showScene(*m_view,
                                                  "Rectangle {\n"
                                                  "  id: scene\n"
                                                  "  required property list<var> pillars\n"
                                                  "  required property int rowWidth\n"
                                                  "  color: \"#2a3550\"\n"
                                                  "  Row {\n"
                                                  "    id: columns\n"
                                                  "    objectName: \"columns\"\n"
                                                  "    x: 0.3\n"
                                                  "    y: 3.4\n"
                                                  "    width: scene.rowWidth\n"
                                                  "    spacing: 6\n"
                                                  "    Repeater {\n"
                                                  "      model: scene.pillars\n"
                                                  "      Column {\n"
                                                  "        id: column\n"
                                                  "        required property pillarScore modelData\n"
                                                  "        width: (columns.width - 3 * columns.spacing) / 4\n"
                                                  "        spacing: 4\n"
                                                  "        Icon {\n"
                                                  "          anchors.horizontalCenter: parent.horizontalCenter\n"
                                                  "          name: column.modelData.icon\n"
                                                  "          size: 16\n"
                                                  "          color: column.modelData.color\n"
                                                  "        }\n"
                                                  "        ScoreCell {\n"
                                                  "          width: column.width\n"
                                                  "          cellWidth: column.width - 3\n"
                                                  "          score: column.modelData.score\n"
                                                  "          pillar: column.modelData.pillar\n"
                                                  "          strong: true\n"
                                                  "        }\n"
                                                  "        FitLabel {\n"
                                                  "          width: column.width\n"
                                                  "          text: column.modelData.label\n"
                                                  "          color: Theme.muted\n"
                                                  "          size: Theme.type.labelSmall\n"
                                                  "          horizontalAlignment: Text.AlignHCenter\n"
                                                  "        }\n"
                                                  "      }\n"
                                                  "    }\n"
                                                  "  }\n"
                                                  "  PillarRow {\n"
                                                  "    objectName: \"pillarRow\"\n"
                                                  "    x: scene.rowWidth + 20.3\n"
                                                  "    y: 3.4\n"
                                                  "    width: scene.rowWidth\n"
                                                  "    height: implicitHeight\n"
                                                  "    spacing: 6\n"
                                                  "    pillars: scene.pillars\n"
                                                  "    labelFont.pixelSize: Theme.type.labelSmall\n"
                                                  "    labelColor: Theme.muted\n"
                                                  "    minimumPixelSize: Math.round(Theme.type.caption * 0.8)\n"
                                                  "  }\n"
                                                  "}\n",
                                                  QSize(2 * width + 20, 160),
                                                  {{u"pillars"_s, values}, {u"rowWidth"_s, width}}, &error);
        QVERIFY2(root, qPrintable(error));
        QQuickItem *columns = testsupport::findItem(root, u"columns"_s);
        auto *row = qobject_cast<PillarRow *>(testsupport::findItem(root, u"pillarRow"_s));
        QVERIFY(columns && row);
        QCOMPARE(row->implicitHeight(), columns->implicitHeight());

        // Both stand off the pixel grid, over a coloured ground: the same
        // pixels, blended alike to a level or two.
        const int differing = testsupport::pixelsDifferingAcross(m_view->grabWindow(), width, width + 20);
        QVERIFY2(differing == 0, qPrintable(u"%1 pixels differ"_s.arg(differing)));
    }

    // Each square says its own pillar; new pillars bring new squares.
    void tapSaysWhichPillar()
    {
        m_view = std::make_unique<QQuickView>();
        QString error;
        QVariantList values;
        for (const PillarScore &p : four({u"H"_s, u"W"_s, u"R"_s, u"S"_s}))
            values.append(QVariant::fromValue(p));
        QQuickItem *root = testsupport::showScene(*m_view,
                                                  "PillarRow {\n"
                                                  "  required property list<var> given\n"
                                                  "  width: 300\n"
                                                  "  height: implicitHeight\n"
                                                  "  spacing: 6\n"
                                                  "  pillars: given\n"
                                                  "}\n",
                                                  QSize(320, 120), {{u"given"_s, values}}, &error);
        QVERIFY2(root, qPrintable(error));
        auto *row = qobject_cast<PillarRow *>(root);
        QVERIFY(row);
        QSignalSpy tapped(row, &PillarRow::tapped);
        const QList<QQuickItem *> cells = testsupport::findItems(root, u"memberScore"_s);
        QCOMPARE(cells.size(), 4);
        for (int i : {2, 0, 3}) {
            QQuickItem *cell = cells.at(i);
            QTest::mouseClick(m_view.get(), Qt::LeftButton, {},
                              cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2)).toPoint());
        }
        QCOMPARE(tapped.size(), 3);
        QCOMPARE(tapped.at(0).first().toInt(), 2);
        QCOMPARE(tapped.at(1).first().toInt(), 0);
        QCOMPARE(tapped.at(2).first().toInt(), 3);
        QCOMPARE(cells.at(3)->property("score").toInt(), 9);

        values.removeLast();
        root->setProperty("given", values);
        QCOMPARE(testsupport::findItems(root, u"memberScore"_s).size(), 3);
    }
};

KALVORA_TEST_MAIN(TestPillarRow)
#include "test_pillar_row.moc"
