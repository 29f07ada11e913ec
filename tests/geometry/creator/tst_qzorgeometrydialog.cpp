/*
 * Operates the geometry dialog through its child widgets and checks the XML it produces and
 * accepts. A typical test selects a kind, fills fields or the vertex table, takes getXML() and
 * loads the result into a second dialog to compare. The lookup helpers search the page of the
 * current kind, so select() has to come before field() or vertexTable(). Tests that expect a
 * message box set up a ModalDriver before the click that opens it. One test replaces the global
 * engine session and restores it through a guard object.
 */
#include "geometry/creator/qzorgeometrydialog.h"
#include "geometry/creator/qzorgeopage.h"
#include "widgets/controls/qzorcheckbox.h"
#include "widgets/controls/qzordisclosuregroupbox.h"
#include "widgets/controls/qzorlineedit.h"
#include "widgets/itemviews/qzortableedit.h"
#include "widgets/itemviews/qzortableview.h"

#include "modaldriver.h"

#include <qzorcore/qzorcore.h>
#include <qzorcore/qzorsession.h>
#include <qzorcore/qzorstring.h>
#include <zor/geometry/izorclothoid.h>
#include <zor/geometry/izordonut.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/izorline.h>
#include <zor/geometry/izorpolygon.h>
#include <zor/zorsession.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Marks XML that belongs to the XML tab: getXML() appends it while that tab is in use, and
// setXML() opens such text as the "Custom" kind.
const QString kMarker = QStringLiteral("<!--Custom Geometry-->");

QListWidget *typeList(QZORGeometryDialog &dialog)
{
    return dialog.findChild<QListWidget *>(QStringLiteral("geomTypeListWidget"));
}

QZORCheckBox *threeD(QZORGeometryDialog &dialog)
{
    return dialog.findChild<QZORCheckBox *>(QStringLiteral("qcb3d"));
}

QTabWidget *tabs(QZORGeometryDialog &dialog)
{
    return dialog.findChild<QTabWidget *>();
}

// The page of the current kind: the stack of pages is the "Geometry Parameters" tab.
QWidget *currentPage(QZORGeometryDialog &dialog)
{
    return qobject_cast<QStackedWidget *>(tabs(dialog)->widget(0))->currentWidget();
}

QPlainTextEdit *xmlEdit(QZORGeometryDialog &dialog)
{
    // The second tab holds the XML text; the search starts from that tab so that an editor on a
    // parameter page cannot be picked up.
    return tabs(dialog)->widget(1)->findChild<QPlainTextEdit *>();
}

QPushButton *okButton(QZORGeometryDialog &dialog)
{
    return dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
}

// Changing the current item is what switches the page. The title is matched exactly because "Arc
// by center point" is also the beginning of "Arc by center point with ends". A failed check ends
// this helper only, not the calling test.
void select(QZORGeometryDialog &dialog, const QString &title)
{
    const QList<QListWidgetItem *> items = typeList(dialog)->findItems(title, Qt::MatchExactly);
    QVERIFY(!items.isEmpty());
    typeList(dialog)->setCurrentItem(items.first());
}

// Builds the object name from the key, so "x" finds "qlex". Pages share keys, for instance "minx"
// on both the box and the clothoid, which is why only the current page is searched. The result is
// null when the page has no such field.
QZORLineEdit *field(QZORGeometryDialog &dialog, const QString &key)
{
    return currentPage(dialog)->findChild<QZORLineEdit *>(QStringLiteral("qle") + key);
}

// Null on pages without a vertex table, so tests call it only for kinds made of vertices.
QZORTableEdit *vertexTable(QZORGeometryDialog &dialog)
{
    return currentPage(dialog)->findChild<QZORTableEdit *>();
}

// "key=text,key=text"
QList<QPair<QString, QString>> parseFields(const QString &spec)
{
    QList<QPair<QString, QString>> fields;
    for (const QString &item : spec.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Splitting at the first equals sign leaves later ones in the value. A comma cannot be
        // part of a value, because it separates the items.
        const int equals = item.indexOf(QLatin1Char('='));
        fields << qMakePair(item.left(equals), item.mid(equals + 1));
    }
    return fields;
}

// "x y z;x y z"
QList<QStringList> parseRows(const QString &spec)
{
    // "0 0 0;10 5 0" gives two rows of three cells. Two blanks in a row would produce an empty
    // cell, since empty parts are kept inside a row.
    QList<QStringList> rows;
    for (const QString &row : spec.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        rows << row.split(QLatin1Char(' '));
    return rows;
}

// An engine session that has no geometry tools to give.
class NoToolsSession : public ZORSession
{
public:
    // Overrides just this one call, so the rest of the session behaves as in the base class.
    IZORGeometryTools *getGeometryTools() override { return nullptr; }
};

} // namespace

class tst_QZORGeometryDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsWithNoKindAnd2D()
    {
        QZORGeometryDialog dialog;
        QCOMPARE(typeList(dialog)->currentRow(), -1);
        // The sixteen kinds of the round-trip test plus "Custom".
        QCOMPARE(typeList(dialog)->count(), 17);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Geometry Creator (Geometry Creator)"));
        QVERIFY(!threeD(dialog)->isChecked());
        QVERIFY(threeD(dialog)->isEnabled());
        // Before a kind is chosen the page name is empty, while the window title falls back to the
        // dialog's own name in the brackets.
        QCOMPARE(dialog.getCurrentPage(), QString());
        select(dialog, QStringLiteral("Point"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Geometry Creator (Point)"));
        QCOMPARE(dialog.getCurrentPage(), QStringLiteral("Point"));
    }

    void wheelStepsThroughTheKinds()
    {
        QZORGeometryDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        select(dialog, QStringLiteral("Point"));
        QWidget *viewport = typeList(dialog)->viewport();
        // One wheel notch is 120 units of angle delta, and a negative value moves down the list.
        // The event goes to the viewport, where a real wheel event over the list would arrive.
        auto turn = [viewport](int notches) {
            const QPointF at(viewport->rect().center());
            QWheelEvent wheel(at, QPointF(viewport->mapToGlobal(at.toPoint())), QPoint(), QPoint(0, 120 * notches),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(viewport, &wheel);
        };
        turn(-1);
        QCOMPARE(dialog.getCurrentPage(), QStringLiteral("Text"));
        // Both notches arrive in a single event of -240, which has to count as two steps and not
        // one. The three notches up afterwards lead back to the start.
        turn(-2);
        QCOMPARE(dialog.getCurrentPage(), QStringLiteral("Arc by center point"));
        turn(3);
        QCOMPARE(dialog.getCurrentPage(), QStringLiteral("Point"));
    }

    void everyKindRoundTrips_data()
    {
        // Fields and rows use the small notations of parseFields() and parseRows(); an empty text
        // means the kind has none to fill.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("in3d");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("rows");
        QTest::newRow("null") << "Null" << true << ""
                              << "";
        QTest::newRow("point 2D") << "Point" << false << "x=1.5,y=-2"
                                  << "";
        QTest::newRow("point 3D") << "Point" << true << "x=1.5,y=-2,z=3"
                                  << "";
        // The angle brackets must be escaped in the XML and come back as typed. The next row does
        // the same for characters outside ASCII.
        QTest::newRow("text ascii") << "Text" << false << "x=1,y=2,text=Bridge <b>,height=2.5,rotation=30"
                                    << "";
        QTest::newRow("text utf-8") << "Text" << true << "x=1,y=2,z=3,text=Grüße Ωmega,height=1,rotation=0"
                                    << "";
        // Rows have three cells even in 2D, where the z column is hidden, so z is given as 0 to
        // match what the table returns.
        QTest::newRow("line 2D") << "Line" << false << ""
                                 << "0 0 0;10 5 0;20 0 0";
        QTest::newRow("line 3D") << "Line" << true << ""
                                 << "0 0 1;10 5 2;20 0 3";
        QTest::newRow("arc by centre 2D")
            << "Arc by center point" << false << "x=1,y=2,rotation=10,primary=5,secondary=3,start=0,sweep=90"
            << "";
        QTest::newRow("arc by centre 3D")
            << "Arc by center point" << true << "x=1,y=2,z=4,rotation=10,primary=5,secondary=3,start=0,sweep=90"
            << "";
        // The end points agree with the arc: radius 5 around the origin, from angle 0 at (5, 0)
        // through 90 degrees to (0, 5).
        QTest::newRow("arc with ends") << "Arc by center point with ends" << false
                                       << "x=0,y=0,rotation=0,primary=5,secondary=5,start=0,sweep=90,"
                                          "startX=5,startY=0,endX=0,endY=5"
                                       << "";
        QTest::newRow("arc by 3 points") << "Arc by 3 points" << false
                                         << "startX=0,startY=0,midX=1,midY=1,endX=2,endY=0"
                                         << "";
        QTest::newRow("arc by 3 points 3D")
            << "Arc by 3 points" << true << "startX=0,startY=0,startZ=1,midX=1,midY=1,midZ=1,endX=2,endY=0,endZ=1"
            << "";
        QTest::newRow("arc by bulge") << "Arc by bulge" << false << "startX=0,startY=0,endX=2,endY=0,bulge=0.5"
                                      << "";
        QTest::newRow("ellipse") << "Ellipse" << false << "x=1,y=1,primary=4,secondary=2,rotation=15"
                                 << "";
        QTest::newRow("box 2D") << "Box" << false << "minx=1,miny=2,maxx=3,maxy=4"
                                << "";
        QTest::newRow("box 3D") << "Box" << true << "minx=1,miny=2,minz=0,maxx=3,maxy=4,maxz=5"
                                << "";
        // The ring is closed, with the last vertex repeating the first. A triangle is used because
        // an axis-aligned rectangle could be loaded as a box instead.
        QTest::newRow("polygon 2D") << "Polygon" << false << ""
                                    << "0 0 0;10 0 0;5 8 0;0 0 0";
        QTest::newRow("polygon 3D") << "Polygon" << true << ""
                                    << "0 0 1;10 0 1;5 8 1;0 0 1";
        // This kind and the triangle and face rows below are in 3D only; the flag is true although
        // their 3D box ends up disabled.
        QTest::newRow("rectangle face") << "Rectangle face" << true << "minx=0,miny=0,minz=0,maxx=2,maxy=3,maxz=1"
                                        << "";
        QTest::newRow("triangle strip") << "Triangle strip" << true << ""
                                        << "0 0 0;1 0 0;0 1 0;1 1 0";
        QTest::newRow("triangle fan") << "Triangle fan" << true << ""
                                      << "0 0 0;1 0 0;1 1 0;0 1 0";
        QTest::newRow("face") << "Face" << true << ""
                              << "0 0 0;1 0 0;1 1 0;0 1 0;0 0 0";
        QTest::newRow("clothoid 2D") << "Clothoid" << false
                                     << "minx=1,miny=2,direction=45,startCurvature=0,endCurvature=0.01,length=100"
                                     << "";
        // In 3D two heights join the fields, minz for the start and endz for the end.
        QTest::newRow("clothoid 3D") << "Clothoid" << true
                                     << "minx=1,miny=2,minz=5,endz=6,direction=45,startCurvature=0,"
                                        "endCurvature=0.01,length=100"
                                     << "";
    }

    void everyKindRoundTrips()
    {
        QFETCH(QString, kind);
        QFETCH(bool, in3d);
        QFETCH(QString, fields);
        QFETCH(QString, rows);
        QZORGeometryDialog made;
        // Set before the kind is selected, because kinds that are always 3D disable the box.
        threeD(made)->setChecked(in3d);
        select(made, kind);
        for (const auto &entry : parseFields(fields)) {
            QZORLineEdit *edit = field(made, entry.first);
            QVERIFY2(edit, qPrintable(entry.first));
            edit->setText(entry.second);
        }
        // Only kinds with rows have a table, so the lookup must not be made for the others.
        if (!rows.isEmpty())
            vertexTable(made)->setData(parseRows(rows));
        const QString xml = made.getXML();
        QVERIFY(!xml.isEmpty());

        QZORGeometryDialog loaded;
        loaded.setXML(xml);
        QCOMPARE(loaded.getCurrentPage(), kind);
        // Kinds that are always 3D show the box unchecked and disabled, so a disabled box counts
        // as 3D. A triangle fan gives false || true, which matches in3d.
        QCOMPARE(threeD(loaded)->isChecked() || !threeD(loaded)->isEnabled(), in3d);
        // The texts are compared, not the numbers, so the formatting has to give back "1.5" or
        // "-2" just as typed.
        for (const auto &entry : parseFields(fields))
            QCOMPARE(field(loaded, entry.first)->text(), entry.second);
        if (!rows.isEmpty())
            QCOMPARE(vertexTable(loaded)->data(QZORTableEdit::CompleteRowsOnly, QZORTableEdit::Plain), parseRows(rows));
        // Writing the loaded geometry again must give the same XML, which also covers values that
        // no field shows.
        QCOMPARE(loaded.getXML(), xml);
    }

    void pageRefusesOtherKindsAndTheRectangleGoesToTheBox()
    {
        QZORGeometryDialog made;
        select(made, QStringLiteral("Polygon"));
        // Clockwise: not the box's own rectangle, so the polygon page takes it.
        vertexTable(made)->setData(parseRows(QStringLiteral("0 0 0;0 5 0;5 5 0;5 0 0;0 0 0")));
        QZORGeometryDialog loaded;
        loaded.setXML(made.getXML());
        QCOMPARE(loaded.getCurrentPage(), QStringLiteral("Polygon"));
        // The same square, now counter-clockwise from its lower left corner: (0,0), (5,0), (5,5),
        // (0,5) and back. This is the ring the box itself writes, so loading it opens the box
        // page.
        vertexTable(made)->setData(parseRows(QStringLiteral("0 0 0;5 0 0;5 5 0;0 5 0;0 0 0")));
        loaded.setXML(made.getXML());
        QCOMPARE(loaded.getCurrentPage(), QStringLiteral("Box"));
        QCOMPARE(field(loaded, QStringLiteral("maxx"))->text(), QStringLiteral("5"));
    }

    void boxIn2DOrdersItsCorners()
    {
        QZORGeometryDialog made;
        select(made, QStringLiteral("Box"));
        // The corners are wrong in two ways: x runs from 5 to 5 and has no width, and y runs from
        // 5 down to 2.
        field(made, QStringLiteral("minx"))->setText(QStringLiteral("5"));
        field(made, QStringLiteral("miny"))->setText(QStringLiteral("5"));
        field(made, QStringLiteral("maxx"))->setText(QStringLiteral("5"));
        field(made, QStringLiteral("maxy"))->setText(QStringLiteral("2"));
        QZORGeometryDialog loaded;
        loaded.setXML(made.getXML());
        QCOMPARE(loaded.getCurrentPage(), QStringLiteral("Box"));
        // The y values come back swapped, 2 below and 5 above.
        QCOMPARE(field(loaded, QStringLiteral("miny"))->text(), QStringLiteral("2"));
        QCOMPARE(field(loaded, QStringLiteral("maxy"))->text(), QStringLiteral("5"));
        // A box of no width is widened by one unit: 5 + 1 = 6.
        QCOMPARE(field(loaded, QStringLiteral("maxx"))->text(), QStringLiteral("6"));
    }

    void customMarkerKeepsTheXMLTab()
    {
        QZORGeometryDialog made;
        select(made, QStringLiteral("Point"));
        field(made, QStringLiteral("x"))->setText(QStringLiteral("7"));
        const QString pointXML = made.getXML();
        // Being on the XML tab is enough to make the result custom, even with the text unchanged.
        tabs(made)->setCurrentIndex(1);
        QCOMPARE(made.getXML(), pointXML + kMarker);

        QZORGeometryDialog loaded;
        // Markers at both ends are removed on loading, so the editor shows the bare XML, and
        // getXML() puts back just one at the end.
        loaded.setXML(kMarker + pointXML + kMarker);
        QCOMPARE(loaded.getCurrentPage(), QStringLiteral("Custom"));
        QCOMPARE(tabs(loaded)->currentIndex(), 1);
        // A custom geometry has no parameters to edit, so the first tab is locked.
        QVERIFY(!tabs(loaded)->isTabEnabled(0));
        QCOMPARE(xmlEdit(loaded)->toPlainText(), pointXML);
        QCOMPARE(loaded.getXML(), pointXML + kMarker);
    }

    void unreadableXMLSelectsNull_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::newRow("empty") << QString();
        QTest::newRow("malformed") << QStringLiteral("<point><x>1</x>");
        QTest::newRow("unknown kind") << QStringLiteral("<geometry kind=\"teapot\"/>");
        // Valid nesting, but 100000 levels deep: reading it must end in a refusal and not exhaust
        // the stack.
        QTest::newRow("deep") << QString(QStringLiteral("<a>")).repeated(100000)
                                     + QString(QStringLiteral("</a>")).repeated(100000);
        // The length of 6 is given explicitly, so the control characters and the two high bytes go
        // in one to one as Latin-1 characters.
        QTest::newRow("binary") << QString::fromLatin1("\x01\x02<\xff\xfe>", 6);
    }

    void unreadableXMLSelectsNull()
    {
        QFETCH(QString, xml);
        QZORGeometryDialog dialog;
        select(dialog, QStringLiteral("Point"));
        field(dialog, QStringLiteral("x"))->setText(QStringLiteral("3"));
        dialog.setXML(xml);
        QCOMPARE(dialog.getCurrentPage(), QStringLiteral("Null"));
        // Falling back to Null only changes the selection. What was typed on the point page is
        // still there on return.
        select(dialog, QStringLiteral("Point"));
        QCOMPARE(field(dialog, QStringLiteral("x"))->text(), QStringLiteral("3"));
    }

    void xmlTextOfAnotherKindDisablesOk()
    {
        QZORGeometryDialog dialog;
        select(dialog, QStringLiteral("Point"));
        const QString pointXML = dialog.getXML();
        select(dialog, QStringLiteral("Ellipse"));
        tabs(dialog)->setCurrentIndex(1);
        // The text is a valid geometry but a point, while the ellipse is selected. Accepting it or
        // going back to the ellipse's fields would both lead to a mismatch, so OK and the first
        // tab are locked.
        xmlEdit(dialog)->setPlainText(pointXML);
        QVERIFY(!okButton(dialog)->isEnabled());
        QVERIFY(!tabs(dialog)->isTabEnabled(0));
        QCOMPARE(okButton(dialog)->toolTip(), QStringLiteral("The current XML geometry is not valid for this type."));
        // Empty text contradicts no kind, so clearing the editor lifts the lock and removes the
        // tooltip.
        xmlEdit(dialog)->clear();
        QVERIFY(okButton(dialog)->isEnabled());
        QVERIFY(tabs(dialog)->isTabEnabled(0));
        QVERIFY(okButton(dialog)->toolTip().isEmpty());
    }

    void invalidGeometryKeepsTheDialogOpen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fields");
        QTest::newRow("line without vertices") << "Line"
                                               << "";
        // The points (0,0), (1,0) and (2,0) lie on one straight line, and no circle passes through
        // all three.
        QTest::newRow("collinear arc") << "Arc by 3 points"
                                       << "startX=0,startY=0,midX=1,midY=0,endX=2,endY=0";
    }

    void invalidGeometryKeepsTheDialogOpen()
    {
        QFETCH(QString, kind);
        QFETCH(QString, fields);
        QZORGeometryDialog dialog;
        select(dialog, kind);
        for (const auto &entry : parseFields(fields))
            field(dialog, entry.first)->setText(entry.second);
        // Asked for directly, an invalid geometry gives an empty text and no message. The message
        // belongs to the OK button.
        QCOMPARE(dialog.getXML(), QString());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QString shown;
        // The box runs its own event loop inside click(), so the driver must be waiting before the
        // click.
        ModalDriver driver({[&shown](QDialog *box) {
            auto *message = qobject_cast<QMessageBox *>(box);
            // Another type of dialog gives only its title here, so the comparison below fails with
            // a readable text instead of a null pointer being used.
            shown = box->windowTitle() + QLatin1Char('|') + (message ? message->text() : QString());
            box->done(QMessageBox::Ok);
        }});
        okButton(dialog)->click();
        QCOMPARE(shown, QStringLiteral("Invalid Geometry|The current geometry is not valid."));
        QVERIFY(dialog.isVisible());
        // Rejected is also the result of a dialog that was never closed, so the visibility check
        // before it is the one that proves the dialog stayed open.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // The XML kind holds a polygon with a hole; the polygon page can hold only its outline, and
    // going back with the outline untouched gives the whole geometry again.
    void aChangeOfKindKeepsWhatTheKindCanHold()
    {
        QZORGeometryDialog dialog;
        IZORGeometryTools *tools = QZORGetSession()->getGeometryTools();
        // Builds a closed square of five vertices, counter-clockwise from (from, from); the fifth
        // repeats the first.
        auto square = [tools](double from, double to) {
            const double x[] = {from, to, to, from, from};
            const double y[] = {from, from, to, to, from};
            return tools->createPolygonFromCurve(tools->createLine(5, x, y));
        };
        IZORDonut *donut = tools->createDonut(square(0, 100));
        // The hole from 25 to 75 lies wholly inside the outer square from 0 to 100.
        QCOMPARE(donut->addInnerBoundary(square(25, 75)), ZOR_SUCCESS);
        QZORString written;
        // The XML has to be written before the donut is destroyed. Only the donut is released
        // here; its boundaries were handed over to it.
        tools->getXMLFromGeometry(*donut, written);
        tools->destroyGeometry(donut);
        const QString withHole = written.toQString();
        dialog.setXML(withHole);
        // The text carries no marker, yet it opens as "Custom", because no parameter page can hold
        // a hole.
        QCOMPARE(dialog.getCurrentPage(), QStringLiteral("Custom"));
        QCOMPARE(xmlEdit(dialog)->toPlainText(), withHole);

        select(dialog, QStringLiteral("Polygon"));
        const QList<QStringList> outline =
            vertexTable(dialog)->data(QZORTableEdit::CompleteRowsOnly, QZORTableEdit::Plain);
        QCOMPARE(outline.size(), 5);
        // Third vertex of the outer square, (to, to) = (100, 100). Only x and y are compared, as
        // the third cell is the hidden z.
        QCOMPARE(outline.at(2).mid(0, 2), (QStringList{"100", "100"}));
        // Looking at the polygon's own XML replaces the XML tab's text...
        tabs(dialog)->setCurrentIndex(1);
        QVERIFY(xmlEdit(dialog)->toPlainText() != withHole);
        tabs(dialog)->setCurrentIndex(0);
        // ...but the hole comes back with the XML kind.
        select(dialog, QStringLiteral("Custom"));
        QCOMPARE(xmlEdit(dialog)->toPlainText(), withHole);
        // The marker is added again because the XML kind is the current one, although the text
        // came in without it.
        QCOMPARE(dialog.getXML(), withHole + kMarker);

        // Once the outline is edited, the edited polygon is what there is.
        select(dialog, QStringLiteral("Polygon"));
        QList<QStringList> edited = outline;
        // Moves the third vertex from x = 100 to x = 120, which is enough for the outline to
        // differ from the one taken over from the donut.
        edited[2] = QStringList{"120", "100", "0"};
        vertexTable(dialog)->setData(edited);
        // Taken on the parameter tab, so it has no marker and can be compared with the editor's
        // text below.
        const QString polygon = dialog.getXML();
        // The visit to the XML tab must not bring back the stored geometry with the hole, which
        // the edit has made obsolete.
        tabs(dialog)->setCurrentIndex(1);
        tabs(dialog)->setCurrentIndex(0);
        select(dialog, QStringLiteral("Custom"));
        QCOMPARE(xmlEdit(dialog)->toPlainText(), polygon);
    }

    void infiniteNumbersAreRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("rows");
        // The largest double is about 1.8e308, so 1e999 overflows to infinity. The rows put it in
        // a plain field, with a minus sign, in a vertex cell and in a matrix cell.
        QTest::newRow("point field") << "Point"
                                     << "x=1e999,y=2"
                                     << "";
        QTest::newRow("negative") << "Point"
                                  << "x=1,y=-1e999"
                                  << "";
        QTest::newRow("line cell") << "Line"
                                   << ""
                                   << "0 0 0;1e999 1 0";
        QTest::newRow("matrix cell") << "Arc by center point"
                                     << "matrix03=1e999"
                                     << "";
    }

    // A number beyond the double range reads as an infinity: no geometry is made of it.
    void infiniteNumbersAreRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, fields);
        QFETCH(QString, rows);
        QZORGeometryDialog dialog;
        select(dialog, kind);
        for (const auto &entry : parseFields(fields))
            field(dialog, entry.first)->setText(entry.second);
        if (!rows.isEmpty())
            vertexTable(dialog)->setData(parseRows(rows));
        // The matrix counts only while its group is checked. Left unchecked, the cell would be
        // ignored and the arc row could not report the number.
        if (kind.startsWith(QLatin1String("Arc")))
            currentPage(dialog)->findChild<QZORDisclosureGroupBox *>()->setChecked(true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QString shown;
        ModalDriver driver({[&shown](QDialog *box) {
            auto *message = qobject_cast<QMessageBox *>(box);
            shown = box->windowTitle() + QLatin1Char('|') + (message ? message->text() : QString());
            box->done(QMessageBox::Ok);
        }});
        okButton(dialog)->click();
        // The message quotes the offending text after the bar. Checking only its end lets one test
        // cover both "1e999" and "-1e999".
        QVERIFY2(shown.startsWith(QLatin1String("Invalid Geometry|\"")), qPrintable(shown));
        QVERIFY2(shown.endsWith(QLatin1String("1e999\" is not a finite number.")), qPrintable(shown));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void vertexCellsThatAreNotNumbers()
    {
        QZORGeometryDialog dialog;
        select(dialog, QStringLiteral("Line"));
        // One complete row, then one with a missing x, one with a word and one with "nan", which a
        // number parser may well accept.
        vertexTable(dialog)->setData({{"1", "2", "0"}, {"", "4", "0"}, {"abc", "5", "0"}, {"nan", "6", "0"}});
        // The incomplete row is left out; the engine decides on the rest, the dialog stays whole.
        const QString xml = dialog.getXML();
        QZORGeometryDialog loaded;
        loaded.setXML(xml);
        // It does not matter which kind is selected. Even an empty XML leads to Null, so an empty
        // name would mean that loading broke down.
        QVERIFY(!loaded.getCurrentPage().isEmpty());
    }

    void alwaysThreeDKindsDisableTheBox()
    {
        QZORGeometryDialog dialog;
        select(dialog, QStringLiteral("Triangle fan"));
        QVERIFY(!threeD(dialog)->isEnabled());
        // The box is cleared as well as disabled, so its check mark alone does not tell whether
        // the geometry is 3D.
        QVERIFY(!threeD(dialog)->isChecked());
        // Column 2 is z. It has to be visible for this kind although the box is unchecked.
        QVERIFY(!vertexTable(dialog)->view()->isColumnHidden(2));
        // Returning to the parameter tab must not enable the box again by accident.
        tabs(dialog)->setCurrentIndex(1);
        tabs(dialog)->setCurrentIndex(0);
        QVERIFY(!threeD(dialog)->isEnabled());
        select(dialog, QStringLiteral("Line"));
        // The lock belongs to the kind and not to the dialog, so it ends with the change to a
        // line, whose z column is hidden again in 2D.
        QVERIFY(threeD(dialog)->isEnabled());
        QVERIFY(vertexTable(dialog)->view()->isColumnHidden(2));
    }

    void orientedArcShowsItsMatrixAndAPlainOneResetsIt_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fields");
        // A clothoid made here always carries its transformation, the identity while unchecked.
        QTest::addColumn<bool>("plainHasMatrix");
        QTest::newRow("arc by 3 points") << "Arc by 3 points"
                                         << "startX=0,startY=0,midX=1,midY=1,endX=2,endY=0" << false;
        QTest::newRow("clothoid") << "Clothoid"
                                  << "direction=10,endCurvature=0.01,length=50" << true;
    }

    void orientedArcShowsItsMatrixAndAPlainOneResetsIt()
    {
        QFETCH(QString, kind);
        QFETCH(QString, fields);
        QFETCH(bool, plainHasMatrix);
        QZORGeometryDialog made;
        select(made, kind);
        for (const auto &entry : parseFields(fields))
            field(made, entry.first)->setText(entry.second);
        // Taken before the matrix group is touched. It serves as the plain geometry to load at the
        // end.
        const QString plainXML = made.getXML();
        auto *group = currentPage(made)->findChild<QZORDisclosureGroupBox *>();
        QVERIFY(group && !group->isChecked() && !group->isOpen());
        // Checking the group puts the matrix into effect. The cells not edited below keep their
        // defaults.
        group->setChecked(true);
        field(made, QStringLiteral("matrix03"))->setText(QStringLiteral("100"));
        field(made, QStringLiteral("matrix13"))->setText(QStringLiteral("-50"));
        field(made, QStringLiteral("matrix01"))->setText(QStringLiteral("0.5"));
        // Hidden in 2D: not read.
        field(made, QStringLiteral("matrix22"))->setText(QStringLiteral("9"));
        const QString orientedXML = made.getXML();
        QVERIFY(!orientedXML.isEmpty());
        QVERIFY(orientedXML != plainXML);

        QZORGeometryDialog loaded;
        loaded.setXML(orientedXML);
        QCOMPARE(loaded.getCurrentPage(), kind);
        group = currentPage(loaded)->findChild<QZORDisclosureGroupBox *>();
        QVERIFY(group->isChecked());
        QVERIFY(group->isOpen());
        QCOMPARE(field(loaded, QStringLiteral("matrix03"))->text(), QStringLiteral("100"));
        QCOMPARE(field(loaded, QStringLiteral("matrix13"))->text(), QStringLiteral("-50"));
        QCOMPARE(field(loaded, QStringLiteral("matrix01"))->text(), QStringLiteral("0.5"));
        // Not edited, so it still has the 1 of an identity matrix.
        QCOMPARE(field(loaded, QStringLiteral("matrix00"))->text(), QStringLiteral("1"));
        // The 9 typed above was never written, because 2D leaves this cell out, so the default of
        // 1 comes back.
        QCOMPARE(field(loaded, QStringLiteral("matrix22"))->text(), QStringLiteral("1"));
        QCOMPARE(loaded.getXML(), orientedXML);

        // Loading the plain geometry afterwards must give it back unchanged.
        loaded.setXML(plainXML);
        // The kind is unchanged, so group still points to the widget on the current page. The
        // arc's XML has no matrix and unchecks it; the clothoid's carries the identity and leaves
        // it checked.
        QCOMPARE(group->isChecked(), plainHasMatrix);
        // For the clothoid the 100 is replaced by the identity's 0. For the arc the field is
        // emptied.
        QCOMPARE(field(loaded, QStringLiteral("matrix03"))->text(), plainHasMatrix ? QStringLiteral("0") : QString());
        // A leftover of the earlier matrix would show up here as a different XML.
        QCOMPARE(loaded.getXML(), plainXML);
    }

    // Given a session without geometry tools: every page is shown disabled with the reason,
    // makes nothing and takes nothing.
    void withoutGeometryToolsThePagesSayWhy()
    {
        // This XML has to be made while the session still has its tools. It is loaded later, when
        // nothing can read it.
        QZORGeometryDialog working;
        select(working, QStringLiteral("Point"));
        const QString pointXML = working.getXML();
        QVERIFY(!pointXML.isEmpty());

        NoToolsSession noTools;
        // Stores the session on construction and puts it back in its destructor, so a failed check
        // that returns early cannot leave the fake in place for later tests. It is declared after
        // noTools and therefore destroyed first, which means the global pointer never outlives the
        // fake.
        struct Restore
        {
            IZORSession *real = QZORGetSession();
            ~Restore() { QZORCore::gSession = real; }
        } restore;
        // Must follow the guard, or the guard would store the fake as the real session.
        QZORCore::gSession = &noTools;
        {
            // The inner scope destroys the dialog while the fake session is still the current one.
            QZORGeometryDialog dialog;
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            for (int row = 0; row < typeList(dialog)->count(); ++row) {
                typeList(dialog)->setCurrentRow(row);
                QWidget *page = currentPage(dialog);
                const QString kind = typeList(dialog)->item(row)->text();
                // The XML kind is edited as text, so the checks on a parameter page do not apply
                // to it.
                if (kind == QLatin1String("Custom"))
                    continue;
                QVERIFY2(page && !page->isEnabled(), qPrintable(kind));
                QCOMPARE(dialog.getXML(), QString());
                auto *reason = page->findChild<QLabel *>(QStringLiteral("unavailableReason"));
                QVERIFY2(reason, qPrintable(kind));
                // Retried for a while, since the label may become visible only after pending
                // events have been handled.
                QTRY_VERIFY2(reason->isVisible(), qPrintable(kind));
                QVERIFY(reason->text().contains(QStringLiteral("engine session")));
            }
            // Valid XML, but without tools it cannot be read, so the dialog still has nothing to
            // give.
            dialog.setXML(pointXML);
            QCOMPARE(dialog.getXML(), QString());
        }
    }

    // Given a clothoid without a transformation: the group and its edits stay as the user set
    // them.
    void clothoidWithoutTransformationKeepsTheMatrix()
    {
        IZORGeometryTools *tools = QZORGetSession()->getGeometryTools();
        // Made with the engine directly, because a clothoid from the dialog would carry a
        // transformation even with the group unchecked.
        IZORClothoid *clothoid = tools->createClothoid(nullptr, nullptr, nullptr, 1, 2, 0, 0, 10, 0, 0.01, 50);
        QVERIFY(clothoid);
        QVERIFY(!clothoid->hasTransformation());
        QZORString xml;
        tools->getXMLFromGeometry(*clothoid, xml);
        tools->destroyGeometry(clothoid);

        QZORGeometryDialog dialog;
        select(dialog, QStringLiteral("Clothoid"));
        auto *group = currentPage(dialog)->findChild<QZORDisclosureGroupBox *>();
        // The user's own matrix is set before loading, so the test can see whether the load
        // overwrites it.
        group->setChecked(true);
        field(dialog, QStringLiteral("matrix03"))->setText(QStringLiteral("100"));
        dialog.setXML(xml.toQString());
        QCOMPARE(dialog.getCurrentPage(), QStringLiteral("Clothoid"));
        // Shows that the clothoid was really loaded, so the untouched matrix below is not just the
        // result of a refused XML.
        QCOMPARE(field(dialog, QStringLiteral("minx"))->text(), QStringLiteral("1"));
        // A clothoid without a transformation says nothing about the matrix, so the group is left
        // alone. The plain arc in the test above differs: it unchecks the group.
        QVERIFY(group->isChecked());
        QCOMPARE(field(dialog, QStringLiteral("matrix03"))->text(), QStringLiteral("100"));
    }

    void formatNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("1234.5") << 1234.5 << "1234.5";
        QTest::newRow("0.5") << 0.5 << "0.5";
        QTest::newRow("10") << 10.0 << "10";
        QTest::newRow("0") << 0.0 << "0";
        QTest::newRow("-2.25") << -2.25 << "-2.25";
        // Large and small numbers are written out in full, without an exponent; 1e-5 below becomes
        // "0.00001".
        QTest::newRow("1e20") << 1e20 << "100000000000000000000";
        // The sum is really 0.30000000000000004. Rounded to 15 significant digits it becomes 0.3,
        // which keeps such noise out of the fields.
        QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << "0.3";
        QTest::newRow("98765.4321") << 98765.4321 << "98765.4321";
        QTest::newRow("1e-5") << 1e-5 << "0.00001";
        QTest::newRow("1/3") << 1.0 / 3 << "0.333333333333333";
        // Fifteen digits are counted from the first significant one, so three stand before the
        // point and twelve after it, the last rounded up to 7.
        QTest::newRow("2/3 * 1000") << 2000.0 / 3 << "666.666666666667";
        // Values that are not finite get a fixed spelling and do not pass through the digit
        // rounding.
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << "nan";
        QTest::newRow("inf") << std::numeric_limits<double>::infinity() << "inf";
        QTest::newRow("-inf") << -std::numeric_limits<double>::infinity() << "-inf";
    }

    void formatNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(QZORGeoPage::formatNumber(value), text);
    }

    void numericFieldsTakeCLocaleNumbers()
    {
        // German writes a decimal comma. It is set before the dialog is made, so validators that
        // follow the default locale would be caught.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QZORGeometryDialog dialog;
        select(dialog, QStringLiteral("Arc by center point"));
        // validate() takes both arguments by reference, which is why they are variables and not
        // literals.
        int position = 0;
        QString text;
        const QValidator *any = field(dialog, QStringLiteral("x"))->validator();
        const QValidator *radius = field(dialog, QStringLiteral("primary"))->validator();
        for (const char *number : {"-2.5", "1e3", ".5"}) {
            text = QString::fromLatin1(number);
            QCOMPARE(any->validate(text, position), QValidator::Acceptable);
        }
        text = QStringLiteral("1,5");
        // Invalid, not merely intermediate, so the comma cannot even be typed into the field.
        QCOMPARE(any->validate(text, position), QValidator::Invalid);
        text = QStringLiteral("x");
        QCOMPARE(any->validate(text, position), QValidator::Invalid);
        text = QStringLiteral("-");
        // A lone minus sign could begin a negative number. The radius field refuses it at once, as
        // negative values are not allowed there.
        QCOMPARE(radius->validate(text, position), QValidator::Invalid);
        // The default locale holds for the whole process, so C is set again for whatever runs
        // next.
        QLocale::setDefault(QLocale::c());
    }
};

// Supplies main() and the QApplication that the widgets need. No setup has to come before them
// here.
QTEST_MAIN(tst_QZORGeometryDialog)
#include "tst_qzorgeometrydialog.moc"
