/*
 * Builds the coordinate-system property dialog on two kinds of manager and checks the HTML it
 * produces. The first test uses the manager of the running session, so it depends on the fixture
 * that main installs. The later ones use a table-driven FakeManager, which makes the exact HTML
 * predictable and records the ellipsoid lookups. Results are read through html(), and through the
 * text view inside the dialog where the two may differ. A fake manager is declared before the
 * dialogs that use it, so it outlives them.
 */
#include "geometry/coordsys/qzorcoordsyspropertydialog.h"

#include "coordsysfixture.h"
#include "widgettestutil.h"

#include <qzorcore/qzorsession.h>
#include <zor/coordsys/izorcoordsysmanager.h>
#include <zor/izorsession.h>

#include <QDialogButtonBox>
#include <QHash>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

namespace {

// Answers from fixed tables; names it does not know fill nothing.
class FakeManager : public IZORCoordSysManager
{
public:
    // These tables hold flat lists of alternating keys and values: {"A", "1"} is expected to
    // appear as the line "A: 1".
    QHash<QString, QStringList> systems;
    QHash<QString, QStringList> datums;
    QHash<QString, QStringList> ellipsoids;
    QHash<QString, QString> texts; // "name/flavour" -> text
    // Ellipsoid names in the order of the requests, recorded even when the lookup fails, so a test
    // can prove which name was asked for or that none was.
    QStringList asked;

    ZOR_Status defineCoordSys(const IZORStringArray &, IZORString &) override { return ZOR_FAILURE; }
    ZOR_Status getCoordSysParms(const char *name, IZORStringArray &parameters) override
    {
        return fill(systems, name, parameters);
    }
    ZOR_Status getDatumParms(const char *datum, IZORStringArray &parameters) override
    {
        return fill(datums, datum, parameters);
    }
    ZOR_Status getEllipsoidParms(const char *ellipsoid, IZORStringArray &parameters) override
    {
        asked << QString::fromLocal8Bit(ellipsoid);
        return fill(ellipsoids, ellipsoid, parameters);
    }
    ZOR_Status getCoordSysDefinition(const char *, IZORStringArray &) override { return ZOR_FAILURE; }
    // The string argument brings the flavour in and carries the definition out. The key must be
    // built before clear() wipes the flavour: "CS" with "PrettyWKT" looks up "CS/PrettyWKT". On
    // failure the string stays empty, not filled with the flavour.
    ZOR_Status getCoordSysDefinitionText(const char *name, IZORString &flavourInTextOut) override
    {
        const QString key = QString::fromLocal8Bit(name) + '/'
                            + QString::fromUtf8(flavourInTextOut.data(), int(flavourInTextOut.length()));
        flavourInTextOut.clear();
        if (!texts.contains(key))
            return ZOR_FAILURE;
        const QByteArray bytes = texts.value(key).toUtf8();
        flavourInTextOut.set(bytes.constData(), ZOR_UInt32(bytes.size()));
        return ZOR_SUCCESS;
    }
    ZOR_Status getDefinitionFiles(IZORStringArray &) override { return ZOR_SUCCESS; }
    const char *getCoordSysFolder() const override { return ""; }
    ZOR_Status reprojectCoordinates(const char *, const char *, ZOR_UInt32, ZOR_Real64 *, ZOR_Real64 *,
                                    ZOR_Real64 *) override
    {
        return ZOR_FAILURE;
    }

private:
    // Appends to whatever out already holds. An unknown name returns ZOR_FAILURE with out
    // untouched.
    static ZOR_Status fill(const QHash<QString, QStringList> &table, const char *name, IZORStringArray &out)
    {
        const auto found = table.constFind(QString::fromLocal8Bit(name));
        if (found == table.constEnd())
            return ZOR_FAILURE;
        for (const QString &text : *found) {
            const QByteArray bytes = text.toUtf8();
            out.append(bytes.constData(), ZOR_UInt32(bytes.size()));
        }
        return ZOR_SUCCESS;
    }
};

} // namespace

class tst_QZORCoordSysPropertyDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aKnownUtmZone()
    {
        IZORSession *session = QZORGetSession();
        // A failed QVERIFY returns from the test, so the session is not dereferenced below when it
        // is null.
        QVERIFY(session);
        QZORCoordSysPropertyDialog dialog(QStringLiteral("UTM84-33N"), QStringLiteral("WGS84"), QString(),
                                          session->coordSysManager());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Coordinate System Properties"));
        QVERIFY(dialog.minimumWidth() >= 400 && dialog.minimumHeight() >= 500);
        const QString html = dialog.html();
        for (const char *part :
             {"<b><big>Coordinate System Parameters</big></b><hr>", "<b>ZONE:</b> 33", "<b>PROJ:</b> UTM",
              "<b><big>Datum Parameters</big></b><hr>", "<b><big>Ellipsoid Parameters</big></b><hr>",
              "<b>SEMI_MAJOR:</b> 6378137", "<b><big>OGC WKT Description</big></b><hr><pre>", "PROJCS[",
              "<b><big>Dorv WKT Description</big></b><hr>"})
            QVERIFY2(html.contains(QLatin1String(part)), part);
        QVERIFY(html.contains(QLatin1String("<br><br><br>")));
        auto *view = dialog.findChild<QTextEdit *>();
        QVERIFY(view->isReadOnly());
        // The view is meant to look like part of the window, not like an input field, so its base
        // colour has to equal the window colour.
        QCOMPARE(view->palette().color(QPalette::Base), view->palette().color(QPalette::Window));
        // The spy must exist before the click, or the signal would go uncounted.
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Close)->click();
        QCOMPARE(rejected.count(), 1);
    }

    void sectionsFromTheManager()
    {
        FakeManager manager;
        // Five pairs and a lone eleventh entry: DANGLING has no value and so must not give a line.
        // "A" is the last pair here but the first line expected, which proves the sorting.
        manager.systems.insert(
            "CS", {"ZERO", "0", "ZERO_POINT", "0.0", "EMPTY", "", "B<TAG>", "x & y", "A", "1", "DANGLING"});
        manager.datums.insert("D", {"DESC", "a datum", "ELLIPSOID", "E-OF-DATUM"});
        manager.ellipsoids.insert("E-OF-DATUM", {"SEMI_MAJOR", "6378137"});
        manager.texts.insert("CS/PrettyWKT", "GEOGCS[\"<x>\"]");
        QZORCoordSysPropertyDialog dialog(QStringLiteral("CS"), QStringLiteral("D"), QStringLiteral("GIVEN"), &manager);
        const QString html = dialog.html();
        // Sorted lines; "0" and empty values left out, "0.0" kept; every text escaped.
        QVERIFY2(html.startsWith("<b><big>Coordinate System Parameters</big></b><hr><b>A:</b> 1<br>"
                                 "<b>B&lt;TAG&gt;:</b> x &amp; y<br><b>ZERO_POINT:</b> 0.0<br><br><br>"),
                 qPrintable(html));
        // The colon matters: a search for "ZERO" alone would also hit ZERO_POINT, which has to
        // stay.
        QVERIFY(!html.contains("ZERO:") && !html.contains("EMPTY") && !html.contains("DANGLING"));
        // The datum's own ellipsoid replaces the one given.
        QCOMPARE(manager.asked, QStringList{"E-OF-DATUM"});
        QVERIFY(html.contains("<b><big>Ellipsoid Parameters</big></b><hr><b>SEMI_MAJOR:</b> 6378137"));
        // Only the PrettyWKT text is in the table, so its section closes the page and no heading
        // may appear for the other flavour.
        QVERIFY(html.endsWith("<pre>GEOGCS[&quot;&lt;x&gt;&quot;]</pre>"));
        QVERIFY(!html.contains("Dorv"));
    }

    void withoutDatumAndEllipsoid()
    {
        FakeManager manager;
        manager.systems.insert("CS", {"A", "1"});
        manager.texts.insert("CS/DORV", "DORV text");
        QZORCoordSysPropertyDialog dialog(QStringLiteral("CS"), QString(), QString(), &manager);
        // Comparing the whole string shows that sections without data leave neither a heading nor
        // an extra separator. Unlike the PrettyWKT text, this flavour is not wrapped in a pre
        // element.
        QCOMPARE(dialog.html(), QStringLiteral("<b><big>Coordinate System Parameters</big></b><hr><b>A:</b> 1"
                                               "<br><br><br><b><big>Dorv WKT Description</big></b><hr>DORV text"));
        QVERIFY(manager.asked.isEmpty());
    }

    void unknownNamesAndNoManager()
    {
        FakeManager manager;
        QZORCoordSysPropertyDialog unknown(QStringLiteral("NOPE"), QStringLiteral("NOPE"), QStringLiteral("NOPE"),
                                           &manager);
        // html() holds only the collected sections, so it is empty although the view shows a
        // message.
        QVERIFY(unknown.html().isEmpty());
        // Not a blank page: the user is told why there is nothing, the name shown as it came.
        const QString shown = unknown.findChild<QTextEdit *>()->toPlainText();
        QVERIFY2(shown.contains(QLatin1String("\"NOPE\" is not in the catalogue")), qPrintable(shown));
        // Taken as rich text, the tags in this name would vanish from toPlainText(). Finding them
        // there proves the name was escaped.
        QZORCoordSysPropertyDialog link(QStringLiteral("CH1903+/<b>LV95</b>"), QString(), QString(), &manager);
        QVERIFY(link.findChild<QTextEdit *>()->toPlainText().contains(QLatin1String("CH1903+/<b>LV95</b>")));
        // Without a manager there is no catalogue to have missed the name, so even the message is
        // left out.
        QZORCoordSysPropertyDialog none(QStringLiteral("CS"), QString(), QString(), nullptr);
        QVERIFY(none.html().isEmpty());
        QVERIFY(none.findChild<QTextEdit *>()->toPlainText().isEmpty());
    }
};

int main(int argc, char **argv)
{
    // Folders and fixture come first, so they are in place before the application object exists
    // and a test asks for the session.
    usePrivateUserFolders();
    CoordSysFixture::install();
    QApplication app(argc, argv);
    tst_QZORCoordSysPropertyDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qzorcoordsyspropertydialog.moc"
